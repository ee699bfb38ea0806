#pragma once

#include "core/Object_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// What a solve's stops, facilities, incidents or barriers are: a layer of the
// service or a list of graphics. Writes the value the routing services read.
class NA_features_impl : public Object_impl
{
    Q_OBJECT

public:
    enum Kind : int { layer_kind = 1, features_kind = 2 };

    explicit NA_features_impl(int kind, QObject* parent = nullptr);
    ~NA_features_impl() override;

    int kind() const { return kind_; }
    // "" here; a JSON object or a coordinate list in the collections.
    virtual QString to_json() const;

private:
    const int kind_;
};

} // namespace VexaRuntimeQt

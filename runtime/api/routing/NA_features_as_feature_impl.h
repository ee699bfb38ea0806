#pragma once

#include "routing/NA_features_impl.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Graphic;

// Stops or barriers given as graphics (not owned; null entries are kept and
// skipped when writing).
class NA_features_as_feature_impl : public NA_features_impl
{
    Q_OBJECT

public:
    explicit NA_features_as_feature_impl(QObject* parent = nullptr);
    ~NA_features_as_feature_impl() override;

    // Compressed: "x,y[,z];…" with 14 digits after the point, no JSON.
    // Otherwise {"type":"features"} with "url" when set, "hasZ", "features"
    // when there are any (written without spatial reference) and
    // "doNotLocateOnRestrictedElements" only when set.
    QString to_json() const override;

    QList<Graphic*> features;
    bool has_z = false;
    bool do_not_locate_on_restricted_elements = false;
    bool compressed_request = false;
    QString url;

private:
    QString compressed_text() const;
};

} // namespace VexaRuntimeQt

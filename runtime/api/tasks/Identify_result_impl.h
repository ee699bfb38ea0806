#pragma once

#include "core/Object_impl.h"

#include <QString>
#include <QVariantMap>
#include <QVariant>

namespace VexaRuntimeQt {

class Feature;

// The data of an IdentifyResult; the feature is its child.
class Identify_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Identify_result_impl(QObject* parent = nullptr);
    ~Identify_result_impl() override;

    // One element of an identify reply's "results".
    void from_json(const QString& json);
    // The same from the element already parsed (the task's reader hands
    // each element of the parsed reply on).
    void read_map(const QVariantMap& map);

    int layer_id = -1;
    QString layer_name;
    QVariant value;
    QString display_field_name;
    Feature* feature = nullptr;
};

} // namespace VexaRuntimeQt

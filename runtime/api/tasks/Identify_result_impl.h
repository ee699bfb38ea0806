#pragma once

#include "core/Object_impl.h"
#include "tasks/Result_feature.h"

#include <QString>
#include <QVariant>

namespace VexaRuntimeQt {

struct Result_element;

// The data of an IdentifyResult; the feature is its child.
class Identify_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Identify_result_impl(QObject* parent = nullptr);
    ~Identify_result_impl() override;

    // One element of an identify reply's "results".
    void from_json(const QString& json);
    // The same from the element the task's walk over the reply read (its
    // spans are taken).
    void read_element(Result_element& element);

    int layer_id = -1;
    QString layer_name;
    QVariant value;
    QString display_field_name;
    // Made on the first call, a child of this object.
    Feature* feature() { return feature_.get(this); }

private:
    Result_feature feature_;
};

} // namespace VexaRuntimeQt

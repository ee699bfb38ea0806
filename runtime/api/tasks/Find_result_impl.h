#pragma once

#include "core/Object_impl.h"
#include "tasks/Result_feature.h"

#include <QString>

namespace VexaRuntimeQt {

struct Result_element;

// The data of a FindResult; the feature is its child.
class Find_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Find_result_impl(QObject* parent = nullptr);
    ~Find_result_impl() override;

    // One element of a find reply's "results", read as it is: an attribute
    // value that is a text holding a JSON object is read as that object.
    void from_json(const QString& json);
    // The same from the element the task's walk over the reply read (its
    // spans are taken).
    void read_element(Result_element& element);

    int layer_id = -1;
    QString layer_name;
    QString display_field_name;
    QString found_field_name;
    QString value;
    // Made on the first call, a child of this object.
    Feature* feature() { return feature_.get(this); }

private:
    Result_feature feature_;
};

} // namespace VexaRuntimeQt

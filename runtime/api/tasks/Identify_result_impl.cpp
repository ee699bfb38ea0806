#include "tasks/Identify_result_impl.h"

#include "core/variant_integers.h"
#include "tasks/Result_element.h"

namespace VexaRuntimeQt {

Identify_result_impl::Identify_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Identify_result_impl::~Identify_result_impl() = default;

void Identify_result_impl::from_json(const QString& json)
{
    Result_element element;
    element.read(json);
    read_element(element);
}

void Identify_result_impl::read_element(Result_element& element)
{
    layer_id = variant_to_int32(element.layer_id);
    layer_name = element.layer_name.toString();
    value = element.value;
    display_field_name = element.display_field_name.toString();
    feature_.take(element);
}

} // namespace VexaRuntimeQt

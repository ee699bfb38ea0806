#include "geocoding/common/Virtual_value_host.h"

#include "geocoding/common/Database_record.h"
#include "geocoding/common/Property_set.h"

namespace Vexa_runtimecore::Geocoding {

bool Virtual_value_host::get_record_geometry(std::shared_ptr<Geometry::Geometry>& geometry)
{
    return record_ && record_->get_geometry(geometry);
}

bool Virtual_value_host::get_record_field_text(std::int32_t index, std::u16string& text)
{
    return record_ && record_->get_field_text(index, text);
}

bool Virtual_value_host::get_input(Variant& value)
{
    value = input_is_geometry_ ? Variant(input_geometry_) : Variant(input_text_);
    return true;
}

Variant& Virtual_value_host::get_input_value()
{
    return input_value_;
}

bool Virtual_value_host::get_context_property(const std::string& key, Variant& value)
{
    return context_ && context_->get_property(key, value);
}

Property_set* Virtual_value_host::get_context()
{
    return context_;
}

void Virtual_value_host::set_input_text(std::u16string_view text, Variant&& value)
{
    input_text_.assign(text);
    input_value_ = std::move(value);
    input_geometry_.reset();
    input_is_geometry_ = false;
}

void Virtual_value_host::set_input_geometry(std::shared_ptr<Geometry::Geometry> geometry)
{
    input_geometry_ = std::move(geometry);
    input_value_ = Variant();
    input_is_geometry_ = true;
}

void Virtual_value_host::set_record(std::shared_ptr<Database_record> record)
{
    record_ = std::move(record);
}

void Virtual_value_host::set_context(Property_set* context)
{
    context_ = context;
}

} // namespace Vexa_runtimecore::Geocoding

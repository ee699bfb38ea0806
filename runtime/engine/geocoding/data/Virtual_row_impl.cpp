/*
 * Ties the fields and the shape method to one row that serves as their host, so a single
 * set_record moves them all to the next candidate.
 */
#include "geocoding/data/Virtual_row_impl.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Virtual_row_impl::add_field(std::unique_ptr<Data_field_base> field)
{
    // The host is set before the move, which leaves the parameter null.
    field->set_host(this);
    fields_.push_back(std::move(field));
}

void Virtual_row_impl::set_geometry_method(std::unique_ptr<Get_geometry_method> method)
{
    // A null method is accepted and removes the shape, after which get_geometry returns false.
    if (method)
        method->set_host(this);
    geometry_method_ = std::move(method);
}

Data_field* Virtual_row_impl::get_field(std::uint32_t index)
{
    if (index >= fields_.size())
        throw std::out_of_range("Field index is out of range");
    return fields_[index].get();
}

void Virtual_row_impl::set_record(std::shared_ptr<Database_record> record, Property_set* value_source)
{
    Virtual_value_host::set_record(std::move(record));
    // Virtual_field::get_text looks its name up in this context, so record and context have to
    // change together.
    set_context(value_source);
}

bool Virtual_row_impl::get_geometry(std::shared_ptr<Geometry::Geometry>& geometry)
{
    return geometry_method_ && geometry_method_->get_geometry(geometry);
}

void Virtual_row_impl::set_input_geometry(std::shared_ptr<Geometry::Geometry> geometry)
{
    Virtual_value_host::set_input_geometry(std::move(geometry));
}

std::int32_t Virtual_row_impl::get_record_id()
{
    const auto& record = get_record();
    return record ? record->get_record_id() : 0;
}

bool Virtual_row_impl::get_field_text(std::int32_t index, std::u16string& text)
{
    if (index < 0)
        throw std::out_of_range("Field index is out of range");
    return get_field(static_cast<std::uint32_t>(index))->get_text(text);
}

} // namespace Vexa_runtimecore::Geocoding

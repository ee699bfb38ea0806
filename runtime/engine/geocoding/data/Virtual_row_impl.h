#pragma once

#include "geocoding/common/Database_record.h"
#include "geocoding/common/Virtual_row.h"
#include "geocoding/common/Virtual_value_host.h"
#include "geocoding/data/Data_field_base.h"
#include "geocoding/data/Get_geometry_method.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The configured fields of one locator over the current candidate: the host
// of its fields and shape method, and itself a record of those fields. The
// fields and the method keep a plain pointer to the row and must not outlive
// it.
class Virtual_row_impl : public Virtual_row, public Database_record, public Virtual_value_host
{
public:
    Virtual_row_impl() = default;
    Virtual_row_impl(const Virtual_row_impl&) = delete;
    Virtual_row_impl& operator=(const Virtual_row_impl&) = delete;

    // Makes this row the field's host and keeps it after the earlier ones.
    void add_field(std::unique_ptr<Data_field_base> field);
    // Makes this row the method's host; replaces any earlier method.
    void set_geometry_method(std::unique_ptr<Get_geometry_method> method);

    std::uint32_t get_field_count() override { return static_cast<std::uint32_t>(fields_.size()); }
    // "Field index is out of range" (out_of_range) at or past the count.
    Data_field* get_field(std::uint32_t index) override;
    void set_record(std::shared_ptr<Database_record> record, Property_set* value_source) override;
    // False without a shape method.
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;
    void set_input_geometry(std::shared_ptr<Geometry::Geometry> geometry) override;

    // 0 without a current record.
    std::int32_t get_record_id() override;
    // The text of the field at the index, checked like get_field.
    bool get_field_text(std::int32_t index, std::u16string& text) override;

private:
    std::vector<std::unique_ptr<Data_field_base>> fields_;
    std::unique_ptr<Get_geometry_method> geometry_method_;
};

} // namespace Vexa_runtimecore::Geocoding

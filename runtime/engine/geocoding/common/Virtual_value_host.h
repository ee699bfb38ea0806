#pragma once

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

class Database_record;

// The host of virtual values: record operations forward to the current
// record. The host keeps its own copy of the input text: the parser's buffers
// change while values still read it.
class Virtual_value_host : public Virtual_value_host_base
{
public:
    bool get_record_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;
    bool get_record_field_text(std::int32_t index, std::u16string& text) override;
    bool get_input(Variant& value) override;
    Variant& get_input_value() override;
    bool get_context_property(const std::string& key, Variant& value) override;
    Property_set* get_context() override;
    void set_input_text(std::u16string_view text, Variant&& value) override;
    void set_input_geometry(std::shared_ptr<Geometry::Geometry> geometry) override;

    // Both may be none; the context is not owned.
    void set_record(std::shared_ptr<Database_record> record);
    const std::shared_ptr<Database_record>& get_record() const { return record_; }
    void set_context(Property_set* context);

private:
    std::shared_ptr<Database_record> record_;
    std::shared_ptr<Geometry::Geometry> input_geometry_;
    std::u16string input_text_;
    Variant input_value_;
    bool input_is_geometry_ = false;
    Property_set* context_ = nullptr;
};

} // namespace Vexa_runtimecore::Geocoding

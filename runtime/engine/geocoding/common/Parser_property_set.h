#pragma once

#include "geocoding/common/Property_set.h"

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

class Parse_state;

// The property set through which configured values see the running parse:
// ".name" and "..name" read the candidates of a named search, "_N" the N-th
// part matched by the current grammar element. Other keys read nothing;
// writes other than "_N" go to the stored properties.
class Parser_property_set : public Property_set
{
public:
    // `stored` may be null; it must outlive the set.
    explicit Parser_property_set(Property_set* stored)
        : stored_(stored)
    { }

    // The parse is set while it evaluates values, and cleared after.
    void set_parse_state(Parse_state* state) { state_ = state; }
    void set_element_position(std::int32_t position) { element_position_ = position; }
    std::int32_t element_position() const { return element_position_; }

    // Internal_error_exception without a parse state or for an unknown search name.
    bool get_property(const std::string& key, Variant& value) override;
    // Internal_error_exception for a key starting with "_".
    void set_property(const std::string& key, Variant&& value) override;
    void set_property(const std::string& key, const Variant& value) override;
    void get_property_names(std::vector<std::string>& names) override;

private:
    bool read_search(const std::string& key, Variant& value);
    bool read_part(const std::string& key, Variant& value);

    Parse_state* state_ = nullptr;
    Property_set* stored_ = nullptr;
    std::int32_t element_position_ = -1;
};

} // namespace Vexa_runtimecore::Geocoding

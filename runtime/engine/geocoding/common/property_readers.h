#pragma once

#include "geocoding/common/Property_set.h"

#include <cstdint>
#include <string>

// Typed reading of properties with defaults. The default applies only to an
// absent key: a present Empty value reads as false, 0, 0.0 or the empty text,
// and a failing conversion propagates.
namespace Vexa_runtimecore::Geocoding {

void read_bool_property(Property_set& properties, const std::string& key, bool default_value, bool& out);
void read_int_property(Property_set& properties, const std::string& key, std::int32_t default_value, std::int32_t& out);
void read_double_property(Property_set& properties, const std::string& key, double default_value, double& out);
void read_string_property(
    Property_set& properties, const std::string& key, const std::u16string& default_value, std::u16string& out);

// How copy_properties stores each value into the target.
enum class Property_copy { move, copy };

// Stores every property of the source into the target, in the order of the
// source's names, replacing values already stored under those names.
void copy_properties(Property_set& source, Property_set& target, Property_copy how = Property_copy::move);

} // namespace Vexa_runtimecore::Geocoding

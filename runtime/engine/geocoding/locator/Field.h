#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geocoding {

// Type codes of locator fields.
namespace Field_type {
constexpr std::uint8_t unknown = 0;
constexpr std::uint8_t string = 1;
constexpr std::uint8_t integer = 2;
constexpr std::uint8_t number = 3;
constexpr std::uint8_t date = 4;
constexpr std::uint8_t object_id = 5;
constexpr std::uint8_t global_id = 6;
constexpr std::uint8_t geometry = 7;
} // namespace Field_type

// The description of one input or output field of a locator.
struct Field
{
    bool required = false; // an input field that must have a value
    std::string name; // input values are looked up by it
    std::string alias;
    std::uint8_t type = Field_type::unknown;
    std::int32_t length = 0; // 0 where unknown
};

} // namespace Vexa_runtimecore::Geocoding

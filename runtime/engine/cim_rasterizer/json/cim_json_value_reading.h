#pragma once

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "common/json/JSON_parser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

// The typed values of CIM symbol objects, read at the parser's current token.
// Each answers false, and leaves its output alone, for a token of the wrong
// kind; the object then fails. A value read through is left with the parser
// on its last token.
namespace Vexa_runtimecore::Cim_rasterizer {

// How deep the objects of a symbol may nest, the reader's frames and the
// values it reads ahead through alike.
inline constexpr std::size_t max_cim_object_depth = 64;

// The "type" of the object at the current start token, found by reading
// ahead and restored afterwards: "" when it has none (or none that is not
// null), and for a value that is not an object. A value before "type" that
// holds objects nested deeper than max_cim_object_depth throws
// std::invalid_argument "Invalid JSON. Invalid symbol".
std::string look_ahead_type(Common::JSON_parser& parser);

// Calls member(key) for each member of the object at the current start
// token whose value is not null, with the parser on the value; stops at the
// first false. True, with the parser on the object's end, when all passed.
template <typename Member>
bool for_each_cim_member(Common::JSON_parser& parser, Member&& member)
{
    using Common::JSON_token;
    std::string key; // one buffer for every key of the object
    for (JSON_token token = parser.next_token(); token != JSON_token::end_object; token = parser.next_token()) {
        key.clear();
        parser.append_current_string(key);
        if (parser.next_token() == JSON_token::value_null)
            continue;
        if (!member(key))
            return false;
    }
    return true;
}

// A real token or an integer token within 32 bits.
bool read_cim_number(Common::JSON_parser& parser, double& value);
// An integer token within 32 bits.
bool read_cim_int(Common::JSON_parser& parser, int& value);
// The number member of the key among the listed fields of the object:
// nullopt when the list lacks the key, else whether the value read.
template <typename Object, std::size_t n>
std::optional<bool> read_listed_number(Common::JSON_parser& parser, std::string_view key, Object& object,
    const std::pair<std::string_view, double Object::*> (&members)[n])
{
    for (const auto& [name, field] : members) {
        if (key == name)
            return read_cim_number(parser, object.*field);
    }
    return std::nullopt;
}

bool read_cim_bool(Common::JSON_parser& parser, bool& value);
bool read_cim_string(Common::JSON_parser& parser, std::string& value);
// A literal of the table (an unknown one gives its default) or a 32-bit
// integer taken as it stands.
bool read_cim_enum(Common::JSON_parser& parser, const Cim_literal_table& table, int& value);
// One 32-bit integer holding the packed colour, or an array of exactly four
// integers 0 to 255, red first (the lowest byte).
bool read_cim_color(Common::JSON_parser& parser, std::uint32_t& color);

// The geometry object at the current token, by the geometry JSON import
// operator without a spatial reference; null when it holds none. The
// operator's own failures pass through.
std::shared_ptr<Geometry::Geometry> read_geometry(Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Cim_rasterizer

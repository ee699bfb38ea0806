#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {

// A bit per type; the three number types share JSON_number.
enum JSON_value_type : std::int32_t {
    value_null = 0,
    value_object = 1,
    value_array = 2,
    value_string = 4,
    value_bool = 8,
    value_int32 = 16,
    value_int64 = 32,
    value_double = 64,
};

// A node of a JSON value tree. Nodes are held by shared pointers; containers
// own their children through them.
class JSON_value
{
public:
    virtual JSON_value_type get_type() const { return static_cast<JSON_value_type>(128); }
    // Appends the value's compact JSON text.
    virtual void write(std::string& out) const = 0;
    virtual ~JSON_value() = default;

    std::string to_string() const;

protected:
    JSON_value() = default;
    JSON_value(const JSON_value&) = default;
    JSON_value& operator=(const JSON_value&) = default;
};

// Releases the subtrees held only by the given pointers one node at a time, so
// a deeply nested tree is destroyed without recursion. Containers call it from
// their destructors with their own children.
void release_json_values(std::vector<std::shared_ptr<JSON_value>>& values) noexcept;

} // namespace Vexa_runtimecore::Common

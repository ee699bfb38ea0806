#pragma once

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// Argument i read into a fresh value ("Field index is out of range" past the
// count, from the buffer). Inline: every method reads its arguments here.
inline Variant read_argument(Value_buffer& arguments, std::int32_t index)
{
    Variant value;
    arguments.get_value(index, value);
    return value;
}

// The geometry of argument i as the buffer stores it, valid while the
// buffer is unchanged; null when the buffer computes the argument (its
// shared empty value) or stores another kind. Taking the shape in place
// spares sharing its pointer, two atomic counts, on every placement.
inline const std::shared_ptr<Geometry::Geometry>* stored_geometry(Value_buffer& arguments, std::int32_t index)
{
    return arguments.get_value_ref(index).geometry_if_geometry();
}

// Argument i as the buffer stores it when that is a value of `kind`, else
// read into `scratch` as get_value gives it: the commonest arguments are
// then read without a copy. A stored value of another kind may be a raw form
// of the argument of its own (an input's per-character flags), so only the
// kind the method reads is taken. Valid while the buffer is unchanged, which
// reading a computed argument may change.
inline const Variant& argument_of_kind(Value_buffer& arguments, std::int32_t index, Variant_kind kind, Variant& scratch)
{
    const Variant& stored = arguments.get_value_ref(index);
    if (stored.kind() == kind)
        return stored;
    arguments.get_value(index, scratch);
    return scratch;
}

// The engine's Internal_error_exception (code 19, empty message, geocoding
// facility) unless the method got exactly `count` arguments.
void require_argument_count(Value_buffer& arguments, std::uint32_t count);
[[noreturn]] void throw_internal_error();

// Truth of a condition: a text is true when a character remains after its
// white space (or when it is not empty, without `ignore_spaces`); any other
// kind by to_bool ("Variant casting issue" for the pointer and list kinds).
bool truth_of(const Variant& value, bool ignore_spaces);

} // namespace Vexa_runtimecore::Geocoding

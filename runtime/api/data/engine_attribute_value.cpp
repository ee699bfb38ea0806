/*
 * Converts one non-null cursor value into the engine's Variant, choosing the getter by field type.
 * Nulls and types without a case give an empty Variant. Text goes through as_qt_reads, so that it
 * equals what the path through QVariant would give.
 */
#include "data/engine_attribute_value.h"

#include "geodatabase/values/Bound_row_value.h"
#include "map_renderer/features/Data_source.h"

#include <QString>

#include <algorithm>
#include <string>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;
using Vexa_runtimecore::Map_renderer::Variant;

namespace {

// Text as a trip through QString leaves it: ASCII as it is, anything else
// (an invalid UTF-8 sequence among it) as QString reads it.
std::string as_qt_reads(std::string text)
{
    // The cast matters where char is signed: byte 0xC3 would be -61 there and pass as ASCII. Pure
    // ASCII skips both conversions.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    // Valid UTF-8 comes back unchanged; a stray byte such as 0xFF comes back as the replacement
    // character.
    return QString::fromStdString(text).toStdString();
}

} // namespace

Variant engine_value_to_attribute(gdb::Value_type type, const gdb::Bound_row_value& value)
{
    if (value.is_null())
        return Variant();
    switch (type) {
    case gdb::Value_type::none:
    case gdb::Value_type::string:
    case gdb::Value_type::xml:
        return Variant(as_qt_reads(value.get_string()));
    case gdb::Value_type::int16:
        return Variant(value.get_int16());
    case gdb::Value_type::int32:
        return Variant(value.get_int32());
    case gdb::Value_type::int64:
    case gdb::Value_type::object_id:
        return Variant(std::int64_t(value.get_int64()));
    case gdb::Value_type::guid:
    case gdb::Value_type::global_id:
        return Variant(Vexa_runtimecore::Map_renderer::Feature_cache::Data_source::guid_to_text(value.get_guid()));
    case gdb::Value_type::float32:
    case gdb::Value_type::float64:
        return Variant(value.get_double());
    case gdb::Value_type::date:
        // Dates are kept as a plain count of milliseconds, as engine_value_to_variant gives them.
        return Variant(std::int64_t(value.get_date().milliseconds()));
    default:
        return Variant();
    }
}

} // namespace VexaRuntimeQt

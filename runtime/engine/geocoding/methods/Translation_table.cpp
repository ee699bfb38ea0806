/*
 * Maps text one UTF-16 unit at a time through a two-level table: the high byte picks a row, the
 * low byte an entry. Before any build all rows are null, so translate returns its input unchanged.
 */
#include "geocoding/methods/Translation_table.h"

namespace Vexa_runtimecore::Geocoding {
namespace {
constexpr char16_t keep_unit = 0xFFFF;
}

void Translation_table::build(std::u16string_view from, std::u16string_view to)
{
    for (auto& row : rows_)
        row.reset();
    std::size_t cursor = 0;
    for (char16_t f : from) {
        auto& row = rows_[f >> 8];
        if (!row) {
            row = std::make_unique<Row>();
            // A new row is zeroed, and 0 means remove, so its unmapped units must be set to keep.
            row->fill(keep_unit);
        }
        (*row)[f & 0xFF] = cursor < to.size() ? to[cursor] : char16_t { 0 };
        // From "abc" to "x": a becomes x, b and c are removed.
        if (cursor < to.size())
            ++cursor;
    }
}

std::u16string Translation_table::translate(std::u16string_view text) const
{
    std::u16string translated;
    translated.reserve(text.size());
    for (char16_t c : text) {
        const auto& row = rows_[c >> 8];
        const char16_t m = row ? (*row)[c & 0xFF] : keep_unit;
        if (m == keep_unit)
            translated += c;
        else if (m != 0)
            translated += m;
    }
    return translated;
}

} // namespace Vexa_runtimecore::Geocoding

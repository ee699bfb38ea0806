/*
 * Writes two small locator parts, a field list and a set of bounds, each through a Bit_writer
 * whose words become the part's bytes.
 */
#include "locator_part_writer.h"

#include "Bit_writer.h"

#include <cstring>

namespace {

// The count is in UTF-16 code units, so a surrogate pair counts as two.
void write_text(Bit_writer& out, const std::u16string& text)
{
    out.uint32(static_cast<std::uint32_t>(text.size()));
    for (char16_t unit : text)
        out.bits(unit, 16);
}

} // namespace

std::string write_field_list(const std::vector<std::pair<std::u16string, std::u16string>>& fields)
{
    Bit_writer out;
    out.uint32(0);
    out.uint32(static_cast<std::uint32_t>(fields.size()));
    for (const auto& [name, type] : fields) {
        write_text(out, name);
        write_text(out, type);
    }
    return out.words();
}

std::string write_bounds(const double (&values)[8])
{
    Bit_writer out;
    out.uint32(0);
    out.uint32(0);
    for (double value : values) {
        std::uint64_t word;
        // Copies the bits of the double unchanged, without rounding or conversion.
        std::memcpy(&word, &value, sizeof word);
        out.bits(word, 64);
    }
    return out.words();
}

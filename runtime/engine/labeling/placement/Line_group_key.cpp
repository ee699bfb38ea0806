/*
 * Builds a grouping key from a label family's text and symbol, and orders keys so that they can
 * serve in sorted containers.
 */
#include "labeling/placement/Line_group_key.h"

#include "labeling/classes/Label_class_.h"
#include "labeling/classes/Label_symbol_interface.h"
#include "labeling/engine/Label_family.h"

#include <tuple>

namespace Vexa_runtimecore::Labeling {

Line_group_key Line_group_key::of(const Label_family& family)
{
    Line_group_key key;
    key.text = family.text();
    if (const auto symbol = family.label_class()->symbol()) {
        // Sizes that round to the same float share a key.
        key.font_size = static_cast<float>(symbol->font_size());
        key.font_name = symbol->font_family();
        key.text_colour = symbol->text_color();
    }
    return key;
}

// Keys count as equal when neither is less, so a field left out of both ties would not separate
// labels.
bool Line_group_key::operator<(const Line_group_key& other) const
{
    // std::string compares its chars as unsigned: byte-wise.
    return std::tie(text_colour, text, font_size, font_name)
        < std::tie(other.text_colour, other.text, other.font_size, other.font_name);
}

} // namespace Vexa_runtimecore::Labeling

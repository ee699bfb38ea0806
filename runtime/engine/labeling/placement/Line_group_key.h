#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Labeling {

class Label_family;

// What makes line labels look the same: those of equal keys whose parts
// touch form one chain and show one label. Ordered by colour, text, font
// size, then font name.
struct Line_group_key
{
    std::string text;
    float font_size = 0;
    std::string font_name;
    std::uint32_t text_colour = 0;

    // From the family's text and its class's symbol (no symbol: size 0, no
    // name, colour 0).
    static Line_group_key of(const Label_family& family);

    bool operator<(const Line_group_key& other) const;
};

} // namespace Vexa_runtimecore::Labeling

/*
 * Copies the character boxes, advances and line ends of a measured text into a self-contained set
 * of records.
 */
#include "labeling/engine/Grapheme_records.h"

#include "labeling/classes/Grapheme_metrics.h"

#include <algorithm>

namespace Vexa_runtimecore::Labeling {

Grapheme_records grapheme_records_of(const Grapheme_metrics& metrics)
{
    Grapheme_records records;
    records.graphemes.reserve(metrics.graphemes.size());
    for (const auto& g : metrics.graphemes)
        records.graphemes.push_back({ g.box.xmin, g.box.ymin, g.box.xmax, g.box.ymax, g.advance, g.white_space });
    records.line_ends.reserve(metrics.line_ends.size());
    // A negative end becomes 0 first, as the bare cast would turn -1 into 65535; 7 stays 7.
    for (const std::int16_t end : metrics.line_ends)
        records.line_ends.push_back(static_cast<std::uint16_t>(std::max<std::int16_t>(end, 0)));
    return records;
}

} // namespace Vexa_runtimecore::Labeling

#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A static R-tree of envelopes packed by sort-tile-recursive order: built
// once from all its envelopes, queried many times. Its nodes lie in flat
// arrays, so a query walks memory in order and allocates nothing.
class Envelope_tree
{
public:
    // Replaces the tree's content with the envelopes given, which must not
    // be empty or hold NaN.
    void build(const std::vector<Geometry::Envelope_2D>& envelopes);
    // Appends the slot of every envelope that meets the window, borders
    // included: its place in the packed order. Neighbours in space have
    // slots near each other, so data a caller keeps by slot is read in
    // order too.
    void query(const Geometry::Envelope_2D& window, std::vector<std::int32_t>& found) const;
    // The index, among the envelopes given, of the envelope in each slot.
    const std::vector<std::int32_t>& packed_order() const { return m_values; }

private:
    struct Node
    {
        Geometry::Envelope_2D envelope;
        // The children in the level below: nodes, or entries at the bottom.
        std::int32_t first = 0;
        std::int32_t count = 0;
    };

    // The envelopes in packed order, with the indices they came with.
    std::vector<Geometry::Envelope_2D> m_entries;
    std::vector<std::int32_t> m_values;
    // From the leaves up; the last level holds the root alone.
    std::vector<std::vector<Node>> m_levels;
};

} // namespace Vexa_runtimecore::Map_renderer

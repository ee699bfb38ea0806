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
    // Calls visit(slot) for the same slots, in the same order, gathering
    // nothing: callers that test each entry at once skip a pass.
    template <typename Visit>
    void visit(const Geometry::Envelope_2D& window, Visit&& visit) const;
    // The envelope in the slot.
    const Geometry::Envelope_2D& envelope(std::int32_t slot) const { return m_entries[static_cast<std::size_t>(slot)]; }
    // The index, among the envelopes given, of the envelope in each slot.
    const std::vector<std::int32_t>& packed_order() const { return m_values; }

private:
    static bool meets(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
    {
        // Evaluated whole, without the branches of a chain of &&.
        return (a.xmin <= b.xmax) & (b.xmin <= a.xmax) & (a.ymin <= b.ymax) & (b.ymin <= a.ymax);
    }
    static bool contains(const Geometry::Envelope_2D& outer, const Geometry::Envelope_2D& inner)
    {
        return (outer.xmin <= inner.xmin) & (inner.xmax <= outer.xmax) & (outer.ymin <= inner.ymin)
            & (inner.ymax <= outer.ymax);
    }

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
    // Children a node holds: a few cache lines of envelopes.
    static constexpr std::size_t fan_out = 16;
};

template <typename Visit>
void Envelope_tree::visit(const Geometry::Envelope_2D& window, Visit&& visit) const
{
    if (m_levels.empty() || window.is_empty())
        return;
    // Depth-first: (level, node) pairs still to open.
    struct Open
    {
        std::size_t level;
        std::int32_t node;
    };
    Open stack[fan_out * 16];
    // Nodes are stacked only once they meet the window.
    if (!meets(m_levels.back().front().envelope, window))
        return;
    std::size_t depth = 0;
    stack[depth++] = { m_levels.size() - 1, 0 };
    while (depth > 0) {
        const Open open = stack[--depth];
        const Node& node = m_levels[open.level][static_cast<std::size_t>(open.node)];
        const std::int32_t end = node.first + node.count;
        if (open.level == 0) {
            // A leaf inside the window answers every entry untested.
            if (contains(window, node.envelope)) {
                for (std::int32_t i = node.first; i < end; ++i)
                    visit(i);
                continue;
            }
            // Gathered without a branch an entry: whether an entry near a
            // window's edge meets it is a coin toss the predictor loses.
            std::int32_t met[fan_out];
            std::size_t count = 0;
            for (std::int32_t i = node.first; i < end; ++i) {
                met[count] = i;
                count += meets(m_entries[static_cast<std::size_t>(i)], window);
            }
            for (std::size_t k = 0; k < count; ++k)
                visit(met[k]);
            continue;
        }
        for (std::int32_t i = node.first; i < end; ++i) {
            stack[depth] = { open.level - 1, i };
            depth += meets(m_levels[open.level - 1][static_cast<std::size_t>(i)].envelope, window);
        }
    }
}

} // namespace Vexa_runtimecore::Map_renderer

/*
 * Packs envelopes into a tree of flat arrays, from the entries up to a single root. The entries
 * are first sorted into tiles, so that runs of neighbours in the array are also neighbours on the
 * map. Each level then merges runs of the one below, and queries go down from the root through the
 * same child ranges.
 */
#include "map_renderer/graphics_layers/Envelope_tree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vexa_runtimecore::Map_renderer {

void Envelope_tree::build(const std::vector<Geometry::Envelope_2D>& envelopes)
{
    m_entries.clear();
    m_values.clear();
    m_levels.clear();
    const std::size_t n = envelopes.size();
    // The empty levels left here are what visit tests for an empty tree.
    if (n == 0)
        return;
    // Sorted by centre x into vertical slices, each slice by centre y.
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sum is twice the centre, which sorts the same.
    const auto centre_x = [&](std::int32_t i) { return envelopes[i].xmin + envelopes[i].xmax; };
    const auto centre_y = [&](std::int32_t i) { return envelopes[i].ymin + envelopes[i].ymax; };
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return centre_x(a) < centre_x(b); });
    // For 1000 envelopes: 63 leaves, 8 slices, 128 entries a slice, the last slice holding 104.
    const std::size_t leaves = (n + fan_out - 1) / fan_out;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(leaves))));
    const std::size_t slice_size = slices * fan_out;
    for (std::size_t begin = 0; begin < n; begin += slice_size) {
        const auto end = order.begin() + static_cast<std::ptrdiff_t>(std::min(n, begin + slice_size));
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(begin), end,
            [&](std::int32_t a, std::int32_t b) { return centre_y(a) < centre_y(b); });
    }
    m_entries.reserve(n);
    m_values = order;
    for (const std::int32_t i : order)
        m_entries.push_back(envelopes[i]);

    // Each level groups runs of the one below, which the order keeps near
    // each other.
    std::size_t below = n;
    // A level is appended only once complete, so the last one is always the level below.
    const auto envelope_below = [&](std::size_t i) -> const Geometry::Envelope_2D& {
        return m_levels.empty() ? m_entries[i] : m_levels.back()[i].envelope;
    };
    // Runs at least once, so a single envelope gets a root too; 1000 entries give levels of 63, 4
    // and 1 nodes.
    do {
        std::vector<Node> level;
        level.reserve((below + fan_out - 1) / fan_out);
        for (std::size_t first = 0; first < below; first += fan_out) {
            Node node;
            node.first = static_cast<std::int32_t>(first);
            node.count = static_cast<std::int32_t>(std::min(fan_out, below - first));
            node.envelope = envelope_below(first);
            for (std::size_t i = first + 1; i < first + static_cast<std::size_t>(node.count); ++i)
                node.envelope.merge(envelope_below(i));
            level.push_back(node);
        }
        below = level.size();
        m_levels.push_back(std::move(level));
    } while (below > 1);
}

void Envelope_tree::query(const Geometry::Envelope_2D& window, std::vector<std::int32_t>& found) const
{
    visit(window, [&found](std::int32_t slot) { found.push_back(slot); });
}

} // namespace Vexa_runtimecore::Map_renderer

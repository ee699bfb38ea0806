#include "map_renderer/graphics_layers/Envelope_tree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Children a node holds: a few cache lines of envelopes.
constexpr std::size_t fan_out = 16;

bool meets(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    // Evaluated whole, without the branches of a chain of &&.
    return (a.xmin <= b.xmax) & (b.xmin <= a.xmax) & (a.ymin <= b.ymax) & (b.ymin <= a.ymax);
}

} // namespace

void Envelope_tree::build(const std::vector<Geometry::Envelope_2D>& envelopes)
{
    m_entries.clear();
    m_values.clear();
    m_levels.clear();
    const std::size_t n = envelopes.size();
    if (n == 0)
        return;
    // Sorted by centre x into vertical slices, each slice by centre y.
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const auto centre_x = [&](std::int32_t i) { return envelopes[i].xmin + envelopes[i].xmax; };
    const auto centre_y = [&](std::int32_t i) { return envelopes[i].ymin + envelopes[i].ymax; };
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return centre_x(a) < centre_x(b); });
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
    const auto envelope_below = [&](std::size_t i) -> const Geometry::Envelope_2D& {
        return m_levels.empty() ? m_entries[i] : m_levels.back()[i].envelope;
    };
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
    if (m_levels.empty() || window.is_empty())
        return;
    // Depth-first: (level, node) pairs still to open.
    struct Open
    {
        std::size_t level;
        std::int32_t node;
    };
    Open stack[fan_out * 16];
    std::size_t depth = 0;
    stack[depth++] = { m_levels.size() - 1, 0 };
    while (depth > 0) {
        const Open open = stack[--depth];
        const Node& node = m_levels[open.level][static_cast<std::size_t>(open.node)];
        if (!meets(node.envelope, window))
            continue;
        const std::int32_t end = node.first + node.count;
        if (open.level == 0) {
            // Written whether or not they meet, kept by moving on: whether a
            // point near a tap falls inside its window is a coin toss no
            // branch predicts.
            std::size_t size = found.size();
            found.resize(size + static_cast<std::size_t>(node.count));
            for (std::int32_t i = node.first; i < end; ++i) {
                found[size] = i;
                size += meets(m_entries[static_cast<std::size_t>(i)], window) ? 1 : 0;
            }
            found.resize(size);
            continue;
        }
        for (std::int32_t i = node.first; i < end; ++i) {
            if (meets(m_levels[open.level - 1][static_cast<std::size_t>(i)].envelope, window))
                stack[depth++] = { open.level - 1, i };
        }
    }
}

} // namespace Vexa_runtimecore::Map_renderer

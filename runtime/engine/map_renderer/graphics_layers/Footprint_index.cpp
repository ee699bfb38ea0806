/*
 * Builds the hit-test index of a layer's graphics in one pass and answers window queries from it.
 * The pass gathers symbols, entries and envelopes side by side; the tree then fixes the order of
 * slots, and entries are rearranged to match it. Ranks come last, as they are written into the
 * rearranged entries.
 */
#include "map_renderer/graphics_layers/Footprint_index.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/graphic/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Keeps the rule of Envelope_tree::build. Infinite borders are refused too: a centre of -inf + inf
// is NaN, which would break its sort.
bool finite(const Geometry::Envelope_2D& envelope)
{
    return !envelope.is_empty() && std::isfinite(envelope.xmin) && std::isfinite(envelope.ymin)
        && std::isfinite(envelope.xmax) && std::isfinite(envelope.ymax);
}

// A symbol at one graphic scale.
struct Scaled_symbol_key
{
    const Symbol* symbol;
    float scale;
    bool operator==(const Scaled_symbol_key& other) const
    {
        return symbol == other.symbol && scale == other.scale;
    }
};

struct Scaled_symbol_hash
{
    std::size_t operator()(const Scaled_symbol_key& key) const
    {
        return std::hash<const Symbol*>()(key.symbol) ^ (std::hash<float>()(key.scale) * 31);
    }
};

} // namespace

void Footprint_index::update(const std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>& graphics,
    const Symbol_of& symbol_of, const Angle_of& angle_of)
{
    // Edits reach the index only through invalidate; until then the graphics passed are not looked
    // at.
    if (m_valid)
        return;
    m_entries.clear();
    m_held.clear();
    m_symbols.clear();
    m_scales.clear();
    ++m_generation;
    m_any_angle = false;
    std::vector<Entry> entries;
    std::vector<const std::shared_ptr<Graphic>*> held;
    std::vector<Geometry::Envelope_2D> envelopes;
    std::unordered_map<Scaled_symbol_key, std::int32_t, Scaled_symbol_hash> slots;
    for (const auto& [id, graphic] : graphics) {
        std::int32_t slot = -1;
        if (auto symbol = symbol_of(*graphic)) {
            // Keyed by address, which stays unique during the build because m_symbols holds each
            // symbol. One symbol at scales 1, 2 and 1 gives slots 0, 1 and 0.
            const auto [found, added] = slots.emplace(
                Scaled_symbol_key { symbol.get(), graphic->scale() }, static_cast<std::int32_t>(m_symbols.size()));
            if (added) {
                m_symbols.push_back(std::move(symbol));
                m_scales.push_back(graphic->scale());
            }
            slot = found->second;
        }
        // The symbol is listed by now even if the graphic gets no entry.
        const auto& geometry = graphic->geometry();
        if (!geometry || geometry->is_empty())
            continue;
        Geometry::Envelope_2D envelope;
        geometry->query_envelope_2D(envelope);
        // Nothing drawn from coordinates that are not finite can be hit.
        if (!finite(envelope))
            continue;
        const auto angle = static_cast<float>(angle_of(*graphic));
        m_any_angle = m_any_angle || angle != 0;
        // The rank of 0 is a placeholder until rank_entries_ runs.
        entries.push_back({ graphic.get(), id, slot, graphic->draw_order(), angle, 0, graphic->visible(),
            geometry->get_type() == Geometry::Geometry_type::Point });
        // Points into the caller's map, which must not change during the build; the reference is
        // taken once, below.
        held.push_back(&graphic);
        envelopes.push_back(envelope);
    }
    m_tree.build(envelopes);
    m_entries.reserve(entries.size());
    m_held.reserve(entries.size());
    // Entry, owner and envelope must share one slot number, as visit pairs them by it.
    for (const std::int32_t i : m_tree.packed_order()) {
        m_entries.push_back(entries[static_cast<std::size_t>(i)]);
        m_held.push_back(*held[static_cast<std::size_t>(i)]);
    }
    rank_entries_();
    // Set last, so that an exception on the way leaves the index to be built again.
    m_valid = true;
}

void Footprint_index::rank_entries_()
{
    std::vector<std::uint32_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_entries[b];
        // Higher draw order first, then higher id: ids 1 and 2 at order 5 and id 3 at order 7 rank
        // as 3, 2, 1.
        return x.draw_order != y.draw_order ? x.draw_order > y.draw_order : x.id > y.id;
    });
    std::vector<std::int32_t> ids_by_rank;
    ids_by_rank.reserve(order.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        m_entries[order[rank]].rank = static_cast<std::uint32_t>(rank);
        ids_by_rank.push_back(m_entries[order[rank]].id);
    }
    m_ranks.build(std::move(ids_by_rank));
}

void Footprint_index::query(const Geometry::Envelope_2D& window, std::vector<const Entry*>& found) const
{
    visit(window, [&found](const Entry& entry, const Geometry::Envelope_2D&) { found.push_back(&entry); });
}

} // namespace Vexa_runtimecore::Map_renderer

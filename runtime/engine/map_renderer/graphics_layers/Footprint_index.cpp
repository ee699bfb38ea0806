#include "map_renderer/graphics_layers/Footprint_index.h"

#include "geometry/model/Geometry.h"
#include "map_renderer/graphic/Graphic.h"

#include <cmath>
#include <unordered_set>

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool finite(const Geometry::Envelope_2D& envelope)
{
    return !envelope.is_empty() && std::isfinite(envelope.xmin) && std::isfinite(envelope.ymin)
        && std::isfinite(envelope.xmax) && std::isfinite(envelope.ymax);
}

} // namespace

void Footprint_index::update(
    const std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>& graphics, const Symbol_of& symbol_of)
{
    if (m_valid)
        return;
    m_entries.clear();
    m_held.clear();
    m_symbols.clear();
    std::vector<Geometry::Envelope_2D> envelopes;
    std::unordered_set<const Symbol*> seen;
    for (const auto& [id, graphic] : graphics) {
        if (const auto symbol = symbol_of(*graphic); symbol && seen.insert(symbol.get()).second)
            m_symbols.push_back(symbol);
        const auto& geometry = graphic->geometry();
        if (!geometry || geometry->is_empty())
            continue;
        Geometry::Envelope_2D envelope;
        geometry->query_envelope_2D(envelope);
        // Nothing drawn from coordinates that are not finite can be hit.
        if (!finite(envelope))
            continue;
        m_entries.push_back({ id, graphic.get() });
        m_held.push_back(graphic);
        envelopes.push_back(envelope);
    }
    m_tree.build(envelopes);
    m_valid = true;
}

void Footprint_index::query(const Geometry::Envelope_2D& window, std::vector<Entry>& found) const
{
    if (window.is_empty())
        return;
    m_found.clear();
    m_tree.query(window, m_found);
    for (const std::int32_t i : m_found)
        found.push_back(m_entries[static_cast<std::size_t>(i)]);
}

} // namespace Vexa_runtimecore::Map_renderer

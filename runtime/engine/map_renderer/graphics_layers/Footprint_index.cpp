#include "map_renderer/graphics_layers/Footprint_index.h"

#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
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

Footprint_index::Footprint_index() = default;
Footprint_index::~Footprint_index() = default;

void Footprint_index::update(
    const std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>& graphics, const Symbol_of& symbol_of)
{
    if (m_valid)
        return;
    m_ids.clear();
    m_unplaced.clear();
    m_symbols.clear();
    std::vector<Geometry::Envelope_2D> envelopes;
    Geometry::Envelope_2D extent;
    extent.set_empty();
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
        m_ids.push_back(id);
        envelopes.push_back(envelope);
        extent.merge(envelope);
    }
    m_tree.reset();
    if (!m_ids.empty()) {
        m_tree = std::make_unique<Geometry::Quad_tree_impl>(extent, Geometry::Quad_tree_impl::height);
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            // An extent too wide for the tree's arithmetic keeps the
            // envelope out: such graphics are offered to every query.
            if (m_tree->insert(static_cast<int>(i), envelopes[i]) == -1)
                m_unplaced.push_back(m_ids[i]);
        }
    }
    m_valid = true;
}

void Footprint_index::query(const Geometry::Envelope_2D& window, std::vector<std::int32_t>& ids) const
{
    if (window.is_empty())
        return;
    ids.insert(ids.end(), m_unplaced.begin(), m_unplaced.end());
    if (!m_tree)
        return;
    const auto iterator = m_tree->get_iterator(window, 0);
    for (int entry = iterator->next(); entry != -1; entry = iterator->next()) {
        if (window.intersects(m_tree->get_element_extent(entry)))
            ids.push_back(m_ids[static_cast<std::size_t>(m_tree->get_element(entry))]);
    }
}

} // namespace Vexa_runtimecore::Map_renderer

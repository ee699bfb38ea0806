/*
 * Decides when a layer's features are requested. A refresh runs from refresh_check through the
 * virtual query to query_extent, but only while the needs-query flag is set; the layer then sends
 * the request.
 */
#include "layers/Base_mode.h"

#include "layers/Terrix_feature_layer_impl.h"

#include "geometry/Envelope.h"
#include "map/Map.h"

namespace VexaRuntimeQt {

Base_mode::Base_mode(Terrix_feature_layer_impl* layer, bool needs_query)
    : m_needs_query(needs_query)
    , m_layer(layer)
{ }

Base_mode::~Base_mode() = default;

bool Base_mode::refresh_check()
{
    if (m_needs_query) {
        if (m_layer->is_feature_collection())
            m_needs_query = false;
        else
            query(true);
    }
    return false;
}

void Base_mode::query(const bool&)
{
    // Leaving before the flag is cleared keeps the query owed, so a refresh after the map has
    // gained a size tries again.
    if (m_layer->is_feature_collection() || !map_has_display())
        return;
    m_layer->cancel_pending_queries();
    m_needs_query = false;
    query_extent(m_layer->full_extent());
}

void Base_mode::query_extent(const Envelope& extent)
{
    emit m_layer->layer_progress(0);
    if (extent.isNull() || extent.isEmpty())
        return;
    m_started = true;
    m_layer->submit_mode_query(extent);
}

bool Base_mode::map_has_display() const
{
    const Map* map = m_layer->map();
    return map && map->width() > 0 && map->height() > 0;
}

} // namespace VexaRuntimeQt

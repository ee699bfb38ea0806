#include "layers/On_demand_mode.h"

#include "layers/Terrix_feature_layer_impl.h"

#include "map/Map.h"

namespace VexaRuntimeQt {

namespace {

Envelope map_extent(const Terrix_feature_layer_impl& layer)
{
    const Map* map = layer.map();
    return map ? map->extent() : Envelope();
}

} // namespace

On_demand_mode::On_demand_mode(Terrix_feature_layer_impl* layer)
    : Base_mode(layer)
{ }

On_demand_mode::~On_demand_mode() = default;

bool On_demand_mode::refresh_check()
{
    const Envelope current = map_extent(*layer());
    if (layer()->is_feature_collection()) {
        set_needs_query(false);
        return true;
    }
    if (!needs_query() && !m_last_extent.isEmpty() && covers(m_last_extent, current))
        return true;
    query(true);
    return false;
}

void On_demand_mode::query(const bool&)
{
    if (layer()->is_feature_collection())
        return;
    const Envelope current = map_extent(*layer());
    if (!map_has_display() || current.isNull() || current.isEmpty())
        return;
    layer()->cancel_pending_queries();
    m_last_extent = current;
    set_needs_query(false);
    query_extent(m_last_extent);
}

bool covers(const Envelope& a, const Envelope& b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty())
        return false;
    return a.xMin() <= b.xMin() && a.yMin() <= b.yMin() && a.xMax() >= b.xMax() && a.yMax() >= b.yMax();
}

} // namespace VexaRuntimeQt

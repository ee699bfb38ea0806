#pragma once

#include <QMap>
#include <QSet>

namespace VexaRuntimeQt {

class DynamicLayerInfo;

// The dynamic layer infos of one layer by sub-layer id, ascending, and the
// ids the layer allows. The infos are not owned.
struct Dynamic_layer_info_collection_impl
{
    QMap<int, DynamicLayerInfo*> entries;
    // A set: every add asks it, and a service may have 10^5 sub-layers.
    QSet<int> allowed_ids;
};

} // namespace VexaRuntimeQt

#pragma once

#include <QList>
#include <QMap>

namespace VexaRuntimeQt {

class DynamicLayerInfo;

// The dynamic layer infos of one layer by sub-layer id, ascending, and the
// ids the layer allows. The infos are not owned.
struct Dynamic_layer_info_collection_impl
{
    QMap<int, DynamicLayerInfo*> entries;
    QList<int> allowed_ids;
};

} // namespace VexaRuntimeQt

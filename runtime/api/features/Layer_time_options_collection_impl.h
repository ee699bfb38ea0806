#pragma once

#include <QHash>
#include <QSet>

namespace VexaRuntimeQt {

class LayerTimeOptions;

// The layer time options of one layer by sub-layer id and the ids the layer
// allows. The options are not owned.
struct Layer_time_options_collection_impl
{
    // A set: every add asks it, and a service may have 10^5 sub-layers.
    QSet<int> allowed_ids;
    QHash<int, LayerTimeOptions*> entries;
};

} // namespace VexaRuntimeQt

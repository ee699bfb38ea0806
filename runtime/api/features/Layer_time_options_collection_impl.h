#pragma once

#include <QHash>
#include <QList>

namespace VexaRuntimeQt {

class LayerTimeOptions;

// The layer time options of one layer by sub-layer id and the ids the layer
// allows. The options are not owned.
struct Layer_time_options_collection_impl
{
    QList<int> allowed_ids;
    QHash<int, LayerTimeOptions*> entries;
};

} // namespace VexaRuntimeQt

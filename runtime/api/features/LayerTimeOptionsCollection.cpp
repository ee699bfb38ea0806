/*
 * Keeps layer time options in a hash by sub-layer id, behind a pointer that copies of the handle
 * share. Ids have to be set before add accepts anything, since a new collection allows none.
 */
#include "features/LayerTimeOptionsCollection.h"

#include "features/LayerTimeOptions.h"
#include "features/Layer_time_options_collection_impl.h"

namespace VexaRuntimeQt {

LayerTimeOptionsCollection::LayerTimeOptionsCollection()
    : m_impl(std::make_shared<Layer_time_options_collection_impl>())
{ }

LayerTimeOptionsCollection::LayerTimeOptionsCollection(std::shared_ptr<Layer_time_options_collection_impl> impl)
    : m_impl(std::move(impl))
{ }

LayerTimeOptionsCollection::~LayerTimeOptionsCollection() = default;

bool LayerTimeOptionsCollection::add(LayerTimeOptions* options)
{
    if (!m_impl || !options || !m_impl->allowed_ids.contains(options->layerId()))
        return false;
    // The key is the id at this moment; a later change of the options' id does not move the entry.
    m_impl->entries.insert(options->layerId(), options);
    return true;
}

LayerTimeOptions*& LayerTimeOptionsCollection::at(int id)
{
    // Handles copied while this one was null do not see the collection made here.
    if (!m_impl)
        m_impl = std::make_shared<Layer_time_options_collection_impl>();
    // Unlike add, this does not ask allowed_ids, and merely looking up a missing id raises count
    // by one.
    return m_impl->entries[id];
}

QList<LayerTimeOptions*> LayerTimeOptionsCollection::infos() const
{
    return m_impl ? m_impl->entries.values() : QList<LayerTimeOptions*>();
}

int LayerTimeOptionsCollection::count() const
{
    return m_impl ? m_impl->entries.size() : 0;
}

bool LayerTimeOptionsCollection::isEmpty() const
{
    return !m_impl || m_impl->entries.isEmpty();
}

void LayerTimeOptionsCollection::setLayerIds(const QList<int>& ids)
{
    if (!m_impl)
        m_impl = std::make_shared<Layer_time_options_collection_impl>();
    m_impl->allowed_ids = QSet<int>(ids.cbegin(), ids.cend());
}

} // namespace VexaRuntimeQt

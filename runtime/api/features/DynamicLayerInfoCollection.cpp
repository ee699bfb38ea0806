/*
 * Keeps a map from sub-layer id to info behind a shared pointer, so a change made through one
 * handle is seen through its copies. Adding is filtered by the set of allowed ids, while direct
 * entry access is not. A handle may have no collection: reads then answer empty, and the calls
 * that must store something make one first.
 */
#include "features/DynamicLayerInfoCollection.h"

#include "features/DynamicLayerInfo.h"
#include "features/Dynamic_layer_info_collection_impl.h"

namespace VexaRuntimeQt {

DynamicLayerInfoCollection::DynamicLayerInfoCollection()
    : m_impl(std::make_shared<Dynamic_layer_info_collection_impl>())
{ }

DynamicLayerInfoCollection::DynamicLayerInfoCollection(std::shared_ptr<Dynamic_layer_info_collection_impl> impl)
    : m_impl(std::move(impl))
{ }

DynamicLayerInfoCollection::~DynamicLayerInfoCollection() = default;

bool DynamicLayerInfoCollection::add(DynamicLayerInfo* info)
{
    // A new collection allows no ids, so add refuses everything until setLayerIds has been called.
    if (!m_impl || !info || !m_impl->allowed_ids.contains(info->layerId()))
        return false;
    m_impl->entries.insert(info->layerId(), info);
    return true;
}

DynamicLayerInfo* DynamicLayerInfoCollection::find(int id) const
{
    return m_impl ? m_impl->entries.value(id, nullptr) : nullptr;
}

DynamicLayerInfo*& DynamicLayerInfoCollection::at(int id)
{
    // The collection made here belongs to this handle alone; copies taken while it had none stay
    // without one.
    if (!m_impl)
        m_impl = std::make_shared<Dynamic_layer_info_collection_impl>();
    // Bypasses the allowed ids, and a mere look-up of an absent id leaves a null entry that
    // count() includes; find() adds nothing.
    return m_impl->entries[id];
}

QList<DynamicLayerInfo*> DynamicLayerInfoCollection::visibleInfos() const
{
    QList<DynamicLayerInfo*> infos;
    if (!m_impl)
        return infos;
    // Entries are plain pointers that get dereferenced here, so an info must outlive its entry.
    for (DynamicLayerInfo* info : qAsConst(m_impl->entries))
        if (info && info->isVisible())
            infos.append(info);
    return infos;
}

int DynamicLayerInfoCollection::count() const
{
    return m_impl ? m_impl->entries.size() : 0;
}

bool DynamicLayerInfoCollection::isEmpty() const
{
    return !m_impl || m_impl->entries.isEmpty();
}

void DynamicLayerInfoCollection::setLayerIds(const QList<int>& ids)
{
    if (!m_impl)
        m_impl = std::make_shared<Dynamic_layer_info_collection_impl>();
    m_impl->allowed_ids = QSet<int>(ids.cbegin(), ids.cend());
}

} // namespace VexaRuntimeQt

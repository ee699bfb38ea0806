#pragma once

#include <QList>

#include <memory>

namespace VexaRuntimeQt {

class DynamicLayerInfo;
struct Dynamic_layer_info_collection_impl;

// A handle on the dynamic layer infos of a layer, by sub-layer id: copies of
// a handle share one collection. The collection does not own the infos.
class DynamicLayerInfoCollection
{
public:
    // A new empty collection.
    DynamicLayerInfoCollection();
    // Over a collection (none for null).
    explicit DynamicLayerInfoCollection(std::shared_ptr<Dynamic_layer_info_collection_impl> impl);
    ~DynamicLayerInfoCollection();

    // False for null and for an id the layer does not allow; otherwise the
    // info takes the place of any other of its id (which is not deleted).
    bool add(DynamicLayerInfo* info);
    // Null when the id has no info.
    DynamicLayerInfo* find(int id) const;
    // The entry of the id, made (null) when absent.
    DynamicLayerInfo*& at(int id);
    // The visible infos by ascending id, null entries left out.
    QList<DynamicLayerInfo*> visibleInfos() const;
    int count() const;
    // True too for a handle without collection.
    bool isEmpty() const;
    // The ids add accepts; the entries stay as they are.
    void setLayerIds(const QList<int>& ids);

    const std::shared_ptr<Dynamic_layer_info_collection_impl>& get_impl() const { return m_impl; }

private:
    std::shared_ptr<Dynamic_layer_info_collection_impl> m_impl;
};

} // namespace VexaRuntimeQt

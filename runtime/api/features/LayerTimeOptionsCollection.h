#pragma once

#include <QList>

#include <memory>

namespace VexaRuntimeQt {

class LayerTimeOptions;
struct Layer_time_options_collection_impl;

// A handle on the layer time options of a layer, by sub-layer id: copies of
// a handle share one collection. The collection does not own the options.
class LayerTimeOptionsCollection
{
public:
    // A new empty collection.
    LayerTimeOptionsCollection();
    // Over a collection (none for null).
    explicit LayerTimeOptionsCollection(std::shared_ptr<Layer_time_options_collection_impl> impl);
    ~LayerTimeOptionsCollection();

    // False for null and for an id the layer does not allow; otherwise the
    // options take the place of any others of their id (not deleted).
    bool add(LayerTimeOptions* options);
    // The entry of the id, made (null) when absent.
    LayerTimeOptions*& at(int id);
    // Every entry, null ones too, in no particular order.
    QList<LayerTimeOptions*> infos() const;
    int count() const;
    // True too for a handle without collection.
    bool isEmpty() const;
    // The ids add accepts; the entries stay as they are.
    void setLayerIds(const QList<int>& ids);

    const std::shared_ptr<Layer_time_options_collection_impl>& get_impl() const { return m_impl; }

private:
    std::shared_ptr<Layer_time_options_collection_impl> m_impl;
};

} // namespace VexaRuntimeQt

#pragma once

#include "map/Layer_impl.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Group_layer_2D;
class Layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Layer;

// Layers drawn as one engine group layer: the public children in group
// order (not owned) and their engine layers in the engine group. The group
// initialises its children and reports one completion or one error for all.
class Group_layer_base_impl : public Layer_impl
{
    Q_OBJECT

public:
    explicit Group_layer_base_impl(QObject* parent = nullptr);
    ~Group_layer_base_impl() override;

    SpatialReference spatial_reference() const override;
    // The largest maximum (smallest minimum) scale of the children; 0
    // without children.
    double max_scale() const override;
    double min_scale() const override;
    // Awaits the children in status 3 or 0, then asks every child to
    // initialise. A group whose children are all initialised completes at
    // once.
    void initialize() override;
    void initialize_native_layer() override;

    // The engine group's index of the new child; -1 for null, for a layer
    // without engine layer, for a child already there and when the engine
    // refuses (a group in itself).
    int add(Layer* layer);
    bool insert_layer(Layer* layer, const int& index);
    bool contains(Layer* layer) const;
    Layer* layer_by_index(const int& index) const;
    Layer* layer_by_name(const QString& name) const;
    // The list entry removed is the one of the engine child removed.
    void remove_layer_by_index(const int& index);
    // Every child of the name, the last first.
    void remove_layer_by_name(const QString& name);
    void remove_all_layers();
    // The engine group's child count; -1 without engine group.
    int size() const;
    void set_group_opacity(const float& opacity);
    Envelope group_full_extent() const;
    int group_layer_id() const;

public slots:
    // A new graphics layer of that name, owned by this implementation,
    // inserted at `index` or appended when the index is past the children.
    void on_graphics_layer_add_request(QString name, int index);
    void on_layer_create_complete_internal();
    void on_layer_create_error_internal(QString error);

protected:
    void internal_init() override;
    void setup_native_layer() override;
    Vexa_runtimecore::Map_renderer::Group_layer_2D* group() const;
    // The live children in group order.
    QList<Layer*> children() const;

private:
    struct Child
    {
        QPointer<Layer> layer;
        // What leaves the engine group when the public layer is deleted.
        std::weak_ptr<Vexa_runtimecore::Map_renderer::Layer> engine;
    };

    void stop_listening();
    int child_index(const Layer* layer) const;
    // A child taken in: its deletion takes it out of the engine group too.
    Child adopt(Layer* layer);
    // The entries whose public layer was deleted leave the list and their
    // engine layers the engine group.
    void drop_deleted_children();

    QList<Child> m_children;
    int m_pending = 0;
    QMutex m_group_mutex;
};

} // namespace VexaRuntimeQt

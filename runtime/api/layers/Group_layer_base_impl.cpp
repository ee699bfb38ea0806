#include "layers/Group_layer_base_impl.h"

#include "core/guarded_call.h"
#include "layers/GraphicsLayer.h"

#include "geometry/Envelope.h"
#include "map/Layer.h"
#include "map/LayerType.h"

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/map/Group_layer_2D.h"

#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace VexaRuntimeQt {

namespace mr = Vexa_runtimecore::Map_renderer;

namespace {

const std::shared_ptr<mr::Layer>& engine_layer_of(Layer* layer)
{
    static const std::shared_ptr<mr::Layer> none;
    if (!layer || !layer->implementation())
        return none;
    return layer->implementation()->get_layer();
}

} // namespace

Group_layer_base_impl::Group_layer_base_impl(QObject* parent)
    : Layer_impl(parent)
{
    setup_native_layer();
}

Group_layer_base_impl::~Group_layer_base_impl() = default;

void Group_layer_base_impl::setup_native_layer()
{
    set_layer(mr::Group_layer_2D::create(nullptr));
    Layer_impl::setup_native_layer();
}

void Group_layer_base_impl::internal_init()
{
    if (!get_layer())
        setup_native_layer();
}

void Group_layer_base_impl::initialize_native_layer() { }

mr::Group_layer_2D* Group_layer_base_impl::group() const
{
    return dynamic_cast<mr::Group_layer_2D*>(get_layer().get());
}

QList<Layer*> Group_layer_base_impl::children() const
{
    QList<Layer*> live;
    for (const Child& child : m_children) {
        if (child.layer)
            live.append(child.layer.data());
    }
    return live;
}

int Group_layer_base_impl::child_index(const Layer* layer) const
{
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.at(i).layer == layer)
            return i;
    }
    return -1;
}

Group_layer_base_impl::Child Group_layer_base_impl::adopt(Layer* layer)
{
    connect(layer, &QObject::destroyed, this, &Group_layer_base_impl::drop_deleted_children, Qt::UniqueConnection);
    return { layer, engine_layer_of(layer) };
}

void Group_layer_base_impl::drop_deleted_children()
{
    mr::Group_layer_2D* engine = group();
    for (int i = m_children.size() - 1; i >= 0; --i) {
        if (m_children.at(i).layer)
            continue;
        const std::shared_ptr<mr::Layer> gone = m_children.at(i).engine.lock();
        m_children.removeAt(i);
        if (!engine || !gone)
            continue;
        const auto layers = engine->children();
        const auto at = std::find(layers.begin(), layers.end(), gone);
        if (at == layers.end())
            continue;
        // The engine keeps it; the list no longer names it.
        guarded([&] { engine->remove_at(std::int32_t(at - layers.begin())); }, report_nothing);
    }
}

SpatialReference Group_layer_base_impl::spatial_reference() const
{
    const mr::Group_layer_2D* engine = group();
    return engine ? spatial_reference_from_engine(engine->spatial_reference()) : SpatialReference();
}

double Group_layer_base_impl::max_scale() const
{
    const mr::Group_layer_2D* engine = group();
    if (!engine)
        return 0;
    double largest = 0;
    bool any = false;
    for (const auto& child : engine->children()) {
        largest = any ? std::max(largest, child->max_scale()) : child->max_scale();
        any = true;
    }
    return largest;
}

double Group_layer_base_impl::min_scale() const
{
    const mr::Group_layer_2D* engine = group();
    if (!engine)
        return 0;
    double smallest = 0;
    bool any = false;
    for (const auto& child : engine->children()) {
        smallest = any ? std::min(smallest, child->min_scale()) : child->min_scale();
        any = true;
    }
    return smallest;
}

void Group_layer_base_impl::initialize()
{
    internal_init();
    const QList<Layer*> layers = children();
    bool all_initialized = !layers.isEmpty();
    {
        QMutexLocker lock(&m_group_mutex);
        m_pending = 0;
        for (Layer* child : layers) {
            const int child_status = child->status();
            all_initialized = all_initialized && child_status == LayerStatusInitialized;
            if (child_status != LayerStatusUninitialized && child_status != LayerStatusErrored)
                continue;
            ++m_pending;
            // Unique: a second initialize must not count a child twice.
            connect(child, &Layer::layerCreateComplete, this, &Group_layer_base_impl::on_layer_create_complete_internal,
                Qt::UniqueConnection);
            connect(child, &Layer::layerCreateError, this, &Group_layer_base_impl::on_layer_create_error_internal,
                Qt::UniqueConnection);
        }
        if (m_pending > 0)
            set_status(LayerStatusInitializing);
    }
    if (all_initialized) {
        // Nothing to wait for: the group is ready now.
        set_status(LayerStatusInitialized);
        emit layer_create_complete();
        return;
    }
    for (Layer* child : layers) {
        if (child)
            child->initialize();
    }
}

void Group_layer_base_impl::on_layer_create_complete_internal()
{
    bool complete = false;
    {
        QMutexLocker lock(&m_group_mutex);
        if (m_pending > 0 && --m_pending == 0) {
            set_status(LayerStatusInitialized);
            complete = true;
        }
    }
    if (auto* child = qobject_cast<Layer*>(sender()))
        disconnect(child, &Layer::layerCreateComplete, this, &Group_layer_base_impl::on_layer_create_complete_internal);
    // Told outside the lock: a receiver may call the group again.
    if (complete)
        emit layer_create_complete();
}

void Group_layer_base_impl::on_layer_create_error_internal(QString)
{
    {
        QMutexLocker lock(&m_group_mutex);
        m_pending = -1;
        set_status(LayerStatusErrored);
    }
    stop_listening();
    emit layer_create_error(QStringLiteral("One or more layers failed to initialize in the GroupLayer."));
}

void Group_layer_base_impl::stop_listening()
{
    for (Layer* child : children()) {
        disconnect(child, &Layer::layerCreateComplete, this, &Group_layer_base_impl::on_layer_create_complete_internal);
        disconnect(child, &Layer::layerCreateError, this, &Group_layer_base_impl::on_layer_create_error_internal);
    }
}

bool Group_layer_base_impl::contains(Layer* layer) const
{
    const std::shared_ptr<mr::Layer>& engine_layer = engine_layer_of(layer);
    const mr::Group_layer_2D* engine = group();
    if (!engine_layer || !engine)
        return false;
    for (const auto& child : engine->children()) {
        if (child->id() == engine_layer->id() && child->name() == engine_layer->name())
            return true;
    }
    return false;
}

int Group_layer_base_impl::add(Layer* layer)
{
    const std::shared_ptr<mr::Layer>& engine_layer = engine_layer_of(layer);
    mr::Group_layer_2D* engine = group();
    if (!engine_layer || !engine || contains(layer))
        return -1;
    int index = -1;
    if (!guarded([&] { index = engine->add(engine_layer); }, report_nothing))
        return -1;
    if (child_index(layer) < 0)
        m_children.append(adopt(layer));
    return index;
}

bool Group_layer_base_impl::insert_layer(Layer* layer, const int& index)
{
    const std::shared_ptr<mr::Layer>& engine_layer = engine_layer_of(layer);
    mr::Group_layer_2D* engine = group();
    if (!engine_layer || !engine || contains(layer))
        return false;
    bool inserted = false;
    if (!guarded([&] { inserted = engine->insert(engine_layer, index); }, report_nothing))
        return false;
    if (inserted && child_index(layer) < 0)
        m_children.insert(std::clamp(index, 0, int(m_children.size())), adopt(layer));
    return inserted;
}

Layer* Group_layer_base_impl::layer_by_index(const int& index) const
{
    if (index < 0 || index >= size() || index >= m_children.size())
        return nullptr;
    return m_children.at(index).layer.data();
}

Layer* Group_layer_base_impl::layer_by_name(const QString& name) const
{
    for (Layer* child : children()) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

void Group_layer_base_impl::remove_layer_by_index(const int& index)
{
    mr::Group_layer_2D* engine = group();
    if (!engine || index < 0 || index >= size())
        return;
    const std::shared_ptr<mr::Layer> removed = engine->layer_at(index);
    if (!guarded([&] { engine->remove_at(index); }, report_nothing))
        return;
    // The entry of the same engine layer, wherever the list has it.
    for (int i = 0; i < m_children.size(); ++i) {
        Layer* child = m_children.at(i).layer.data();
        if (child && removed && engine_layer_of(child) == removed) {
            disconnect(child, &QObject::destroyed, this, &Group_layer_base_impl::drop_deleted_children);
            m_children.removeAt(i);
            return;
        }
    }
}

void Group_layer_base_impl::remove_layer_by_name(const QString& name)
{
    mr::Group_layer_2D* engine = group();
    if (!engine)
        return;
    const std::string key = name.toStdString();
    const auto layers = engine->children();
    for (int i = int(layers.size()) - 1; i >= 0; --i) {
        if (layers[std::size_t(i)]->name() == key)
            remove_layer_by_index(i);
    }
}

void Group_layer_base_impl::remove_all_layers()
{
    for (int count = size(); count > 0; --count)
        remove_layer_by_index(0);
}

int Group_layer_base_impl::size() const
{
    const mr::Group_layer_2D* engine = group();
    return engine ? engine->count() : -1;
}

void Group_layer_base_impl::set_group_opacity(const float& opacity)
{
    if (mr::Group_layer_2D* engine = group())
        engine->set_opacity(opacity);
}

Envelope Group_layer_base_impl::group_full_extent() const
{
    const SpatialReference reference = spatial_reference();
    const mr::Group_layer_2D* engine = group();
    const Vexa_runtimecore::Geometry::Envelope_2D* extent = engine ? engine->extent() : nullptr;
    if (!extent || extent->is_empty())
        return Envelope(reference);
    return Envelope(extent->xmin, extent->ymin, extent->xmax, extent->ymax, reference);
}

int Group_layer_base_impl::group_layer_id() const
{
    return get_layer() ? get_layer()->id() : -1;
}

void Group_layer_base_impl::on_graphics_layer_add_request(QString name, int index)
{
    auto* layer = new GraphicsLayer(this);
    layer->setName(name);
    if (index < m_children.size())
        insert_layer(layer, index);
    else
        add(layer);
}

} // namespace VexaRuntimeQt

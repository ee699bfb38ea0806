#include "layers/Graphics_layer_impl.h"

#include "layers/graphics_search.h"

#include "core/guarded_call.h"
#include "features/Feature_impl.h"
#include "features/Graphic.h"
#include "features/Graphic_impl.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/geometry_operation_support.h"
#include "map/LayerType.h"
#include "map/Layer_spatial_reference_status_callback.h"
#include "symbology/Renderer.h"
#include "symbology/Renderer_impl.h"
#include "symbology/Symbol_impl.h"
#include "symbology/renderer_from_engine.h"
#include "symbology/symbol_from_engine.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"

#include <QMetaType>
#include <QtConcurrent>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace VexaRuntimeQt {

namespace mr = Vexa_runtimecore::Map_renderer;
namespace vg = Vexa_runtimecore::Geometry;

namespace {

// The engine takes 32-bit ids: an id that does not fit names no graphic,
// rather than the graphic of its low 32 bits.
bool engine_id(qint64 id, std::int32_t& out)
{
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(id);
    return true;
}

QList<qint64> wide_ids(const std::vector<std::int32_t>& ids)
{
    QList<qint64> out;
    out.reserve(static_cast<int>(ids.size()));
    for (std::int32_t id : ids)
        out.append(id);
    return out;
}

std::shared_ptr<vg::Geometry> cloned_engine_geometry(const Geometry& geometry)
{
    const std::shared_ptr<vg::Geometry> engine = engine_geometry(geometry);
    return engine ? std::shared_ptr<vg::Geometry>(engine->clone()) : nullptr;
}

} // namespace

Graphics_layer_impl::Graphics_layer_impl(QObject* parent)
    : Graphics_layer_impl(true, RenderingModeDynamic, parent)
{ }

Graphics_layer_impl::Graphics_layer_impl(const RenderingMode& mode, QObject* parent)
    : Graphics_layer_impl(true, mode, parent)
{ }

Graphics_layer_impl::Graphics_layer_impl(const bool& configure, QObject* parent)
    : Graphics_layer_impl(configure, RenderingModeDynamic, parent)
{ }

Graphics_layer_impl::Graphics_layer_impl(const bool& configure, const RenderingMode& mode, QObject* parent)
    : Layer_impl(parent)
    , m_rendering_mode(mode)
    , m_search_token(std::make_shared<Search_token>())
{
    qRegisterMetaType<QList<qint64>>("QList<qint64>");
    m_search_token->layer = this;
    setup_native_layer();
    if (configure)
        configure_engine_layer();
}

Graphics_layer_impl::~Graphics_layer_impl()
{
    {
        const std::lock_guard lock(m_search_token->mutex);
        m_search_token->layer = nullptr;
    }
    remove_all_graphics();
    background_work().wait_for_finished();
}

void Graphics_layer_impl::setup_native_layer()
{
    const auto callback = make_spatial_reference_status_callback();
    if (m_rendering_mode != RenderingModeStatic)
        m_engine_layer = mr::Graphics_layer::create(callback, 1);
    else
        m_engine_layer = mr::Graphics_canvas_layer::create(callback);
    set_layer(m_engine_layer);
    Layer_impl::setup_native_layer();
}

mr::Graphics_container* Graphics_layer_impl::container() const
{
    return dynamic_cast<mr::Graphics_container*>(m_engine_layer.get());
}

void Graphics_layer_impl::configure_engine_layer()
{
    if (!container())
        setup_native_layer();
    mr::Graphics_container* engine = container();
    if (!engine)
        return;
    const Envelope extent = full_extent();
    const SpatialReference reference = spatial_reference();
    const auto engine_reference = reference.get_spatial_reference();
    std::vector<std::shared_ptr<vg::Spatial_reference>> accepted;
    if (engine_reference)
        accepted.push_back(engine_reference);
    // Configured before: the engine keeps its first settings.
    guarded(
        [&] {
            if (!extent.isEmpty() && extent.width() != 0 && extent.height() != 0) {
                const vg::Envelope_2D rectangle(std::min(extent.xMin(), extent.xMax()),
                    std::min(extent.yMin(), extent.yMax()), std::max(extent.xMin(), extent.xMax()),
                    std::max(extent.yMin(), extent.yMax()));
                engine->initialize(engine_reference, &accepted, &rectangle);
            } else {
                engine->initialize(engine_reference, &accepted, nullptr);
            }
        },
        report_nothing);
}

void Graphics_layer_impl::set_rendering_mode(const RenderingMode& mode)
{
    if (mode == m_rendering_mode || !m_graphics.is_empty() || graphic_count() != 0)
        return;
    m_rendering_mode = mode;
    setup_native_layer();
}

void Graphics_layer_impl::restore_engine_layer()
{
    if (!get_layer() && m_engine_layer) {
        set_layer(m_engine_layer);
        Layer_impl::setup_native_layer();
    } else if (!get_layer()) {
        setup_native_layer();
    }
}

void Graphics_layer_impl::internal_init()
{
    restore_engine_layer();
    if (status() == LayerStatusUninitialized) {
        set_status(LayerStatusInitialized);
        emit layer_create_complete();
    } else {
        emit layer_create_error(QStringLiteral("Layer already initialized"));
    }
}

void Graphics_layer_impl::initialize_native_layer() { }

double Graphics_layer_impl::max_scale() const
{
    return m_engine_layer ? m_engine_layer->max_scale() : 0.0;
}

void Graphics_layer_impl::set_max_scale(const double& scale)
{
    if (m_engine_layer)
        m_engine_layer->set_max_scale(scale);
}

double Graphics_layer_impl::min_scale() const
{
    return m_engine_layer ? m_engine_layer->min_scale() : 0.0;
}

void Graphics_layer_impl::set_min_scale(const double& scale)
{
    if (m_engine_layer)
        m_engine_layer->set_min_scale(scale);
}

void Graphics_layer_impl::adopt(qint64 id, Graphic* graphic)
{
    m_graphics.insert(id, graphic);
    graphic->get_graphic_impl()->set_layer(this);
    if (graphic->parent())
        graphic->set_parent_quietly(nullptr);
}

void Graphics_layer_impl::release(Graphic* graphic)
{
    graphic->get_graphic_impl()->set_layer(nullptr);
    delete graphic;
}

qint64 Graphics_layer_impl::add_graphic(Graphic* graphic)
{
    mr::Graphics_container* engine = container();
    // A graphic on a layer already stays where it is: a second id for one
    // object would leave the layer with a dangling entry.
    if (!graphic || !engine || !graphic->get_impl()->engine_graphic() || graphic->get_graphic_impl()->layer())
        return -1;
    std::int32_t id = -1;
    if (!guarded([&] { id = engine->add_graphic(graphic->get_impl()->engine_graphic()); }, report_nothing))
        return -1;
    if (id != -1)
        adopt(id, graphic);
    return id;
}

QList<qint64> Graphics_layer_impl::add_graphics(const QList<Graphic*>& graphics)
{
    QList<qint64> ids;
    ids.reserve(graphics.size());
    std::vector<std::shared_ptr<mr::Graphic>> batch;
    batch.reserve(static_cast<std::size_t>(graphics.size()));
    for (Graphic* graphic : graphics) {
        const bool takes = graphic && graphic->get_impl()->engine_graphic() && !graphic->get_graphic_impl()->layer();
        ids.append(takes ? 0 : -1);
        if (takes)
            batch.push_back(graphic->get_impl()->engine_graphic());
    }
    mr::Graphics_container* engine = container();
    std::int32_t first = -1;
    std::int32_t last = -1;
    if (engine && !batch.empty()) {
        if (!guarded([&] { engine->add_graphics(batch, first, last); }, report_nothing))
            first = -1;
    }
    // One pass of iterators: indexing the list checks for a shared copy at
    // every entry.
    qint64 next = first;
    auto id = ids.begin();
    for (Graphic* graphic : graphics) {
        if (*id == 0) {
            *id = first == -1 ? -1 : next++;
            if (*id != -1)
                adopt(*id, graphic);
        }
        ++id;
    }
    return ids;
}

Graphic* Graphics_layer_impl::graphic(const qint64& id)
{
    if (Graphic* known = m_graphics.value(id))
        return known;
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return nullptr;
    std::shared_ptr<mr::Graphic_2D> held;
    if (!guarded(
            [&] {
                // The engine hands out copies: the copy takes the held
                // graphic's place, so the object and the layer share one
                // graphic from now on.
                held = std::dynamic_pointer_cast<mr::Graphic_2D>(engine->graphic(key));
                if (held)
                    engine->update_graphic(key, held);
            },
            report_nothing)
        || !held)
        return nullptr;
    auto* wrapped = new Graphic(new Graphic_impl(held), nullptr);
    adopt(id, wrapped);
    return wrapped;
}

QList<qint64> Graphics_layer_impl::graphic_ids() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return {};
    return guarded([&] { return wide_ids(engine->graphic_ids()); }, report_nothing);
}

int Graphics_layer_impl::graphic_count() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return 0;
    return guarded([&] { return static_cast<int>(engine->graphic_count()); }, report_nothing);
}

void Graphics_layer_impl::remove_graphic(qint64 id, bool delete_graphic)
{
    std::int32_t key = 0;
    mr::Graphics_container* engine = container();
    if (engine && engine_id(id, key)) {
        // Not held by the engine; the object is forgotten all the same,
        // so no entry outlives it.
        guarded([&] { engine->remove_graphic(key); }, report_nothing);
    }
    Graphic* object = m_graphics.take(id);
    if (object && delete_graphic)
        release(object);
}

void Graphics_layer_impl::remove_all_graphics()
{
    if (mr::Graphics_container* engine = container()) {
        guarded([&] { engine->remove_all_graphics(); }, report_nothing);
    }
    // One walk: each object's link is cleared just before it goes, so its
    // destructor does not reach back into the layer, whose store is already
    // empty for the others.
    m_graphics.take_all([this](Graphic* object) { release(object); });
}

void Graphics_layer_impl::remove_graphics(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(ids.size()));
    for (const qint64 id : ids) {
        std::int32_t key = 0;
        if (engine_id(id, key))
            keys.push_back(key);
    }
    if (mr::Graphics_container* engine = container()) {
        // As in remove_graphic: the objects are forgotten all the same.
        guarded([&] { engine->remove_graphics(keys); }, report_nothing);
    }
    for (const qint64 id : ids) {
        if (Graphic* object = m_graphics.take(id))
            release(object);
    }
}

bool Graphics_layer_impl::update_graphic_attributes(const qint64& id, const QVariantMap& attributes)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return false;
    std::map<std::string, mr::Variant> values;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        values.emplace(it.key().toStdString(), Feature_impl::to_engine_value(it.value()));
    // An object of this layer has exactly these attributes afterwards; a
    // graphic without one keeps the names not given.
    return guarded(
        [&] { engine->set_graphic_attributes(key, values, mr::Graphics_layer::update_full, m_graphics.contains(id)); },
        report_nothing);
}

bool Graphics_layer_impl::update_graphic_geometry(const qint64& id, const Geometry& geometry)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return false;
    if (!guarded(
            [&] {
                // A clone: the caller's value may change in place later.
                engine->set_graphic_geometry(key, cloned_engine_geometry(geometry));
            },
            report_nothing))
        return false;
    // The object shares the engine graphic, which has the geometry now.
    if (Graphic* object = m_graphics.value(id))
        object->get_impl()->apply_spatial_reference(geometry.spatialReference());
    return true;
}

bool Graphics_layer_impl::update_graphic_symbol(const qint64& id, const Symbol& symbol)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return false;
    return guarded([&] { engine->set_graphic_symbol(key, engine_symbol_of(symbol)); }, report_nothing);
}

bool Graphics_layer_impl::replace_graphic(const qint64& id, Graphic* graphic)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!graphic || !engine || !engine_id(id, key) || !graphic->get_impl()->engine_graphic())
        return false;
    Graphic* previous = m_graphics.value(id);
    if (graphic->get_graphic_impl()->layer() && previous != graphic)
        return false;
    if (!guarded([&] { engine->update_graphic(key, graphic->get_impl()->engine_graphic()); }, report_nothing))
        return false;
    if (previous && previous != graphic) {
        m_graphics.take(id);
        release(previous);
    }
    adopt(id, graphic);
    return true;
}

void Graphics_layer_impl::move_graphic(const qint64& id, const Point& point)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (point.isEmpty() || !engine || !engine_id(id, key))
        return;
    guarded(
        [&] {
            // The object shares the engine graphic, whose geometry moves.
            engine->move_graphic(key, vg::Point_2D { point.x(), point.y() });
        },
        report_nothing);
}

bool Graphics_layer_impl::update_graphic_draw_order(const qint64& id, const int& draw_order)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return false;
    return guarded([&] { engine->set_graphic_draw_order(key, draw_order); }, report_nothing);
}

bool Graphics_layer_impl::bring_graphic_to_front(const qint64& id)
{
    const int largest = max_draw_order();
    return update_graphic_draw_order(id, largest == std::numeric_limits<int>::max() ? largest : largest + 1);
}

bool Graphics_layer_impl::send_graphic_to_back(const qint64& id)
{
    const int smallest = min_draw_order();
    return update_graphic_draw_order(id, smallest == std::numeric_limits<int>::min() ? smallest : smallest - 1);
}

int Graphics_layer_impl::max_draw_order() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return 0;
    return guarded([&] { return engine->max_draw_order().value_or(0); }, report_nothing);
}

int Graphics_layer_impl::min_draw_order() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return 0;
    return guarded([&] { return engine->min_draw_order().value_or(0); }, report_nothing);
}

bool Graphics_layer_impl::is_graphic_visible(const qint64& id) const
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return false;
    return guarded([&] { return engine->is_graphic_visible(key); }, report_nothing);
}

void Graphics_layer_impl::set_graphic_visible(const qint64& id, const bool& visible)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return;
    guarded([&] { engine->set_graphic_visible(key, visible); }, report_nothing);
}

bool Graphics_layer_impl::is_graphic_selected(const qint64& id) const
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return false;
    return guarded([&] { return engine->is_graphic_selected(key); }, report_nothing);
}

void Graphics_layer_impl::select_graphic(const qint64& id)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return;
    if (!guarded([&] { engine->select_graphics(std::vector<std::int32_t> { key }, true); }, report_nothing))
        return;
    mirror_selection(id, true);
}

void Graphics_layer_impl::unselect_graphic(const qint64& id)
{
    mr::Graphics_container* engine = container();
    std::int32_t key = 0;
    if (!engine || !engine_id(id, key))
        return;
    if (!guarded([&] { engine->set_graphic_selected(key, false); }, report_nothing))
        return;
    mirror_selection(id, false);
}

void Graphics_layer_impl::clear_selection()
{
    if (mr::Graphics_container* engine = container()) {
        if (!guarded([&] { engine->clear_selection(); }, report_nothing))
            return;
        m_graphics.for_each([this](qint64 id, Graphic*) { mirror_selection(id, false); });
    }
}

void Graphics_layer_impl::select_graphics(const QList<qint64>& ids, bool append)
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return;
    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(ids.size()));
    for (const qint64 id : ids) {
        std::int32_t key = 0;
        if (engine_id(id, key))
            keys.push_back(key);
    }
    if (!guarded(
            [&] {
                if (!append)
                    engine->clear_selection();
                if (!keys.empty())
                    engine->select_graphics(keys, true);
            },
            report_nothing))
        return;
    if (m_rendering_mode != RenderingModeStatic)
        return;
    if (!append)
        m_graphics.for_each([this](qint64 id, Graphic*) { mirror_selection(id, false); });
    for (const qint64 id : ids)
        mirror_selection(id, true);
}

void Graphics_layer_impl::mirror_selection(qint64 id, bool selected)
{
    // The canvas keeps its selection to itself; the dynamic layer sets the
    // shared graphic's flag on its own.
    if (m_rendering_mode != RenderingModeStatic)
        return;
    if (Graphic* object = m_graphics.value(id))
        object->setSelected(selected);
}

QList<qint64> Graphics_layer_impl::selected_ids() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return {};
    return guarded([&] { return wide_ids(engine->selected_graphic_ids()); }, report_nothing);
}

QColor Graphics_layer_impl::selection_color() const
{
    return QColor(m_selection_color[0], m_selection_color[1], m_selection_color[2], m_selection_color[3]);
}

void Graphics_layer_impl::set_selection_color(const QColor& color)
{
    const std::array<std::uint8_t, 4> rgba { static_cast<std::uint8_t>(color.red()),
        static_cast<std::uint8_t>(color.green()), static_cast<std::uint8_t>(color.blue()),
        static_cast<std::uint8_t>(color.alpha()) };
    if (rgba == m_selection_color || !m_engine_layer)
        return;
    m_selection_color = rgba;
    m_engine_layer->set_selection_color(rgba);
    // The canvas draws its selection in this colour: it draws again.
    if (auto* canvas = dynamic_cast<mr::Canvas_layer*>(m_engine_layer.get()))
        canvas->mark_changed();
}

Symbol Graphics_layer_impl::selection_symbol() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return Symbol();
    return guarded([&] { return symbol_from_engine(engine->selection_symbol()); }, report_nothing);
}

void Graphics_layer_impl::set_selection_symbol(const Symbol& symbol)
{
    mr::Graphics_container* engine = container();
    auto engine_symbol = engine_symbol_of(symbol);
    if (!engine || !engine_symbol)
        return;
    guarded([&] { engine->set_selection_symbol(std::move(engine_symbol)); }, report_nothing);
}

bool Graphics_layer_impl::has_renderer() const
{
    mr::Graphics_container* engine = container();
    if (!engine)
        return false;
    return guarded([&] { return engine->has_renderer(); }, report_nothing);
}

Renderer* Graphics_layer_impl::renderer()
{
    if (m_renderer)
        return m_renderer;
    mr::Graphics_container* engine = container();
    if (!engine)
        return nullptr;
    if (!guarded(
            [&] {
                if (auto held = engine->renderer())
                    m_renderer = renderer_from_engine(std::move(held), this);
            },
            report_nothing))
        return nullptr;
    return m_renderer;
}

void Graphics_layer_impl::set_renderer(Renderer* renderer)
{
    mr::Graphics_container* engine = container();
    if (!renderer || !engine || !renderer->get_impl() || !renderer->get_impl()->engine_renderer())
        return;
    if (!guarded([&] { engine->set_renderer(renderer->get_impl()->engine_renderer()); }, report_nothing))
        return;
    m_renderer = renderer;
}

int Graphics_layer_impl::marker_rotation_mode() const
{
    if (m_rendering_mode == RenderingModeStatic)
        return MarkerRotationModeAroundMarkerCenter;
    return m_marker_rotation_mode;
}

void Graphics_layer_impl::set_marker_rotation_mode(int mode)
{
    auto* dynamic = dynamic_cast<mr::Graphics_layer*>(m_engine_layer.get());
    if (m_rendering_mode == RenderingModeStatic || !dynamic
        || (mode != MarkerRotationModeAroundMarkerOrigin && mode != MarkerRotationModeAroundMarkerCenter))
        return;
    dynamic->set_marker_rotation_mode(mode == MarkerRotationModeAroundMarkerCenter);
    m_marker_rotation_mode = mode;
}

void Graphics_layer_impl::deliver(const std::shared_ptr<Search_token>& token, const QList<qint64>& ids)
{
    const std::lock_guard lock(token->mutex);
    if (token->layer)
        emit token->layer->graphic_ids_complete(ids);
}

void Graphics_layer_impl::find_graphics(const float& x, const float& y, const int& tolerance, const int& max_results)
{
    const Graphics_search search = graphics_search(x, y, tolerance, max_results, primary_screen_ratio());
    const std::shared_ptr<mr::Layer> layer = m_engine_layer;
    const std::shared_ptr<Search_token> token = m_search_token;
    const bool dynamic = m_rendering_mode != RenderingModeStatic;
    const QFuture<void> future = QtConcurrent::run([layer, token, search, dynamic] {
        auto* testable = dynamic_cast<mr::Hit_testable*>(layer.get());
        if (!testable) {
            deliver(token, {});
            return;
        }
        const mr::Hit_query query = mr::Hit_testable::make_hit_circle(
            float(search.x), float(search.y), 2.0f * static_cast<float>(search.tolerance));
        // Unbound (outside a drawn map): nothing is under the point.
        const auto nothing_found = [&](const char*) { deliver(token, {}); };
        guarded(
            [&] {
                if (dynamic) {
                    // The engine answers from its own thread when the map serves
                    // the request; the token tells whether the layer still
                    // listens.
                    testable->hit_test_async(
                        query,
                        [token](const std::shared_ptr<mr::Hit_test_request>& request) {
                            QList<qint64> ids;
                            for (std::int64_t id : request->results)
                                ids.append(id);
                            deliver(token, ids);
                        },
                        search.max_results);
                } else {
                    QList<qint64> ids;
                    for (std::int64_t id : testable->hit_test(query, search.max_results))
                        ids.append(id);
                    deliver(token, ids);
                }
            },
            nothing_found);
    });
    background_work().add_future(future);
}

} // namespace VexaRuntimeQt

// The feature layer's initialisation, its binding to the table's feature
// source, and the drawing settings that wait for that binding.

#include "layers/Feature_layer_impl.h"
#include "core/failure_text.h"

#include "core/guarded_call.h"
#include "data/FeatureTable.h"
#include "data/FeatureTableType.h"
#include "data/Feature_table_impl.h"
#include "data/Geodatabase_feature_service_table_impl.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "data/Request_data_callback_handler.h"
#include "data/local_query.h"
#include "features/FeatureLayerInfo.h"
#include "geometry/GeometryType.h"
#include "layers/graphics_search.h"
#include "map/Layer.h"
#include "map/LayerType.h"
#include "map/Layer_spatial_reference_status_callback.h"
#include "map/Map.h"
#include "symbology/Renderer.h"
#include "symbology/Renderer_impl.h"
#include "symbology/renderer_from_engine.h"

#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/symbols/Text_symbol_label_class_factory.h"

#include <array>
#include <exception>
#include <memory>

namespace VexaRuntimeQt {

namespace mr = Vexa_runtimecore::Map_renderer;

namespace {

// The engine layer's own selection colour until one is set: opaque yellow.
constexpr quint32 engine_default_selection = 0xFF00FFFFu;

// Null when the table is null, has no implementation yet, or has a data source of another kind:
// the pointer cast turns both a null and a foreign source into null. Callers therefore need just
// one test.
std::shared_ptr<mr::Feature_cache::Feature_source> feature_source_of(const FeatureTable* table)
{
    if (!table || !table->get_impl())
        return nullptr;
    return std::dynamic_pointer_cast<mr::Feature_cache::Feature_source>(table->get_impl()->data_source());
}

// Whether the map holds a layer besides this one: a layer joining a map
// initialises before the map lists it.
bool has_other_layers(const Map& map, const Layer_impl* self)
{
    for (const Layer* layer : map.layers())
        if (layer && layer->implementation() != self)
            return true;
    return false;
}

} // namespace

// The engine layer is created here, before any table is known, so engine() answers well before
// ready() does. The selection and visibility methods rely on this: they test engine() alone and
// work on a layer that is not bound yet.
Feature_layer_impl::Feature_layer_impl(QObject* parent)
    : Layer_impl(parent)
    , selection_word_(engine_default_selection)
{
    set_layer_type(LayerTypeFeature);
    set_layer(mr::Feature_source_layer::create(make_spatial_reference_status_callback()));
    Layer_impl::setup_native_layer();
}

// The table is watched, not owned. A null table is accepted here and turns into an error in
// internal_init.
Feature_layer_impl::Feature_layer_impl(FeatureTable* table, QObject* parent)
    : Feature_layer_impl(parent)
{
    feature_table_ = table;
    if (table)
        connect(table, &QObject::destroyed, this, &Feature_layer_impl::on_feature_table_destroyed);
}

// Queries started by select_features_by_query hold a plain pointer to this layer. Waiting in this
// destructor, not in a base one, keeps the members they use alive until the last one has ended.
Feature_layer_impl::~Feature_layer_impl()
{
    background_work().wait_for_finished();
}

FeatureTable* Feature_layer_impl::feature_table() const
{
    return feature_table_;
}

// The pointer is borrowed from the base class's layer handle, so it must not be kept beyond it.
// Null when there is no engine layer or it is of another kind.
mr::Feature_source_layer* Feature_layer_impl::engine() const
{
    return dynamic_cast<mr::Feature_source_layer*>(get_layer().get());
}

// The switch between the two ways a setter works: while false, values go into the pending members;
// once true, they go to the engine layer.
bool Feature_layer_impl::ready() const
{
    return engine() && is_initialized();
}

void Feature_layer_impl::fail(const QString& error)
{
    // The status changes before the signal, so a slot that reads the layer's status already sees
    // the error.
    set_status(LayerStatusErrored);
    emit layer_create_error(error);
}

SpatialReference Feature_layer_impl::spatial_reference() const
{
    // The table's reference wins while it has one. An empty reference or a destroyed table falls
    // back to the base layer's.
    if (feature_table_) {
        const SpatialReference reference = feature_table_->spatialReference();
        if (!reference.isEmpty())
            return reference;
    }
    return Layer_impl::spatial_reference();
}

int Feature_layer_impl::geometry_type() const
{
    const auto source = feature_source_of(feature_table_);
    if (!source)
        return 0;
    return geometry_type_from_engine_code(source->geometry_type());
}

void Feature_layer_impl::internal_init()
{
    const int type = feature_table_ && feature_table_->get_impl() ? feature_table_->get_impl()->feature_table_type()
                                                                  : FeatureTableTypeNoType;
    if (type == FeatureTableTypeNoType) {
        fail(QStringLiteral("No feature table type"));
        return;
    }
    if (status() != LayerStatusUninitialized) {
        // Emitted without fail(), so a second call reports the mistake but leaves the status of a
        // layer that is initialising or bound as it is.
        emit layer_create_error(QStringLiteral("Layer already initialized"));
        return;
    }
    set_status(LayerStatusInitializing);
    guarded(
        [&] {
            Feature_table_impl* table = feature_table_->get_impl();
            // A signal is not replayed to a slot connected later, so a table that has already
            // finished is bound at once instead of being waited for.
            if (table->is_initialized()) {
                initialize_native_layer();
                return;
            }
            // A local table that failed (a missing or foreign file, a table the
            // file lacks) reports no more: the layer fails now with its reason.
            if (auto* local = qobject_cast<Geodatabase_feature_table_impl*>(table); local
                && type == FeatureTableTypeGeodatabaseFeatureTable && !local->initialization_failure().isEmpty()) {
                fail(local->initialization_failure());
                return;
            }
            // The binding waits for the table's own initialisation. A service
            // table starts its own when it is asked to, which the service table
            // does.
            if (type == FeatureTableTypeGeodatabaseFeatureTable) {
                connect(table, &Feature_table_impl::initialize_complete, this,
                    &Feature_layer_impl::on_init_feature_table, Qt::UniqueConnection);
            } else {
                // Connected before the table is started below, so a completion emitted from within
                // initialize() still arrives. The unique connection keeps a repeated call from
                // running the slot twice.
                connect(table, &Feature_table_impl::initialize_complete, this,
                    &Feature_layer_impl::on_init_feature_service_table, Qt::UniqueConnection);
                if (auto* service = qobject_cast<Geodatabase_feature_service_table_impl*>(table))
                    initialize_service_table(*service);
            }
        },
        [this](const char*) { fail(failure_text()); });
}

void Feature_layer_impl::initialize_service_table(Geodatabase_feature_service_table_impl& table)
{
    // A reference the table already requests is left alone, and the table starts at once.
    // Otherwise a ready map supplies its own, a map with other layers is waited for, and with no
    // map or with this layer alone the table starts without one.
    Map* owner = map();
    if (table.requested_spatial_reference().isEmpty() && owner) {
        if (owner->isMapReady()) {
            table.set_requested_spatial_reference(owner->spatialReference());
        } else if (has_other_layers(*owner, this)) {
            // The table may be destroyed before the map is ready, and the guarded pointer then
            // reads null.
            QPointer<Geodatabase_feature_service_table_impl> waiting(&table);
            // The lambda must be able to disconnect itself, but its connection exists only after
            // connect() returns. The shared holder is captured first and filled afterwards.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(owner, &Map::mapReady, this, [waiting, owner, once] {
                QObject::disconnect(*once);
                // Something else may have initialised the table during the wait; starting it again
                // here is avoided.
                if (!waiting || waiting->is_initialized())
                    return;
                // Checked again because a reference may have been requested since the connection
                // was made, and that one takes precedence over the map's.
                if (waiting->requested_spatial_reference().isEmpty())
                    waiting->set_requested_spatial_reference(owner->spatialReference());
                waiting->initialize();
            });
            return;
        }
    }
    table.initialize();
}

void Feature_layer_impl::bridge_service_table(Geodatabase_feature_service_table_impl& table)
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return;
    // One handler is shared by both sides: the layer hands its requests to it and the table knows
    // the same object. Two separate handlers would leave them unconnected.
    auto handler = std::make_shared<Request_data_callback_handler>();
    table.set_request_handler(handler);
    layer->set_request_callback(handler);
    Map* owner = map();
    // Without a ready map there is no extent to fetch, so the first fetch is skipped here.
    if (owner && owner->isMapReady())
        table.refresh_features(false, owner->extent());
}

// Expects a table that has finished its own initialisation. The empty text passed to the slots
// means "no error", as it does when the table's signal calls them.
void Feature_layer_impl::initialize_native_layer()
{
    if (!engine()) {
        fail(QStringLiteral("FeatureLayer not created"));
        return;
    }
    if (!feature_table_) {
        fail(QStringLiteral("FeatureTable not defined for the FeatureLayer."));
        return;
    }
    const int type = feature_table_->get_impl() ? feature_table_->get_impl()->feature_table_type() : 0;
    if (type == FeatureTableTypeGeodatabaseFeatureTable)
        on_init_feature_table(QString());
    else if (type == FeatureTableTypeGeodatabaseFeatureServiceTable)
        on_init_feature_service_table(QString());
    // Data requests wait while the map animates, then go at this pace.
    if (mr::Feature_source_layer* layer = engine()) {
        layer->redraw_throttle().timer_a.interval = 0.125;
        layer->redraw_throttle().timer_b.interval = 0.25;
    }
}

void Feature_layer_impl::on_map_ready()
{
    if (!feature_table_)
        return;
    // A call for a layer that is already bound does no second binding: it ends at the status check
    // in finish_initialization.
    if (feature_table_->get_impl() && feature_table_->get_impl()->is_initialized())
        initialize_native_layer();
    else
        fail(QStringLiteral("Feature table not set"));
}

void Feature_layer_impl::on_init_feature_table(const QString& error)
{
    finish_initialization(error);
}

void Feature_layer_impl::on_init_feature_service_table(const QString& error)
{
    finish_initialization(error);
}

void Feature_layer_impl::finish_initialization(const QString& error)
{
    // Both the table's signal and a direct call from initialize_native_layer can lead here. The
    // first outcome stands, so the table is not bound twice and a failed layer is not revived by a
    // late signal.
    if (status() == LayerStatusInitialized || status() == LayerStatusErrored)
        return;
    if (!error.isEmpty()) {
        fail(error);
        return;
    }
    if (!bind_feature_table()) {
        fail(QStringLiteral("Feature table is empty"));
        return;
    }
    if (auto* service = feature_table_ ? qobject_cast<Geodatabase_feature_service_table_impl*>(feature_table_->get_impl())
                                       : nullptr)
        bridge_service_table(*service);
    // The status must change before apply_pending: the setters it calls test ready(), and on a
    // layer not yet initialised they would put each value back among the pending ones, where it
    // would then be cleared.
    set_status(LayerStatusInitialized);
    apply_pending();
    emit layer_create_complete();
    // The layer draws without them; the application learns which and why.
    for (const std::string& refusal : engine()->refused_label_classes())
        emit layer_create_error(QString::fromStdString(refusal));
}

// False when the engine layer or the source is missing, or when the engine's initialisation
// throws. finish_initialization reports all three with the same text.
bool Feature_layer_impl::bind_feature_table()
{
    mr::Feature_source_layer* layer = engine();
    const auto source = feature_source_of(feature_table_);
    if (!layer || !source)
        return false;
    // The engine reads the source's layer JSON, which brings its own
    // visibility and transparency: the application's stay.
    const bool visible = layer->visible();
    const float opacity = layer->opacity();
    if (!guarded(
            [&] {
                // Label classes read their text symbols through the factory.
                layer->initialize(source, std::make_shared<mr::Text_symbol_label_class_factory>());
            },
            report_nothing))
        return false;
    layer->set_visible(visible);
    layer->set_opacity(opacity);
    // A refused expression is reported once the layer is ready (see
    // apply_pending); the engine keeps it either way.
    if (!definition_expression_.isEmpty())
        guarded([&] { layer->set_definition_expression(definition_expression_.toStdString()); }, report_nothing);
    return true;
}

void Feature_layer_impl::apply_pending()
{
    // The pending renderer is a guarded pointer: one that the application destroyed before the
    // binding reads null here and is skipped.
    if (pending_renderer_) {
        set_renderer(pending_renderer_);
        pending_renderer_ = nullptr;
    }
    // An invalid colour means that none was set, so the engine's own colour stays.
    if (pending_selection_color_.isValid()) {
        set_selection_color(pending_selection_color_);
        pending_selection_color_ = QColor();
    }
    // The variant tells "never set" (null) from "set to false". A plain bool would switch off
    // labels that the layer's source enables.
    if (!pending_enable_labels_.isNull() && pending_enable_labels_.canConvert<bool>()) {
        set_labels_enabled(pending_enable_labels_.toBool());
        pending_enable_labels_ = QVariant();
    }
    // The binding has already handed this text over silently. The second pass goes through the
    // setter, whose failure reaches layer_create_error.
    if (!definition_expression_.isEmpty())
        set_definition_expression(definition_expression_);
    take_scale_range();
}

void Feature_layer_impl::take_scale_range()
{
    // Only a local geodatabase table with layer info supplies a range here; for other tables the
    // layer's range is not touched.
    auto* table = feature_table_ ? qobject_cast<Geodatabase_feature_table_impl*>(feature_table_->get_impl()) : nullptr;
    if (!table || !table->layer_info())
        return;
    apply_scale_range(table->layer_info()->minScale(), table->layer_info()->maxScale());
}

void Feature_layer_impl::on_feature_table_destroyed()
{
    feature_table_ = nullptr;
}

void Feature_layer_impl::set_definition_expression(const QString& expression)
{
    // Stored before the ready test, so the getter returns it and the binding finds it. From
    // apply_pending the argument is this very member, and assigning a QString to itself is
    // harmless. On a ready layer an empty text goes to the engine too, whereas the binding skips
    // it.
    definition_expression_ = expression;
    if (!ready())
        return;
    // The layer then draws none of its features.
    guarded([&] { engine()->set_definition_expression(expression.toStdString()); },
        [&](const char*) {
            // The text is read from the exception in flight, so it must be built inside this
            // handler and not after the guarded call.
            emit layer_create_error(QStringLiteral("The definition expression \"%1\" cannot be used: %2")
                                        .arg(expression, local_failure_text(std::current_exception())));
        });
}

QList<qint64> Feature_layer_impl::find_features(float x, float y, int tolerance, int max_results)
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return {};
    const Graphics_search search = graphics_search(x, y, tolerance, max_results, primary_screen_ratio());
    QList<qint64> ids;
    // On a failure the ids gathered so far are dropped too: the caller gets the whole answer or an
    // empty list.
    if (!guarded(
            [&] {
                const mr::Hit_query query = mr::Hit_testable::make_hit_circle(
                    float(search.x), float(search.y), 2.0f * static_cast<float>(search.tolerance));
                for (std::int64_t id : layer->hit_test(query, search.max_results))
                    ids.append(id);
            },
            report_nothing))
        return {};
    return ids;
}

bool Feature_layer_impl::labels_enabled() const
{
    // Until the layer is ready this returns the waiting value; with none set, the null variant
    // reads as false.
    if (ready())
        return engine()->labels_enabled();
    return pending_enable_labels_.toBool();
}

void Feature_layer_impl::set_labels_enabled(bool enabled)
{
    if (!ready()) {
        pending_enable_labels_ = enabled;
        return;
    }
    if (engine()->labels_enabled() != enabled)
        engine()->set_labels_enabled(enabled);
}

Renderer* Feature_layer_impl::renderer()
{
    // Once made or set, the same object is returned. If it is destroyed, the guarded pointer reads
    // null and the next call wraps the engine's renderer again, with this layer as parent.
    if (renderer_)
        return renderer_;
    if (!ready())
        return pending_renderer_;
    renderer_ = renderer_from_engine(engine()->renderer(), this);
    return renderer_;
}

void Feature_layer_impl::set_renderer(Renderer* renderer)
{
    if (!renderer)
        return;
    if (!ready()) {
        pending_renderer_ = renderer;
        return;
    }
    // A refused renderer leaves the layer drawing with the one it had, and
    // says why in the layer's error.
    const auto refuse = [this](const QString& why) {
        emit layer_create_error(QStringLiteral("The renderer was refused: ") + why);
    };
    // A renderer with no engine side is refused before the engine sees it, since there would be
    // nothing to hand over.
    if (!renderer->get_impl() || !renderer->get_impl()->engine_renderer()) {
        refuse(QStringLiteral("it has no kind (simple, unique value, class breaks or dictionary)."));
        return;
    }
    // A renderer reading fields the table lacks.
    if (!guarded(
            [&] { engine()->set_renderer(renderer->get_impl()->engine_renderer()); }, local_failure_report(refuse)))
        return;
    // Reached only when the engine took the renderer, so after a refusal renderer() still returns
    // the previous one.
    renderer_ = renderer;
}

quint32 Feature_layer_impl::packed_color(const QColor& color)
{
    // Opaque orange (red 255, green 128, blue 0) packs to 0xFF0080FF: alpha FF on top, then blue
    // 00, green 80 and red FF. QColor's own rgba() has red and blue the other way round.
    return (quint32(color.alpha()) << 24) | (quint32(color.blue()) << 16) | (quint32(color.green()) << 8)
        | quint32(color.red());
}

QColor Feature_layer_impl::selection_color() const
{
    // Before the binding this is the waiting colour, which is an invalid QColor when none was set.
    if (!ready())
        return pending_selection_color_;
    // Undoes packed_color: the default 0xFF00FFFF gives red 255, green 255, blue 0 and alpha 255.
    return QColor(int(selection_word_ & 0xFF), int((selection_word_ >> 8) & 0xFF), int((selection_word_ >> 16) & 0xFF),
        int(selection_word_ >> 24));
}

void Feature_layer_impl::set_selection_color(const QColor& color)
{
    if (!ready()) {
        pending_selection_color_ = color;
        return;
    }
    const quint32 word = packed_color(color);
    // Setting the colour already in use, including the default yellow on a new layer, neither
    // counts as a change nor causes a redraw.
    if (word == selection_word_)
        return;
    selection_word_ = word;
    ++selection_color_changes_;
    mr::Feature_source_layer* layer = engine();
    layer->set_selection_color({ std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()),
        std::uint8_t(color.alpha()) });
    // Invalidated after the colour is set, so the redraw it asks for uses the new one.
    layer->invalidate(layer->symbol_extent());
}

} // namespace VexaRuntimeQt

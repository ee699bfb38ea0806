/*
 * Turns a layer description, fetched from a service url or handed over as JSON, into an
 * initialised graphics layer, and carries the replies of edit requests over to the drawn graphics.
 * internal_init is the spine: description first, then the mode object, the engine layer and the
 * completion signal, while a failure on the way sets the errored status and emits
 * layer_create_error. The shared state is m_layer_info, from which the getters answer, with empty
 * values as long as it is null. Map signals and some setters end in ask_mode, which leaves the
 * querying to the mode object. Edit replies pass read_edit_response first, so the slots parse only
 * replies without a service error.
 */
#include "layers/Terrix_feature_layer_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "core/variant_integers.h"
#include "layers/Base_mode.h"
#include "layers/On_demand_mode.h"
#include "layers/Pending_query_result.h"
#include "layers/Selection_mode.h"

#include "core/Exception.h"
#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "data/AttachmentInfo.h"
#include "features/DataSource.h"
#include "features/DataSourceType.h"
#include "features/DynamicLayerInfo.h"
#include "features/FeatureLayerInfo.h"
#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "features/LayerDataSource.h"
#include "features/LayerSourceType.h"
#include "features/capability_list.h"
#include "geometry/Envelope.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "symbology/Symbol.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QUrl>

#include <limits>

namespace VexaRuntimeQt {

namespace {

// NaN is unequal to everything, itself included, so a test for this value needs std::isnan and not
// ==.
constexpr double no_offset = std::numeric_limits<double>::quiet_NaN();

// The array of a JSON reply, each element as its own JSON text.
QStringList element_texts(const QJsonObject& reply, const char* key)
{
    QStringList texts;
    // An element that is no object becomes the text of an empty object instead of being skipped,
    // so index i of the list still belongs to element i of the array. A missing key gives an empty
    // list.
    for (const QJsonValue& element : reply.value(QLatin1String(key)).toArray())
        texts.append(QString::fromUtf8(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact)));
    return texts;
}

// The results keep the order of the reply, which update_graphics_after_edits needs to pair result
// i with pending edit i.
QList<FeatureEditResult> edit_results(const QJsonObject& reply, const char* key)
{
    QList<FeatureEditResult> results;
    for (const QString& text : element_texts(reply, key)) {
        FeatureEditResult result;
        result.setJson(text);
        results.append(result);
    }
    return results;
}

// Runs in each constructor ahead of the other calls, so the types are registered before the layer
// emits anything; it therefore has to bear being repeated for every new layer.
void register_layer_types()
{
    register_task_type<FeatureEditResult>("VexaRuntimeQt::FeatureEditResult");
    register_task_type<QList<FeatureEditResult>>("QList<VexaRuntimeQt::FeatureEditResult>");
    register_task_type<QVector<QList<FeatureEditResult>>>("QVector<QList<VexaRuntimeQt::FeatureEditResult> >");
    register_task_type<AttachmentInfo>("AttachmentInfo");
    register_task_type<QList<AttachmentInfo>>("QList<VexaRuntimeQt::AttachmentInfo>");
    register_task_type<FeatureSet*>("FeatureSet*");
    register_service_error_type();
}

} // namespace

// m_feature_collection keeps its default of false, which later sends internal_init down the path
// that reads the description from the url.
Terrix_feature_layer_impl::Terrix_feature_layer_impl(const QString& url, const RenderingMode& rendering_mode,
    bool use_advanced_symbology, double max_allowable_offset, QObject* parent)
    : Graphics_layer_impl(false, rendering_mode, parent)
    , m_use_advanced_symbology(use_advanced_symbology)
    , m_max_allowable_offset(max_allowable_offset)
{
    register_layer_types();
    set_layer_type(LayerTypeTerrixFeatureService);
    set_url(url);
}

// The caller's set is held through a QPointer: if the caller deletes it before internal_init runs,
// it reads as null there.
Terrix_feature_layer_impl::Terrix_feature_layer_impl(
    const QString& layer_definition, FeatureSet* feature_collection, QueryMode mode, QObject* parent)
    : Graphics_layer_impl(false, RenderingModeDynamic, parent)
    , m_feature_collection(true)
    , m_max_allowable_offset(no_offset)
    , m_operation_mode(mode)
    , m_feature_set(feature_collection)
{
    register_layer_types();
    set_layer_type(LayerTypeTerrixFeatureService);
    // The result is not looked at here. Empty JSON leaves m_layer_info null, and internal_init
    // then fails the layer with a message.
    init_from_layer_definition(layer_definition);
}

// With neither url nor description yet, the layer can still become either kind: set a url for a
// service layer, or call initialize_from_layer_definition for a collection.
Terrix_feature_layer_impl::Terrix_feature_layer_impl(QObject* parent)
    : Graphics_layer_impl(false, RenderingModeDynamic, parent)
    , m_max_allowable_offset(no_offset)
{
    register_layer_types();
    set_layer_type(LayerTypeTerrixFeatureService);
}

Terrix_feature_layer_impl::~Terrix_feature_layer_impl()
{
    // Running requests end before the members they post to go; what they
    // post is dropped with this object.
    cancel_pending_queries();
    background_work().wait_for_finished();
}

void Terrix_feature_layer_impl::set_max_scale(const double& scale)
{
    Layer_impl::set_max_scale(scale);
}

void Terrix_feature_layer_impl::set_min_scale(const double& scale)
{
    Layer_impl::set_min_scale(scale);
}

bool Terrix_feature_layer_impl::initialize_from_layer_definition(
    const QString& json, const RenderingMode& rendering_mode)
{
    // Set before the description is applied: apply_layer_info reads this flag and leaves
    // m_editable alone for a collection, so the false below survives whatever capabilities the
    // JSON lists.
    m_feature_collection = true;
    m_editable = false;
    // The engine layer of the other drawing kind replaces the one made at
    // construction, while it holds nothing yet.
    if (rendering_mode != this->rendering_mode() && graphic_count() == 0)
        set_rendering_mode(rendering_mode);
    // An empty set stands in for the features, so internal_init finds no graphics to merge and
    // clears the full extent taken from the description.
    m_feature_set = new FeatureSet(this);
    return init_from_layer_definition(json);
}

bool Terrix_feature_layer_impl::init_from_layer_definition(const QString& json)
{
    if (json.isEmpty())
        return false;
    // Empty JSON has already returned by now, so a bad call with no text keeps the former
    // description.
    drop_layer_info();
    m_layer_info = new FeatureLayerInfo(this);
    m_layer_info->setJson(json);
    m_layer_info->setUrl(url());
    return apply_layer_info(true) != nullptr;
}

// Deletes the description only while this layer is its parent; one that was given another parent
// is merely let go. Pointers obtained earlier from layer_info() may dangle after this call.
void Terrix_feature_layer_impl::drop_layer_info()
{
    if (m_layer_info && m_layer_info->parent() == this)
        delete m_layer_info;
    m_layer_info = nullptr;
}

void Terrix_feature_layer_impl::read_layer_info(const QString& url, const QList<QPair<QString, QString>>& extra_items)
{
    // Dropping the old description first means that a failed fetch leaves m_layer_info null rather
    // than a stale description of another address.
    drop_layer_info();
    QUrl address(url);
    for (const auto& item : extra_items)
        add_query_item(address, item.first, item.second);
    if (m_use_advanced_symbology)
        add_query_item(address, QStringLiteral("returnAdvancedSymbols"), QStringLiteral("true"));
    // The fetch waits in a local event loop, where a deferred deletion of
    // this layer may run: afterwards only the guard is touched until it
    // shows the layer is still there.
    const QPointer<Terrix_feature_layer_impl> guard(this);
    const Connect_message message(layer_id(), address, credentials(), 1, QByteArray(), QString());
    auto* manager = new Network_manager;
    manager->initialize();
    const QString reply = QString::fromUtf8(manager->execute_connect_message(message));
    // The manager was given no parent, so the deletion of this layer during the wait does not take
    // it along; it has to be released on every path, hence before the guard is tested.
    manager->deleteLater();
    if (guard.isNull())
        return;
    // A reply that is no JSON object (an HTML page, a cut reply) is an
    // error too, not an empty description of a layer in status 2.
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty())
        return fail(error.message());
    m_layer_info = new FeatureLayerInfo(this);
    m_layer_info->setJson(reply);
    // Stores the plain url, without the query items that were added for this one request.
    m_layer_info->setUrl(url);
}

// Copies what the layer needs from the description into its own members. Returns null without a
// description and for a group layer, which has no features of its own to draw; nothing is copied
// then.
FeatureLayerInfo* Terrix_feature_layer_impl::apply_layer_info(bool set_renderer)
{
    if (!m_layer_info)
        return nullptr;
    if (m_layer_info->type().compare(QLatin1String("Group Layer"), Qt::CaseInsensitive) == 0)
        return nullptr;
    // The application's own scale range wins over the description's: the
    // engine takes it in apply_scale_range.
    if (name().isEmpty())
        set_name(m_layer_info->name());
    // A renderer that is already set stays; the description's serves only as the default.
    if (set_renderer && !has_renderer()) {
        if (Renderer* renderer = m_layer_info->renderer())
            Graphics_layer_impl::set_renderer(renderer);
    }
    // These two are kept as copies: edit_capabilities, edit_info and the stamping of edited
    // graphics read them instead of the description.
    m_edit_fields_info = m_layer_info->editFieldsInfo();
    m_access_control = m_layer_info->ownershipBasedAccessControlForFeatures();
    if (!m_feature_collection) {
        const QString capabilities = m_layer_info->capabilities();
        // The test is for null, not for empty: a null string leaves m_editable as it was, while an
        // empty but non-null one is still evaluated and can change it.
        if (!capabilities.isNull())
            m_editable = lists_capability(capabilities, QLatin1String("Editing"));
    }
    return m_layer_info;
}

// The status changes before the signal goes out, so a directly connected slot already sees the
// errored layer. internal_init also relies on this status to notice that reading the description
// failed.
void Terrix_feature_layer_impl::fail(const QString& message)
{
    set_status(LayerStatusErrored);
    emit layer_create_error(message);
}

void Terrix_feature_layer_impl::init_service_layer_info()
{
    if (m_dynamic_layer_info) {
        // The url is lowered first, so a path ending in "FeatureServer/0" matches as well.
        if (url().toLower().contains(QLatin1String("featureserver")))
            return fail(QStringLiteral("Feature service does not support dynamic layers"));
        // The cast gives null for a missing source and for one of another kind; the raster test is
        // then skipped and the description is requested as usual.
        const auto* source = qobject_cast<LayerDataSource*>(m_dynamic_layer_info->layerSource());
        if (source && source->layerSourceType() == LayerSourceTypeDataLayer && source->dataSource()
            && source->dataSource()->dataSourceType() == DataSourceTypeRaster)
            return fail(QStringLiteral("Raster data source is not valid for feature layers"));
        read_layer_info(url(), { { QStringLiteral("layer"), m_dynamic_layer_info->toJson() } });
    } else {
        read_layer_info(url(), {});
    }
    if (m_layer_info)
        apply_layer_info(true);
}

void Terrix_feature_layer_impl::internal_init()
{
    // An exception from any step of the first lambda ends in the second one, which fails the layer
    // with the text of the error. A return inside the first lambda leaves only that lambda, but
    // nothing follows it, so layer_create_complete is not emitted on those paths.
    guarded(
        [&] {
            restore_engine_layer();
            if (!m_feature_collection) {
                init_service_layer_info();
                // init_service_layer_info returns nothing, so the status is the only sign that an
                // error was already reported; going on would report a second one below.
                if (status() == LayerStatusErrored)
                    return;
            }
            // Reached with null by a collection whose definition was empty, since it skips the
            // fetch above.
            if (!m_layer_info)
                return fail(QStringLiteral("Failed to initialize layer"));
            const Envelope extent(m_layer_info->extent());
            if (!extent.isEmpty()) {
                set_full_extent(extent);
                set_default_spatial_reference(extent.spatialReference());
            }
            create_mode();
            if (m_feature_collection) {
                FeatureSet* set = m_feature_set;
                if (set && !extent.isEmpty()) {
                    const QList<Graphic*> features = set->features();
                    if (features.isEmpty()) {
                        // A collection without features has nothing to zoom to, so the extent of
                        // the description is withdrawn again.
                        set_full_extent(Envelope());
                    } else if (!features.first()->spatialReference().isEmpty()) {
                        // The four corner values stay as they are and only the spatial reference
                        // is exchanged; nothing is projected here.
                        set_full_extent(Envelope(extent.xMin(), extent.yMin(), extent.xMax(), extent.yMax(),
                            features.first()->spatialReference()));
                        set_default_spatial_reference(features.first()->spatialReference());
                    }
                }
                const SpatialReference current = current_spatial_reference();
                // Two references are compared only when both are known: if the set or the layer
                // has none, the collection is accepted as it is.
                if (set && !set->spatialReference().isEmpty() && !current.isEmpty()
                    && set->spatialReference() != current)
                    // A collection drawn in another spatial reference would sit
                    // in the wrong place: the layer fails rather than staying
                    // in its former status.
                    return fail(QStringLiteral("The Feature collection need to be projected."));
                initialize_native_layer();
                // Has to come before the merge, which copies the features: fields filled in
                // afterwards would not reach the drawn copies.
                fill_missing_fields(set);
                // The false asks for copies, because the graphics belong to the caller's set.
                merge_features(set, false);
                // Walks the ids of the drawn graphics, so it can only take effect once the merge
                // has added them.
                apply_visible_attributes();
                // Lets go of the caller's set, whose features the layer now holds as copies.
                m_feature_set = new FeatureSet(this);
                set_status(LayerStatusInitialized);
            } else {
                // A non-empty expression in the description replaces one the application set
                // before initialisation; an empty one leaves the application's in place.
                if (!m_layer_info->definitionExpression().isEmpty())
                    m_definition_expression = m_layer_info->definitionExpression();
                // A service layer counts as initialised before its engine layer is set up. The
                // collection branch sets the status last, as its spatial reference check can still
                // fail the layer.
                set_status(LayerStatusInitialized);
                initialize_native_layer();
            }
            emit layer_create_complete();
            // Directly connected slots of the signal have run by now and may have changed the mode
            // or the status, so both are read afresh. The other modes get their first query
            // through on_map_ready.
            if (m_operation_mode == QueryModeOnDemand && is_initialized())
                ask_mode();
        },
        [this](const char*) { fail(failure_text()); });
}

void Terrix_feature_layer_impl::initialize_native_layer()
{
    configure_engine_layer();
    // This method is a virtual one that can be called before a description was read, hence the
    // test.
    if (m_layer_info)
        apply_scale_range(m_layer_info->minScale(), m_layer_info->maxScale());
    if (Map* owner = map()) {
        // Disconnecting first keeps one connection per signal when the method runs again. Without
        // it, a second run would make each mapReady or extentChanged call its slot twice and ask
        // the mode twice. A layer without a map gets no connections at all.
        disconnect(owner, &Map::mapReady, this, &Terrix_feature_layer_impl::on_map_ready);
        disconnect(owner, &Map::extentChanged, this, &Terrix_feature_layer_impl::on_map_extent_changed);
        connect(owner, &Map::mapReady, this, &Terrix_feature_layer_impl::on_map_ready);
        connect(owner, &Map::extentChanged, this, &Terrix_feature_layer_impl::on_map_extent_changed);
    }
}

// Replaces the mode object, so a pointer obtained earlier from mode() may dangle afterwards. The
// new object is not asked to query; that is left to ask_mode.
void Terrix_feature_layer_impl::create_mode()
{
    switch (m_operation_mode) {
    case QueryModeOnDemand:
        m_mode = std::make_shared<On_demand_mode>(this);
        break;
    case QueryModeSelectionOnly:
        m_mode = std::make_shared<Selection_mode>(this);
        break;
    case QueryModeSnapshot:
        m_mode = std::make_shared<Base_mode>(this);
        break;
    // The mode is stored as a plain int, so other values can arrive here; they keep the former
    // mode object, or none if there was none.
    default:
        break;
    }
}

// Does nothing until create_mode has made a mode object. The flag is raised before the call so
// that the mode finds the query marked as due.
void Terrix_feature_layer_impl::ask_mode()
{
    if (!m_mode)
        return;
    m_mode->set_needs_query(true);
    m_mode->query(true);
}

void Terrix_feature_layer_impl::on_map_ready()
{
    if (is_initialized())
        ask_mode();
}

void Terrix_feature_layer_impl::on_map_extent_changed()
{
    // Only the on-demand mode depends on the visible extent; in the other modes moving the map
    // starts no query from here.
    if (m_operation_mode == QueryModeOnDemand && is_initialized())
        ask_mode();
}

bool Terrix_feature_layer_impl::is_visible_by_attribute(const Graphic* graphic)
{
    const QVariantMap attributes = graphic->attributes();
    // The map is searched key by key because its own lookup is case-sensitive. It may hold both
    // "visible" and "Visible": a single one with the value 0 hides the graphic, while 1 or null
    // does not.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (it.key().compare(QLatin1String("visible"), Qt::CaseInsensitive) != 0 || it.value().isNull())
            continue;
        // Only a value that is a number, or reads as one, hides: a text
        // such as "abc" says nothing about visibility.
        const std::optional<int> value = bounded_int32(it.value());
        if (value && *value == 0)
            return false;
    }
    return true;
}

void Terrix_feature_layer_impl::apply_visible_attributes()
{
    for (const qint64 id : graphic_ids()) {
        // An id without a graphic behind it is passed over.
        if (Graphic* object = graphic(id))
            set_graphic_visible(id, is_visible_by_attribute(object));
    }
}

bool Terrix_feature_layer_impl::is_editable() const
{
    // The collection flag is tested as well, so a collection stays read-only whatever m_editable
    // says.
    return !m_feature_collection && m_editable;
}

void Terrix_feature_layer_impl::set_use_advanced_symbology(bool use)
{
    // The flag is read when the description is fetched, so a change after initialisation would not
    // alter the symbols already received. An errored layer still accepts a new value.
    if (status() == LayerStatusInitialized)
        throw Exception(
            QStringLiteral("TerrixFeatureLayer is already initialized. Cannot set advanced symbology attribute."));
    m_use_advanced_symbology = use;
}

DynamicLayerInfo* Terrix_feature_layer_impl::dynamic_layer_info() const
{
    return m_dynamic_layer_info;
}

void Terrix_feature_layer_impl::set_dynamic_layer_info(DynamicLayerInfo* info)
{
    // Stricter than the advanced symbology setter: an errored layer is refused too. The object is
    // held through a QPointer and not taken over; if it is deleted before initialisation, the
    // layer reads the plain description of its url.
    if (status() != LayerStatusUninitialized)
        throw Exception(QStringLiteral("Cannot set dynamic layer info after layer is initialised"));
    m_dynamic_layer_info = info;
}

void Terrix_feature_layer_impl::set_definition_expression(const QString& expression)
{
    if (expression == m_definition_expression)
        return;
    m_definition_expression = expression;
    // The expression is already stored at this point, so a mode whose query is still due needs no
    // second refresh.
    if (is_initialized() && m_mode && !m_mode->needs_query()) {
        m_mode->set_needs_query(true);
        refresh();
    }
}

void Terrix_feature_layer_impl::set_out_fields(const QStringList& fields)
{
    if (fields.isEmpty()) {
        m_out_fields.clear();
        return;
    }
    QStringList trimmed;
    trimmed.reserve(fields.size() + 1);
    for (const QString& field : fields)
        trimmed.append(field.trimmed());
    // Empty before the description was read: fields set that early get no object id appended.
    const QString object_id = object_id_field();
    // With the object id field "OBJECTID", the list " NAME " becomes "NAME", "OBJECTID", while a
    // list holding "*" stays unchanged. The comparison is case-sensitive, so "objectid" does not
    // count as present.
    if (!object_id.isEmpty() && !trimmed.contains(object_id) && !trimmed.contains(QStringLiteral("*")))
        trimmed.append(object_id);
    m_out_fields = trimmed;
}

TimeExtent* Terrix_feature_layer_impl::time_interval() const
{
    return m_time_interval;
}

void Terrix_feature_layer_impl::set_time_interval(TimeExtent* interval)
{
    m_time_interval = interval;
    // A collection has no service to ask, so for it the interval is only stored.
    if (!m_feature_collection && is_initialized())
        ask_mode();
}

void Terrix_feature_layer_impl::set_operation_mode(int mode)
{
    m_operation_mode = mode;
    create_mode();
}

QString Terrix_feature_layer_impl::object_id_field() const
{
    // Callers take the empty string as "not known yet" and leave out the steps that need the
    // field.
    return m_layer_info ? m_layer_info->objectIdField() : QString();
}

bool Terrix_feature_layer_impl::is_table() const
{
    return m_layer_info && m_layer_info->type() == QLatin1String("Table");
}

bool Terrix_feature_layer_impl::is_time_aware() const
{
    return m_layer_info && m_layer_info->timeInfo();
}

TimeInfo* Terrix_feature_layer_impl::time_info() const
{
    return m_layer_info ? m_layer_info->timeInfo() : nullptr;
}

TimeExtent* Terrix_feature_layer_impl::time_extent() const
{
    TimeInfo* info = time_info();
    // Null has two causes here: no description yet, or a layer without time info.
    return info ? info->timeExtent() : nullptr;
}

QString Terrix_feature_layer_impl::capabilities() const
{
    return m_layer_info ? m_layer_info->capabilities() : QString();
}

QString Terrix_feature_layer_impl::display_field() const
{
    return m_layer_info ? m_layer_info->displayField() : QString();
}

QString Terrix_feature_layer_impl::type_id_field() const
{
    return m_layer_info ? m_layer_info->typeIdField() : QString();
}

GeometryType Terrix_feature_layer_impl::geometry_type() const
{
    return m_layer_info ? m_layer_info->geometryType() : GeometryType(0);
}

QList<Field> Terrix_feature_layer_impl::fields() const
{
    return m_layer_info ? m_layer_info->fields() : QList<Field>();
}

QList<FeatureType> Terrix_feature_layer_impl::types() const
{
    return m_layer_info ? m_layer_info->subTypes() : QList<FeatureType>();
}

QList<FeatureTemplate> Terrix_feature_layer_impl::templates() const
{
    return m_layer_info ? m_layer_info->templates() : QList<FeatureTemplate>();
}

QList<LayerRelationship> Terrix_feature_layer_impl::relationships() const
{
    return m_layer_info ? m_layer_info->relationships() : QList<LayerRelationship>();
}

bool Terrix_feature_layer_impl::has_m() const
{
    return m_layer_info && m_layer_info->hasM();
}

double Terrix_feature_layer_impl::default_z() const
{
    // 0.0 is also the answer without a description; is_default_z_enabled() is false then, so ask
    // it before using this value.
    return m_layer_info ? m_layer_info->defaultZ() : 0.0;
}

bool Terrix_feature_layer_impl::is_default_z_enabled() const
{
    return m_layer_info && m_layer_info->isDefaultZEnabled();
}

bool Terrix_feature_layer_impl::is_allow_geometry_updates() const
{
    return m_layer_info && m_layer_info->allowGeometryUpdates();
}

Graphic* Terrix_feature_layer_impl::create_feature_with_template(
    const FeatureTemplate& feature_template, const Geometry& geometry, QObject* parent) const
{
    QVariantMap attributes = feature_template.prototype();
    // An empty template still yields an attribute map with the object id field, if its name is
    // known, holding a null value: the key exists, but no id is claimed. The caller owns the new
    // graphic through the parent, or directly if that is null.
    if (feature_template.isEmpty()) {
        attributes.clear();
        const QString object_id = object_id_field();
        if (!object_id.isEmpty())
            attributes.insert(object_id, QVariant());
    }
    return new Graphic(geometry, Symbol(), attributes, parent);
}

Graphic* Terrix_feature_layer_impl::create_feature_with_type(
    const FeatureType& type, const Geometry& geometry, QObject* parent) const
{
    const QList<FeatureTemplate> templates = type.templates();
    // Only the first template of the type is used; a type without templates gives null, which the
    // caller has to check.
    if (templates.isEmpty())
        return nullptr;
    return create_feature_with_template(templates.first(), geometry, parent);
}

EditCapabilities Terrix_feature_layer_impl::edit_capabilities(Graphic* graphic) const
{
    EditCapabilities result;
    if (!m_layer_info || m_feature_collection || !m_editable)
        return result;
    result = { true, true, true };
    const QString capabilities = m_layer_info->capabilities();
    const bool create = capabilities.contains(QLatin1String("Create"));
    const bool update = capabilities.contains(QLatin1String("Update"));
    const bool remove = capabilities.contains(QLatin1String("Delete"));
    // A service that lists just "Editing" names none of the three operations and so allows them
    // all, whereas "Create,Editing" allows only creating. Mind the order of the initialiser:
    // remove comes before update.
    if (create || update || remove)
        result = { create, remove, update };
    // From here on rights are only taken away, never granted. Without a graphic, access rules or
    // credentials there is no owner to compare, and the service's general rights stand.
    if (graphic && !m_access_control.isEmpty() && credentials()) {
        const QString user = credentials()->userName();
        const QString owner = graphic->attributeValue(m_edit_fields_info.creatorField()).toString();
        // An empty user name owns nothing; without this test it would match a graphic whose
        // creator attribute is empty too.
        const bool owns = !user.isEmpty() && user == owner;
        if (!m_access_control.isAllowOthersToUpdate() && !owns)
            result.update = false;
        if (!m_access_control.isAllowOthersToDelete() && !owns)
            result.remove = false;
    }
    return result;
}

EditInfo Terrix_feature_layer_impl::edit_info(Graphic* graphic, ActionType action) const
{
    if (m_edit_fields_info.isEmpty() || !graphic)
        return EditInfo();
    // Any action other than an edit is answered from the creator and creation date fields.
    const bool edit = action == ActionTypeEdit;
    const QString user_field = edit ? m_edit_fields_info.editorField() : m_edit_fields_info.creatorField();
    const QString date_field = edit ? m_edit_fields_info.editDateField() : m_edit_fields_info.creationDateField();
    QString user;
    if (!user_field.isEmpty())
        user = graphic->attributeValue(user_field).toString();
    qint64 date = 0;
    if (!date_field.isEmpty()) {
        const QVariant value = graphic->attributeValue(date_field);
        if (value.isValid() && !value.isNull())
            date = value.toDateTime().toMSecsSinceEpoch();
    }
    // 0 serves as "no date", so the result is empty only when the user is missing as well; a user
    // name alone still gives an info with date 0.
    if (user.isEmpty() && date == 0)
        return EditInfo();
    return EditInfo(user, date, action);
}

bool Terrix_feature_layer_impl::read_edit_response(const Connect_message& message, QString& reply,
    void (Terrix_feature_layer_impl::*error_signal)(const ServiceError&))
{
    // One response per connection.
    if (QObject* from = sender())
        disconnect(from, nullptr, this, nullptr);
    reply = QString::fromUtf8(message.response);
    ServiceError error;
    error.fromJson(reply);
    if (error.isEmpty())
        return true;
    // The general signal goes out before the specific one, and the caller returns on false, so no
    // completion signal follows an error.
    emit feature_layer_error(error);
    emit(this->*error_signal)(error);
    return false;
}

void Terrix_feature_layer_impl::on_finished_add_attachment(const Connect_message& message)
{
    QString reply;
    if (!read_edit_response(message, reply, &Terrix_feature_layer_impl::add_attachment_error))
        return;
    FeatureEditResult result;
    // Text that is not a JSON object and a reply without this key both end as an empty object, and
    // the default-constructed result is emitted: the receiver still gets its completion signal.
    const QJsonObject added = QJsonDocument::fromJson(reply.toUtf8()).object().value("addAttachmentResult").toObject();
    if (!added.isEmpty())
        result.setJson(QString::fromUtf8(QJsonDocument(added).toJson(QJsonDocument::Compact)));
    emit add_attachment_complete(result);
}

void Terrix_feature_layer_impl::on_finished_delete_attachments(const Connect_message& message)
{
    QString reply;
    if (!read_edit_response(message, reply, &Terrix_feature_layer_impl::delete_attachments_error))
        return;
    // A reply without the key reports an empty list instead of staying silent.
    emit delete_attachments_complete(
        edit_results(QJsonDocument::fromJson(reply.toUtf8()).object(), "deleteAttachmentResults"));
}

void Terrix_feature_layer_impl::on_finished_query_attachment_infos(const Connect_message& message)
{
    QString reply;
    if (!read_edit_response(message, reply, &Terrix_feature_layer_impl::query_attachment_infos_error))
        return;
    QList<AttachmentInfo> infos;
    for (const QString& text : element_texts(QJsonDocument::fromJson(reply.toUtf8()).object(), "attachmentInfos")) {
        AttachmentInfo info;
        info.setJson(text);
        infos.append(info);
    }
    emit query_attachment_infos_complete(infos);
}

void Terrix_feature_layer_impl::on_finished_apply_edits(const Connect_message& message)
{
    QString reply;
    if (!read_edit_response(message, reply, &Terrix_feature_layer_impl::apply_edits_error))
        return;
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    // The order adds, deletes, updates is a contract: update_graphics_after_edits and the
    // receivers of apply_edits_complete tell the three lists apart by index alone.
    QVector<QList<FeatureEditResult>> results;
    results.append(edit_results(object, "addResults"));
    results.append(edit_results(object, "deleteResults"));
    results.append(edit_results(object, "updateResults"));
    // Comes before the signal, so that its slots already find the edited graphics in the layer.
    update_graphics_after_edits(m_pending_adds, m_pending_deletes, m_pending_updates, results);
    emit apply_edits_complete(results);
}

void Terrix_feature_layer_impl::update_graphics_after_edits(const QList<Graphic*>& pending_adds,
    const QList<Graphic*>& pending_deletes, const QList<Graphic*>& pending_updates,
    const QVector<QList<FeatureEditResult>>& results)
{
    // Indexes 0 to 2 are used below without further checks.
    if (results.size() != 3)
        return;
    guarded(
        [&] {
            const QString user = credentials() ? credentials()->userName() : QString();
            // Taken once, so all graphics of one response carry the same time.
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            const QString object_id = object_id_field();
            // Works on a new instance with the layer as parent and leaves the pending graphic
            // untouched. User and time are written only if the description names edit fields;
            // without credentials the user is an empty string.
            const auto stamped = [&](Graphic* pending, const QString& user_field, const QString& date_field) {
                auto* copy = static_cast<Graphic*>(pending->createInstance(this));
                QVariantMap attributes = copy->attributes();
                if (!m_edit_fields_info.isEmpty()) {
                    if (!user_field.isEmpty())
                        attributes.insert(user_field, user);
                    if (!date_field.isEmpty())
                        attributes.insert(date_field, now);
                }
                copy->setAttributes(attributes);
                return copy;
            };
            // A response may list more results than edits were sent: those have
            // no graphic to update.
            QList<Graphic*> added;
            for (int i = 0; i < results[0].size() && i < pending_adds.size(); ++i) {
                // Failed edits are skipped by index, not removed, so the later results keep
                // matching their graphics.
                if (!results[0][i].success() || !pending_adds[i])
                    continue;
                Graphic* copy = stamped(
                    pending_adds[i], m_edit_fields_info.creatorField(), m_edit_fields_info.creationDateField());
                // Puts the id from the service into the copy; later deletes and selections look
                // graphics up by it.
                if (!object_id.isEmpty())
                    copy->setAttributeValue(object_id, results[0][i].objectId());
                added.append(copy);
            }
            add_features(added);
            // Unlike adds and updates, deletes are not paired by index: the ids come from the
            // results, and the pending list only tells whether deletes were sent at all.
            if (!pending_deletes.isEmpty()) {
                QList<qint64> removed;
                for (const FeatureEditResult& result : results[1])
                    if (result.success())
                        removed.append(result.objectId());
                remove_features_by_object_ids(removed);
            }
            if (!pending_updates.isEmpty()) {
                QList<Graphic*> updated;
                // Results and graphics are paired by index again, this time stamped with the
                // editor fields; the creator fields keep their values.
                for (int i = 0; i < results[2].size() && i < pending_updates.size(); ++i) {
                    if (results[2][i].success() && pending_updates[i])
                        updated.append(stamped(
                            pending_updates[i], m_edit_fields_info.editorField(), m_edit_fields_info.editDateField()));
                }
                replace_drawn_features(updated);
            }
        },
        [this](const char*) {
            // A failure while changing the graphics is reported like a service error: on the
            // general signal first, then on the one for edits.
            const QString text = failure_text();
            const ServiceError error(0, text, text);
            emit feature_layer_error(error);
            emit apply_edits_error(error);
        });
}

} // namespace VexaRuntimeQt

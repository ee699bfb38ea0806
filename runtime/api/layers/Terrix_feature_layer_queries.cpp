// The query road of the service feature layer: queries complete with the
// layer's settings, run on the thread pool, and their results applied to
// the graphics on the layer's thread.

#include "layers/Terrix_feature_layer_impl.h"

#include "core/variant_integers.h"
#include "layers/Base_mode.h"
#include "layers/Pending_query_result.h"
#include "layers/feature_query_where.h"

#include "features/FeatureLayerInfo.h"
#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "features/QueryRelatedRecordsParameters.h"
#include "geometry/Envelope.h"
#include "network/UserCredentials.h"
#include "query/QueryTask.h"
#include "query/RelatedRecordSet.h"
#include "vocabulary/process_locks.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QSet>
#include <QtConcurrent>

#include <cmath>

namespace VexaRuntimeQt {

namespace {

ServiceError collection_error()
{
    return ServiceError(-1, QStringLiteral("Feature Collections do not support querying."), QStringLiteral(""));
}

// Copies for the layer: the reported set keeps its own graphics, which its
// receiver may delete with it.
QList<Graphic*> cloned(const QList<Graphic*>& features)
{
    QList<Graphic*> copies;
    copies.reserve(features.size());
    for (const Graphic* feature : features)
        if (feature)
            copies.append(static_cast<Graphic*>(feature->createInstance(nullptr)));
    return copies;
}

// Deletes the graphics no layer took.
void drop_untaken(const QList<Graphic*>& graphics, const QList<qint64>& ids)
{
    for (int i = 0; i < graphics.size(); ++i)
        if (ids.value(i, -1) == -1)
            delete graphics[i];
}

} // namespace

Query Terrix_feature_layer_impl::build_query(const Query& query) const
{
    Query built(query);
    const QString where = feature_query_where(m_definition_expression, query.where());
    if (!where.isEmpty())
        built.setWhere(where);
    if (m_out_fields.isEmpty()) {
        if (query.outFields().isEmpty())
            built.setOutFields({ QStringLiteral("*") });
    } else {
        built.setOutFields(m_out_fields);
    }
    const SpatialReference reference = current_spatial_reference();
    if (!reference.isEmpty())
        built.setOutSpatialReference(reference);
    if (m_dynamic_layer_info)
        built.setDynamicLayerInfo(m_dynamic_layer_info);
    if (m_layer_info && m_layer_info->timeInfo() && m_time_interval)
        built.setTimeExtent(m_time_interval);
    if ((m_feature_collection || !m_editable) && !std::isnan(m_max_allowable_offset))
        built.setMaxAllowableOffset(m_max_allowable_offset);
    return built;
}

void Terrix_feature_layer_impl::query_features(const Query& query)
{
    Feature_set_params params;
    params.kind = Feature_set_params::Query;
    params.add = true;
    params.replace = true;
    submit_query(build_query(query), params, false);
}

void Terrix_feature_layer_impl::select_features(const Query& query, const SelectionMethod& method)
{
    Feature_set_params params;
    params.kind = Feature_set_params::Select;
    params.is_selection = true;
    params.replace = true;
    params.selection_method = method;
    submit_query(build_query(query), params, false);
}

void Terrix_feature_layer_impl::submit_mode_query(const Envelope& extent)
{
    Query query;
    query.setGeometry(extent);
    submit_query(build_query(query), Feature_set_params(), true);
}

void Terrix_feature_layer_impl::report_collection_error(bool selection)
{
    const ServiceError error = collection_error();
    emit feature_layer_error(error);
    if (selection)
        emit select_features_error(error);
    else
        emit query_features_error(error);
}

void Terrix_feature_layer_impl::submit_query(const Query& query, const Feature_set_params& params, bool register_token)
{
    if (m_feature_collection)
        return report_collection_error(params.is_selection);
    auto token = std::make_shared<std::atomic<int>>(0);
    if (register_token) {
        const QMutexLocker lock(&feature_layer_request_lock());
        m_pending_queries.append(token);
    }
    background_work().add_future(QtConcurrent::run(QThreadPool::globalInstance(),
        [this, query, params, token]() { on_submit_query_remote_inner(query, params, token); }));
}

void Terrix_feature_layer_impl::cancel_pending_queries()
{
    const QMutexLocker lock(&feature_layer_request_lock());
    for (const Request_token& token : qAsConst(m_pending_queries))
        token->store(1);
    m_pending_queries.clear();
}

void Terrix_feature_layer_impl::on_submit_query_remote_inner(
    Query query, Feature_set_params params, Request_token token)
{
    if (token->load() != 0)
        return;
    auto result = std::make_shared<Pending_query_result>(params, token);
    {
        // Url and credentials are fixed once the layer queries.
        QueryTask task(url(), credentials(), nullptr);
        ServiceError& error = result->error;
        connect(
            &task, &QueryTask::queryTaskError, &task, [&error](const ServiceError& failure) { error = failure; },
            Qt::DirectConnection);
        result->set = task.execute(query);
    }
    if (!result->set && result->error.isEmpty())
        result->error = ServiceError(-1, QStringLiteral("The service did not return a JSON object."), QString());
    if (token->load() != 0)
        return;
    if (result->set)
        result->set->moveToThread(thread());
    // Posted to the layer's own thread: its graphics and selection change
    // there only. Destroyed with the layer, the call is dropped and the
    // holder deletes the set.
    QMetaObject::invokeMethod(
        this, [this, result]() { apply_result(result); }, Qt::QueuedConnection);
}

void Terrix_feature_layer_impl::apply_result(const std::shared_ptr<Pending_query_result>& result)
{
    // A newer mode request came after this one was sent.
    if (result->token->load() != 0)
        return;
    Feature_set_params& params = result->params;
    emit layer_progress(100);
    if (!result->error.isEmpty()) {
        // Graphics and selection stay as they were.
        emit feature_layer_error(result->error);
        if (params.kind == Feature_set_params::Select)
            emit select_features_error(result->error);
        else if (params.kind == Feature_set_params::Query)
            emit query_features_error(result->error);
        return;
    }
    FeatureSet* set = result->set;
    fill_missing_fields(set);
    if (!params.skip_apply) {
        if (params.is_selection)
            apply_selection(set, params.selection_method);
        else if (params.replace)
            replace_drawn_features(cloned(set->features()));
        else if (params.add)
            add_features(cloned(set->features()));
        else
            merge_features(set, true);
    }
    params.completed = true;
    if (params.kind == Feature_set_params::Select)
        emit select_features_complete(result->take());
    else if (params.kind == Feature_set_params::Query)
        emit query_features_complete(result->take());
}

void Terrix_feature_layer_impl::fill_missing_fields(FeatureSet* set) const
{
    if (set && set->fields().isEmpty() && m_layer_info && !m_layer_info->fields().isEmpty())
        set->setFields(m_layer_info->fields());
}

qint64 Terrix_feature_layer_impl::object_id_of(const Feature* feature) const
{
    const QVariant value = feature->attributeValue(object_id_field());
    if (!value.isValid() || value.isNull())
        return -1;
    const std::optional<qint64> id = bounded_int64(value);
    return id && *id >= 0 ? *id : -1;
}

QHash<qint64, qint64> Terrix_feature_layer_impl::object_id_map()
{
    QHash<qint64, qint64> map;
    if (graphic_count() == 0 || object_id_field().isEmpty())
        return map;
    const QList<qint64> ids = graphic_ids();
    map.reserve(ids.size());
    for (const qint64 id : ids) {
        const Graphic* drawn = graphic(id);
        const qint64 object_id = drawn ? object_id_of(drawn) : -1;
        if (object_id >= 0)
            map.insert(object_id, id);
    }
    return map;
}

qint64 Terrix_feature_layer_impl::add_selected_graphic(Graphic* graphic)
{
    if (!graphic || !graphic->engine_graphic())
        return -1;
    graphic->setSelected(true);
    return add_graphic(graphic);
}

void Terrix_feature_layer_impl::apply_selection(FeatureSet* set, int method)
{
    if (method == SelectionMethodNew) {
        clear_selection();
        if (m_operation_mode == QueryModeSelectionOnly)
            remove_all_graphics();
    }
    const QHash<qint64, qint64> map = object_id_map();
    const QList<Graphic*> features = set ? set->features() : QList<Graphic*>();
    for (const Graphic* feature : features) {
        if (!feature)
            continue;
        const qint64 object_id = object_id_of(feature);
        const auto drawn = object_id >= 0 ? map.constFind(object_id) : map.constEnd();
        switch (method) {
        case SelectionMethodAdd:
        case SelectionMethodNew: {
            if (drawn != map.constEnd())
                remove_graphic(drawn.value(), true);
            auto* copy = static_cast<Graphic*>(feature->createInstance(nullptr));
            if (add_selected_graphic(copy) == -1)
                delete copy;
            break;
        }
        case SelectionMethodSubtract:
            if (drawn == map.constEnd())
                break;
            if (m_operation_mode == QueryModeSelectionOnly)
                remove_graphic(drawn.value(), true);
            else
                unselect_graphic(drawn.value());
            break;
        default:
            break;
        }
    }
}

void Terrix_feature_layer_impl::replace_drawn_features(const QList<Graphic*>& features)
{
    QList<Graphic*> collected;
    if (graphic_count() > 0 && !object_id_field().isEmpty()) {
        const QHash<qint64, qint64> map = object_id_map();
        QList<qint64> removed;
        for (Graphic* feature : features) {
            const qint64 object_id = object_id_of(feature);
            const auto drawn = object_id >= 0 ? map.constFind(object_id) : map.constEnd();
            if (drawn == map.constEnd()) {
                delete feature;
                continue;
            }
            removed.append(drawn.value());
            collected.append(feature);
        }
        remove_graphics(removed);
    } else {
        qDeleteAll(features);
    }
    drop_untaken(collected, add_graphics(collected));
}

void Terrix_feature_layer_impl::add_features(const QList<Graphic*>& features)
{
    QList<Graphic*> collected;
    if (graphic_count() > 0 && !object_id_field().isEmpty()) {
        const QHash<qint64, qint64> map = object_id_map();
        QList<qint64> removed;
        for (Graphic* feature : features) {
            const qint64 object_id = object_id_of(feature);
            if (object_id < 0) {
                delete feature;
                continue;
            }
            const auto drawn = map.constFind(object_id);
            if (drawn != map.constEnd())
                removed.append(drawn.value());
            collected.append(feature);
        }
        remove_graphics(removed);
    } else {
        collected = features;
    }
    drop_untaken(collected, add_graphics(collected));
}

void Terrix_feature_layer_impl::remove_features_by_object_ids(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    const QHash<qint64, qint64> map = object_id_map();
    QList<qint64> removed;
    for (const qint64 id : ids) {
        const auto drawn = map.constFind(id);
        if (drawn != map.constEnd())
            removed.append(drawn.value());
    }
    remove_graphics(removed);
}

void Terrix_feature_layer_impl::merge_features(FeatureSet* set, bool take)
{
    QSet<qint64> selected;
    if (!object_id_field().isEmpty()) {
        for (const qint64 id : selected_ids()) {
            const Graphic* drawn = graphic(id);
            const qint64 object_id = drawn ? object_id_of(drawn) : -1;
            if (object_id >= 0)
                selected.insert(object_id);
        }
    }
    const QList<qint64> old = graphic_ids();
    const QList<Graphic*> features = set ? set->features() : QList<Graphic*>();
    QList<Graphic*> added;
    added.reserve(features.size());
    for (Graphic* feature : features)
        if (feature)
            added.append(take ? feature : static_cast<Graphic*>(feature->createInstance(nullptr)));
    // One batch in the set's order: the set lets go of its graphics front
    // first, which costs Qt nothing per graphic (out of order, each one
    // searches the set's children).
    const QList<qint64> ids = add_graphics(added);
    QList<qint64> reselected;
    for (int i = 0; i < added.size(); ++i) {
        if (ids[i] == -1) {
            // A graphic a set gave that no layer took stays with its set.
            if (!take)
                delete added[i];
        } else if (!selected.isEmpty() && selected.contains(object_id_of(added[i]))) {
            reselected.append(ids[i]);
        }
    }
    select_graphics(reselected, false);
    if (!m_feature_collection)
        remove_graphics(old);
}

QList<Graphic*> Terrix_feature_layer_impl::selected_features()
{
    QList<Graphic*> selected;
    if (graphic_count() == 0)
        return selected;
    for (const qint64 id : selected_ids())
        if (Graphic* found = graphic(id))
            selected.append(found);
    return selected;
}

bool Terrix_feature_layer_impl::refresh()
{
    const bool visible = is_visible();
    if (visible && m_operation_mode == QueryModeSnapshot && m_mode && m_mode->started()) {
        m_mode->set_needs_query(true);
        return m_mode->refresh_check();
    }
    return visible;
}

bool Terrix_feature_layer_impl::requery()
{
    if (m_feature_collection || !is_initialized() || !m_mode)
        return false;
    m_mode->set_needs_query(true);
    m_mode->query(true);
    return true;
}

void Terrix_feature_layer_impl::query_related_records(
    const QList<qint64>& object_ids, int relationship_id, const QStringList& out_fields, bool return_geometry)
{
    if (m_feature_collection) {
        const ServiceError error = collection_error();
        emit feature_layer_error(error);
        emit query_related_records_error(error);
        return;
    }
    QueryRelatedRecordsParameters parameters;
    parameters.setObjectIds(object_ids);
    parameters.setRelationshipId(relationship_id);
    parameters.setOutFields(out_fields);
    parameters.setReturnGeometry(return_geometry);
    // The task outlives the layer when the layer goes first: it fetches with
    // its own copy of the credentials, which it deletes after its fetch.
    UserCredentials* own = credentials() ? credentials()->createInstance() : nullptr;
    auto* task = new QueryTask(url(), own, nullptr);
    if (own)
        own->setParent(task);
    connect(task, &QueryTask::relationshipQueryTaskComplete, this,
        &Terrix_feature_layer_impl::on_relationship_query_task_complete);
    connect(task, &QueryTask::relationshipQueryTaskComplete, task, &QObject::deleteLater);
    // A failure reaches the layer's listeners too, and the task goes.
    connect(task, &QueryTask::relationshipQueryTaskError, this, [this](const ServiceError& error) {
        emit feature_layer_error(error);
        emit query_related_records_error(error);
    });
    connect(task, &QueryTask::relationshipQueryTaskError, task, &QObject::deleteLater);
    task->executeRelationshipQuery(parameters);
}

void Terrix_feature_layer_impl::on_relationship_query_task_complete(RelatedRecordSet* related_record_set)
{
    emit query_related_records_complete(related_record_set);
}

} // namespace VexaRuntimeQt

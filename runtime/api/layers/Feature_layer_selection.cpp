// The feature layer's selection and hidden features, kept by the engine
// layer under its own lock; every change of the selection is announced.

#include "layers/Feature_layer_impl.h"

#include "core/guarded_call.h"
#include "data/FeatureQueryIterator.h"
#include "data/FeatureTable.h"
#include "features/Feature.h"
#include "features/Query.h"
#include "layers/QueryMode.h"

#include "map_renderer/features/Feature_source_layer.h"

#include <QtConcurrent>

#include <algorithm>
#include <exception>

namespace VexaRuntimeQt {

namespace mr = Vexa_runtimecore::Map_renderer;

namespace {

// qint64 and std::int64_t can be different types of the same width (long long and long), so the
// ids are copied one by one into the engine's type.
std::vector<std::int64_t> id_vector(const QList<qint64>& ids)
{
    return std::vector<std::int64_t>(ids.begin(), ids.end());
}

// The ids of the iterator's remaining features, leaving it rewound.
QList<qint64> drained_ids(FeatureQueryIterator* iterator)
{
    // Reading starts where the iterator stands, so features the caller has already stepped over
    // are not included. Null features are skipped.
    QList<qint64> ids;
    while (iterator->hasNext()) {
        if (Feature* feature = iterator->next())
            ids.append(feature->uniqueId());
    }
    iterator->toFront();
    return ids;
}

} // namespace

std::vector<std::int64_t> Feature_layer_impl::selected_ids_copy() const
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return {};
    // Held in a local so that begin() and end() below belong to the same set.
    const std::unordered_set<std::int64_t> selected = layer->selected_ids();
    std::vector<std::int64_t> ids(selected.begin(), selected.end());
    // The engine keeps a set: ascending ids give the caller a stable order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<qint64> Feature_layer_impl::selected_ids() const
{
    const std::vector<std::int64_t> ids = selected_ids_copy();
    return QList<qint64>(ids.begin(), ids.end());
}

QList<Feature*> Feature_layer_impl::selected_features() const
{
    if (!feature_table_)
        return {};
    QList<Feature*> features;
    for (qint64 id : selected_ids()) {
        // An id for which the table returns no feature is left out, so this list can be shorter
        // than selected_ids().
        if (Feature* feature = feature_table_->feature(id))
            features.append(feature);
    }
    return features;
}

bool Feature_layer_impl::is_feature_selected(qint64 id) const
{
    mr::Feature_source_layer* layer = engine();
    return layer && layer->selected_ids().count(id) != 0;
}

void Feature_layer_impl::select_feature(qint64 id)
{
    select_features({ id }, true);
}

// With keep_existing false the ids replace the selection, so an empty list clears it. The signal
// follows each call the engine accepts, even if the ids were selected already; without an engine
// layer or after a failure there is none.
void Feature_layer_impl::select_features(const QList<qint64>& ids, bool keep_existing)
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return;
    if (!guarded([&] { layer->select_features(id_vector(ids), keep_existing); }, report_nothing))
        return;
    emit selected_features_changed();
}

void Feature_layer_impl::select_features_from_iterator(FeatureQueryIterator* iterator)
{
    if (!iterator)
        return;
    // An iterator with nothing left gives an empty list and so clears the selection, while a null
    // iterator leaves it alone.
    select_features(drained_ids(iterator), false);
}

void Feature_layer_impl::select_features_by_query(const Query& query, int method)
{
    QPointer<FeatureTable> table = feature_table_;
    // The task outlives this call, so it takes its own copy of the query and a guarded pointer to
    // the table. Registering the future lets the destructor wait for it. The selection signal is
    // emitted on the worker thread, so slots of objects living in other threads are queued under
    // Qt's default connection type.
    background_work().add_future(QtConcurrent::run([this, table, query, method] {
        if (!table)
            return;
        const QList<qint64> ids = table->queryIdsNow(query);
        switch (method) {
        case SelectionMethodAdd:
            // Adding nothing would change nothing, so the call and its signal are skipped; the
            // subtract case does the same.
            if (!ids.isEmpty())
                select_features(ids, true);
            break;
        case SelectionMethodNew:
            // No match clears the selection: a new selection holds exactly
            // what the query found.
            select_features(ids, false);
            break;
        case SelectionMethodSubtract:
            if (!ids.isEmpty())
                unselect_features(ids);
            break;
        // An unknown method runs the query but changes no selection and emits no signal.
        default:
            break;
        }
    }));
}

void Feature_layer_impl::unselect_feature(qint64 id)
{
    unselect_features(QList<qint64> { id });
}

void Feature_layer_impl::unselect_features(const QList<qint64>& ids)
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return;
    if (!guarded([&] { layer->unselect_features(id_vector(ids)); }, report_nothing))
        return;
    emit selected_features_changed();
}

QList<qint64> Feature_layer_impl::unselect_features(FeatureQueryIterator* iterator)
{
    if (!iterator)
        return {};
    const QList<qint64> ids = drained_ids(iterator);
    unselect_features(ids);
    // These are the ids read from the iterator, whether or not they were selected or the engine
    // accepted the call.
    return ids;
}

bool Feature_layer_impl::is_feature_visible(qint64 id) const
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return false;
    // Only membership in the hidden set is tested, so an id the table does not know counts as
    // visible. A layer without an engine shows none.
    return guarded([&] { return layer->hidden_ids().count(id) == 0; }, report_nothing);
}

void Feature_layer_impl::set_feature_visible(qint64 id, bool visible)
{
    set_features_visible({ id }, visible);
}

void Feature_layer_impl::set_features_visible(const QList<qint64>& ids, bool visible)
{
    mr::Feature_source_layer* layer = engine();
    if (!layer)
        return;
    for (qint64 id : ids) {
        // That id stays as it was; the others go on.
        guarded([&] { layer->set_feature_hidden(id, !visible); }, report_nothing);
    }
}

} // namespace VexaRuntimeQt

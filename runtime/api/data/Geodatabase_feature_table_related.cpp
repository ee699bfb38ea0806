// Related records of a geodatabase table: a relationship of its layer
// definition followed through the geodatabase's relationship class to the
// rows of the related table, grouped by the source feature.

#include "data/Geodatabase_feature_table_impl.h"

#include "core/guarded_call.h"
#include "data/FeatureResult.h"
#include "data/Feature_result_impl.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_table_iterator_impl.h"
#include "data/local_query.h"
#include "features/QueryRelatedRecordsParameters.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "map_renderer/features/Data_source.h"

#include <QtConcurrent>

#include <map>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;

// Returns at once and does the work on a pool thread. The lambda takes its own copy of the
// parameters, so the caller's object may go away, and the outcome arrives only through signals.
void Geodatabase_feature_table_impl::query_related(const QueryRelatedRecordsParameters& parameters)
{
    futures_.add_future(QtConcurrent::run([this, parameters] { run_related_query(parameters); }));
}

// Each early return reports its error and then still emits query_related_complete with an empty
// map, so a listener waiting for completion hears of a refused query too.
void Geodatabase_feature_table_impl::run_related_query(const QueryRelatedRecordsParameters& parameters)
{
    const auto fail = [this](const QString& error) {
        emit query_error(error);
        emit query_related_error(error);
    };
    QMap<qint64, FeatureResult*> results;
    const auto source = data_source();
    if (!source || !source->table()) {
        fail(QStringLiteral("Feature table not initialized."));
        emit query_related_complete(results);
        return;
    }
    // The local variable hides the method of the same name from its own declaration on, hence the
    // explicit this.
    const Relationship relationship = this->relationship(parameters.relationshipId());
    // The lookup's answer counts only if it carries the id asked for. A negative id is refused
    // even when both agree, as with -1 and -1.
    if (relationship.relationshipId() != parameters.relationshipId() || parameters.relationshipId() < 0) {
        fail(QStringLiteral("Relationship ID does not exist."));
        emit query_related_complete(results);
        return;
    }
    guarded(
        [&] {
            gdb::Query_filter filter;
            if (!parameters.definitionExpression().isEmpty())
                filter.set_where_clause(parameters.definitionExpression().toStdString());
            const QList<qint64> object_ids = parameters.objectIds();
            const std::vector<std::int64_t> ids(object_ids.begin(), object_ids.end());

            // The geodatabase names the relationship class that stands for the
            // layer definition's relationship id; without one nothing relates.
            gdb::Table& table = *source->table();
            const std::map<std::int64_t, std::string>& classes = table.load_service_info();
            const auto named = classes.find(std::int64_t(parameters.relationshipId()));
            GeodatabaseFeatureTable* related = relationship.relatedTable();
            // With no class under this id, or no object ids asked for, the query ends with an
            // empty map and no error.
            if (named != classes.end() && !ids.empty()) {
                const std::shared_ptr<gdb::Relationship_class> relationship_class
                    = gdb::open_relationship_class(source->database(), named->second);
                gdb::Row_cursor cursor = relationship_class->query_related_rows(
                    source->table_name(), ids, filter.where_clause.empty() ? nullptr : &filter);
                // The requesting row's id comes as "<table>.<object id>", the
                // related row's under the related table's object-id field.
                const std::string source_column = source->table_name() + "." + source->oid_field();
                // The source table may stand at either end of the class, and the related ids are
                // read from the opposite end: a source that is the origin needs the destination's
                // object id field. Both names pass through quote_identifier so that they are
                // compared in the same form.
                const bool from_origin = gdb::quote_identifier(source->table_name())
                    == gdb::quote_identifier(relationship_class->definition().origin_class_name());
                const std::string related_column = from_origin ? relationship_class->destination_object_id_field()
                                                               : relationship_class->origin_object_id_field();
                // Rows (1, 10), (2, 20), (1, 11) become 1 with {10, 11} and 2 with {20}. A source
                // feature without related rows gets no entry.
                std::map<qint64, QList<qint64>> grouped;
                while (cursor && cursor->next_row()) {
                    const gdb::Bound_row_value& from = cursor->bound_value(source_column);
                    const gdb::Bound_row_value& to = cursor->bound_value(related_column);
                    // A row lacking either id cannot be grouped and is passed over.
                    if (!from.is_null() && !to.is_null())
                        grouped[from.get_int64()].append(to.get_int64());
                }
                // Without a related table object there is nothing to read the features from, so
                // the map stays empty and completion is still signalled.
                for (const auto& [source_id, related_ids] : grouped) {
                    if (!related)
                        break;
                    // Only ids are handed over here; the iterator reads the features by id when
                    // they are asked for.
                    auto* iterator
                        = new Geodatabase_feature_table_iterator_impl(related, related_ids, related->fields(), nullptr);
                    iterator->set_out_spatial_reference(parameters.outSpatialReference());
                    auto* impl
                        = new Feature_result_impl(new GeodatabaseFeatureTableIterator(iterator, nullptr), nullptr);
                    impl->set_fields(related->fields());
                    impl->set_display_field_name(related->displayField());
                    impl->set_object_id_field_name(related->objectIdField());
                    auto* result = new FeatureResult(impl, nullptr);
                    // The result was made on the pool thread and belongs to it until moved to this
                    // object's thread. Qt allows the move only from the thread that holds the
                    // object, and only for an object without a parent, so it has to happen here
                    // and with a null parent.
                    result->moveToThread(thread());
                    results.insert(source_id, result);
                }
            }
        },
        local_failure_report(fail));
    // Sent after a failure as well, following the error signals; results inserted before the
    // failure are still in the map.
    emit query_related_complete(results);
}

} // namespace VexaRuntimeQt

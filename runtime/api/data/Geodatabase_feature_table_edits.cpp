// The editing side of the geodatabase table: adding, updating and deleting
// rows in one engine transaction per call, the changes since the last
// synchronisation, and the edit permissions and tracking of a feature.

#include "data/Geodatabase_feature_table_impl.h"

#include "core/guarded_call.h"
#include "core/variant_integers.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/local_query.h"
#include "features/Feature.h"
#include "features/FeatureLayerInfo.h"
#include "features/Feature_impl.h"
#include "geometry/Geometry_impl.h"
#include "geometry/geometry_from_engine.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/tables/Change_cursor.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Transaction.h"

#include <algorithm>
#include <unordered_set>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;
namespace mr = Vexa_runtimecore::Map_renderer;

namespace {

// Null when the public geometry has no implementation or the implementation holds no engine
// geometry, so a caller must test the result before it calls clone() on it.
std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> engine_geometry(const Geometry& geometry)
{
    return geometry.get_impl() ? geometry.get_impl()->get_geometry() : nullptr;
}

// Which of the ids name stored rows, in one query.
std::unordered_set<std::int64_t> stored_ids(mr::Feature_cache::Data_source& source, const QList<qint64>& ids)
{
    std::unordered_set<std::int64_t> found;
    // Without ids there is nothing to look up, so no query is run.
    if (ids.isEmpty())
        return found;
    gdb::Query_filter filter;
    filter.set_where_clause(source.ids_where_clause(std::vector<std::int64_t>(ids.begin(), ids.end())));
    // The id column is enough, since the rows are only tested for being there. An id without a row
    // is simply absent from the set, and an id asked for twice is held once.
    filter.set_subfields(gdb::quote_identifier(source.oid_field()));
    gdb::Row_cursor cursor = source.query(filter);
    while (cursor && cursor->next_row())
        found.insert(cursor->get_object_id());
    return found;
}

// The table's fields with their names as the features' attribute keys,
// converted once a call rather than once a feature.
struct Named_field
{
    // Borrowed from the table definition: a Named_field must not outlive the definition it was
    // made from.
    const gdb::Field_definition* field;
    QString name;
};

std::vector<Named_field> named_fields(const gdb::Table_definition& definition)
{
    std::vector<Named_field> named;
    named.reserve(definition.fields().size());
    for (const gdb::Field_definition& field : definition.fields())
        named.push_back({ &field, QString::fromStdString(field.name()) });
    return named;
}

// Both the number of rows in the buffer of add_features() and the step of its loop: 150 features
// are handled as 64, 64 and 22.
constexpr int add_batch_size = 64;

// A new feature's row, read from its engine graphic as Feature::geometry()
// and Feature::attributes() would give it, without the public geometry and
// attribute map those make: the shape when the feature has one that is not
// empty, and each field's attribute that converts to a value not null.
void add_feature_values(const Feature_impl& feature, const std::string& shape,
    const std::vector<const gdb::Field_definition*>& fields, gdb::Row_values& row)
{
    const std::shared_ptr<mr::Graphic_2D>& graphic = feature.engine_graphic();
    // A feature without an engine graphic adds nothing, which leaves the row with the defaults it
    // was given.
    if (!graphic)
        return;
    const std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry = graphic->geometry();
    // The pointer is tested before it is used for the other checks. The row gets a clone, so a
    // later change to the feature's shape cannot reach the values waiting to be written.
    if (geometry && !shape.empty() && has_public_geometry_type(*geometry) && !geometry->is_empty())
        row[shape] = gdb::Row_value(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(geometry->clone()));
    const mr::Attribute_map& attributes = graphic->attribute_map();
    if (attributes.empty())
        return;
    for (const gdb::Field_definition* field : fields) {
        const auto found = attributes.find(field->name());
        if (found == attributes.end())
            continue;
        const std::optional<gdb::Row_value> value
            = variant_to_engine_value(field->type(), Feature_impl::to_variant(found->second));
        // A null or unconvertible value is passed over instead of overwriting the row's default:
        // with a default of 5, a feature that carries null in that field is stored with 5.
        if (value && !value->is_null())
            row[field->name()] = *value;
    }
}

} // namespace

// Stores all the features in one transaction and returns one id per feature, in the order given. A
// feature that was skipped has -1, and after a failure every entry is -1. An empty list comes back
// when there are no features or no table. After the commit the table takes ownership of the stored
// features through owned_features_.
QList<qint64> Geodatabase_feature_table_impl::add_features(const QList<Feature*>& features)
{
    const auto source = data_source();
    if (features.isEmpty() || !source || !source->table())
        return {};
    // This list of -1 is never written to again: it is the answer when there is no cache or when
    // the transaction fails.
    QList<qint64> ids;
    for (int i = 0; i < features.size(); ++i)
        ids.append(-1);
    const auto cache = source->cache();
    if (!cache)
        return ids;
    const gdb::Table_definition& definition = source->table()->definition();
    const std::string shape = definition.field_name_of_type(gdb::Value_type::geometry);
    std::vector<const gdb::Field_definition*> fields;
    fields.reserve(definition.fields().size());
    for (const gdb::Field_definition& field : definition.fields())
        fields.push_back(&field);
    // The starting content of each new row. Fields without a default, or with a null one, are left
    // out, so a row can stay empty in a table that has no defaults.
    gdb::Row_values defaults;
    for (const gdb::Field_definition& field : definition.fields()) {
        if (field.has_default_value() && !field.default_value().is_null())
            defaults[field.name()] = field.default_value();
    }
    // The new ids go into a copy, so that ids still holds nothing but -1 if a later row throws.
    QList<qint64> added = ids;
    // Kept apart from the ids because a local row may be numbered below zero, so a negative id
    // does not show that a feature was skipped.
    QList<bool> stored;
    for (int i = 0; i < features.size(); ++i)
        stored.append(false);
    try {
        mr::Feature_cache::Transaction transaction(*cache);
        // The rows are read a batch at a time, then written: reading the
        // features one after another overlaps the cache misses of their
        // scattered objects, which the writes between them would leave to be
        // waited for one by one.
        std::vector<gdb::Row_values> rows(static_cast<std::size_t>(std::min(features.size(), add_batch_size)));
        // For 150 features the passes cover the indexes 0 to 63, 64 to 127 and 128 to 149. Within
        // a pass, feature i uses slot i - first of the buffer.
        for (int first = 0; first < features.size(); first += add_batch_size) {
            const int end = std::min(features.size(), first + add_batch_size);
            for (int i = first; i < end; ++i) {
                gdb::Row_values& row = rows[static_cast<std::size_t>(i - first)];
                // The assignment also wipes what the previous batch left in this slot, as the
                // buffer is reused.
                row = defaults;
                if (const Feature* feature = features.at(i))
                    add_feature_values(*feature->get_impl(), shape, fields, row);
            }
            for (int i = first; i < end; ++i) {
                const gdb::Row_values& row = rows[static_cast<std::size_t>(i - first)];
                // A null feature is skipped although its slot holds the defaults. A feature
                // without values of its own is still stored when the table has defaults, because
                // its row is then not empty.
                if (!features.at(i) || row.empty())
                    continue;
                // Local rows of a replica may be numbered below zero.
                added[i] = source->add_row(row, false);
                stored[i] = true;
            }
        }
        // The features themselves are touched only after this point, so a failed call leaves their
        // ids, parents and ownership as they were.
        transaction.commit();
    } catch (...) {
        // Rolled back with the transaction: nothing of this call stays.
        return ids;
    }
    for (int i = 0; i < features.size(); ++i) {
        if (!stored.at(i))
            continue;
        Feature* feature = features.at(i);
        feature->get_impl()->set_unique_id(added.at(i));
        // The table now deletes the feature through owned_features_, so no QObject parent may do
        // so too. A feature passed twice is stored as two rows, held under both ids, and keeps the
        // later one as its unique id.
        feature->setParent(nullptr);
        owned_features_.insert(added.at(i), feature);
    }
    return added;
}

// Moves the features held for rows whose ids have changed; the keys of new_ids are the old ids and
// the values the new ones. With 5 -> 6 and 6 -> 7, both entries are taken out first, then put back
// under 6 and 7, and a different feature still held under 7 is deleted.
void Geodatabase_feature_table_impl::renumber_owned_features(const QHash<qint64, qint64>& new_ids)
{
    const QString id_field = object_id_field();
    // All are taken out before any goes back: in a chain such as 5 -> 6,
    // 6 -> 7 a feature must not land on one still to move.
    QList<QPair<qint64, QPointer<Feature>>> moved;
    // An id that is not held gives a null pointer and is ignored. An entry whose feature has been
    // deleted elsewhere is dropped here, since take() removes it in any case.
    for (auto entry = new_ids.constBegin(); entry != new_ids.constEnd(); ++entry)
        if (const QPointer<Feature> feature = owned_features_.take(entry.key()))
            moved.append({ entry.value(), feature });
    for (const auto& [id, feature] : moved) {
        // Deleted below as the one that lost its row, when held twice.
        if (!feature)
            continue;
        // The unique id is always renewed, but the id attribute only where the feature already
        // carries it, so no feature gains an attribute through the move.
        feature->get_impl()->set_unique_id(id);
        if (!id_field.isEmpty() && feature->attributes().contains(id_field))
            feature->setAttributeValue(id_field, id);
        // A feature still under that id lost its row to the move.
        const QPointer<Feature> previous = owned_features_.take(id);
        // The two are equal when one feature is held under both the old and the new id; deleting
        // it then would destroy the feature being moved.
        if (previous != feature)
            delete previous.data();
        owned_features_.insert(id, feature);
    }
}

// Deletes the rows first and the feature objects only once the engine has succeeded, so after a
// failure the features held here still match their rows. Pointers to owned features with these ids
// are no longer valid after a true result.
bool Geodatabase_feature_table_impl::delete_features(const QList<qint64>& ids)
{
    const auto source = data_source();
    if (!source)
        return false;
    if (!guarded(
            [&] { source->delete_rows(std::vector<std::int64_t>(ids.begin(), ids.end()), false); }, report_nothing))
        return false;
    // An id that is not held, or is listed a second time, yields a null pointer, and deleting that
    // does nothing.
    for (qint64 id : ids)
        delete owned_features_.take(id).data();
    return true;
}

// Writes each feature to the row whose id has the same index, all in one transaction. The lists
// must be equally long. True means that the transaction was committed, not that each row was
// written: null features and ids without a stored row are skipped.
bool Geodatabase_feature_table_impl::update_features(const QList<qint64>& ids, const QList<Feature*>& features)
{
    const auto source = data_source();
    if (ids.size() != features.size() || !source || !source->table())
        return false;
    const auto cache = source->cache();
    if (!cache)
        return false;
    const gdb::Table_definition& definition = source->table()->definition();
    const std::string shape = definition.field_name_of_type(gdb::Value_type::geometry);
    const QString id_field = QString::fromStdString(source->oid_field());
    const QString global_field = QString::fromStdString(source->global_id_field());
    // Object and global ids are the table's to give, never an update's.
    std::vector<Named_field> fields;
    // Names are compared without regard to case, so an id column spelled differently by the
    // definition is still held back. The test for an empty name covers tables without a global id.
    for (Named_field& named : named_fields(definition)) {
        if (named.name.compare(id_field, Qt::CaseInsensitive) != 0
            && (global_field.isEmpty() || named.name.compare(global_field, Qt::CaseInsensitive) != 0))
            fields.push_back(std::move(named));
    }
    try {
        // One query before the transaction finds the ids that have rows, instead of one lookup per
        // feature.
        const std::unordered_set<std::int64_t> existing = stored_ids(*source, ids);
        mr::Feature_cache::Transaction transaction(*cache);
        for (int i = 0; i < ids.size(); ++i) {
            Feature* feature = features.at(i);
            if (!feature)
                continue;
            if (existing.count(ids.at(i)) == 0)
                continue;
            // The row is built from these copies, taken before anything is filled in. A part that
            // was empty therefore stays out of the update, even though the feature itself receives
            // the stored content below.
            const Geometry geometry = feature->geometry();
            const QVariantMap attributes = feature->attributes();
            // The stored row is read only to fill what the caller left empty.
            if (geometry.isEmpty() || attributes.isEmpty()) {
                // feature() makes the object a child of this table; the unique_ptr deletes it at
                // the end of the block instead of leaving it until the table goes.
                const std::unique_ptr<Feature> stored(this->feature(ids.at(i), {}));
                if (!stored)
                    continue;
                // This completes the caller's object only. The stored shape is not written back,
                // because geometry above is still empty.
                if (geometry.isEmpty())
                    feature->setGeometry(stored->geometry());
                if (attributes.isEmpty())
                    feature->setAttributes(stored->attributes());
            }
            gdb::Row_values row;
            // Cloned so that the row does not share its shape with the caller's feature.
            if (!geometry.isEmpty() && !shape.empty() && engine_geometry(geometry))
                row[shape] = gdb::Row_value(engine_geometry(geometry)->clone());
            if (!attributes.isEmpty()) {
                for (const Named_field& named : fields) {
                    const auto found = attributes.find(named.name);
                    if (found == attributes.end())
                        continue;
                    // A value that does not convert to the field's type is
                    // not written, so a blob read back as nothing stays.
                    const std::optional<gdb::Row_value> value
                        = variant_to_engine_value(named.field->type(), found.value());
                    // Unlike in add_feature_values(), a value that converts to null is written,
                    // which lets an update clear a field.
                    if (value)
                        row[named.field->name()] = *value;
                }
            }
            // Nothing to write when neither the shape nor a writable attribute was given, as with
            // a feature that carries only its object id.
            if (!row.empty())
                source->update_row(ids.at(i), row);
        }
        // Until this line no update is final: an exception from any row undoes those before it.
        transaction.commit();
    } catch (...) {
        return false;
    }
    return true;
}

// Lists the ids of rows changed since the chosen moment: kind 0 stands for added, 1 for updated
// and any other value for deleted. The result is empty when there is no table or the engine fails,
// and ids collected before a failure are dropped.
QList<qint64> Geodatabase_feature_table_impl::changed_ids(int kind, bool since_acknowledged_upload) const
{
    const auto source = data_source();
    if (!source || !source->table())
        return {};
    QList<qint64> ids;
    // A table without change tracking has no changes to list.
    if (!guarded(
            [&] {
                gdb::Table& table = *source->table();
                const gdb::Moment_kind since = since_acknowledged_upload ? gdb::Moment_kind::last_acknowledged_upload
                                                                         : gdb::Moment_kind::last_sync;
                gdb::Change_cursor cursor = kind == 0 ? table.query_added_since(since, std::nullopt)
                    : kind == 1                       ? table.query_updated_since(since, std::nullopt)
                                                      : table.query_deleted_since(since, std::nullopt);
                // A cursor without a command has no rows to step through and leaves the list
                // empty.
                while (cursor.command && cursor.command->next_row()) {
                    const gdb::Bound_row_value& value = cursor.command->bound_value(source->oid_field());
                    if (!value.is_null())
                        ids.append(value.get_int64());
                }
            },
            report_nothing))
        return {};
    return ids;
}

// Returns null instead of an empty iterator, both when nothing was added and when the changes
// could not be listed, so callers must test the pointer.
GeodatabaseFeatureTableIterator* Geodatabase_feature_table_impl::added_features()
{
    const QList<qint64> ids = changed_ids(0);
    return ids.isEmpty() ? nullptr : new GeodatabaseFeatureTableIterator(public_table(), ids, this);
}

GeodatabaseFeatureTableIterator* Geodatabase_feature_table_impl::updated_features()
{
    const QList<qint64> ids = changed_ids(1);
    return ids.isEmpty() ? nullptr : new GeodatabaseFeatureTableIterator(public_table(), ids, this);
}

// An empty list can mean that nothing was deleted or that the changes could not be listed.
QList<qint64> Geodatabase_feature_table_impl::deleted_feature_ids()
{
    return changed_ids(2);
}

// Discards the edits made since the last synchronisation and announces the change over the area
// the table covered before.
void Geodatabase_feature_table_impl::clear_edits()
{
    const auto source = data_source();
    if (!source || !source->table())
        return;
    // Nothing to discard, or the engine refused: the table stays.
    guarded(
        [&] {
            // Measured before the discard: rows that it removes would no longer count afterwards,
            // and the area they occupied would be missing from the notice.
            const std::shared_ptr<Vexa_runtimecore::Geometry::Envelope> extent = source->table()->calculate_extent();
            source->table()->discard_edits_since(gdb::Moment_kind::last_sync);
            // Reached only when the discard did not throw. A table without an extent is announced
            // with a default envelope.
            source->notify_changed({}, extent ? *extent : Vexa_runtimecore::Geometry::Envelope(), true);
        },
        report_nothing);
}

// Combines three rules: the table must be editable, its capability words may narrow what is
// allowed, and ownership rules may then take away update and delete for the given feature.
// Ownership never affects create, and a null feature skips that step.
EditCapabilities Geodatabase_feature_table_impl::edit_capabilities(Feature* feature) const
{
    if (!layer_info_ || !is_editable())
        return EditCapabilities(false, false, false);
    const QString words = capabilities();
    bool create = true;
    bool remove = true;
    bool update = true;
    // The words restrict only when at least one of the three is there. "Editing" alone leaves all
    // three allowed, while "Create,Editing" allows create and refuses update and delete.
    if (words.contains(QLatin1String("Create")) || words.contains(QLatin1String("Update"))
        || words.contains(QLatin1String("Delete"))) {
        create = words.contains(QLatin1String("Create"));
        update = words.contains(QLatin1String("Update"));
        remove = words.contains(QLatin1String("Delete"));
    }
    const OwnershipBasedAccessControlForFeatures ownership = ownership_based_access_control();
    if (feature && !ownership.isEmpty()) {
        const QString creator_field = edit_fields_info().creatorField();
        const QString creator = creator_field.isEmpty() ? QString() : feature->attributeValue(creator_field).toString();
        // Where others may not update, the user must be known and equal to the creator. An empty
        // user name is refused even if the creator is empty too, and a feature without a recorded
        // creator matches no user.
        if (!ownership.isAllowOthersToUpdate() && (user_name_.isEmpty() || user_name_ != creator))
            update = false;
        if (!ownership.isAllowOthersToDelete() && (user_name_.isEmpty() || user_name_ != creator))
            remove = false;
    }
    // The order of the arguments is create, delete, update, not the order in which the words are
    // read above.
    return EditCapabilities(create, remove, update);
}

// Reads who made the edit and when from the feature's tracking fields: the editor pair for
// ActionTypeEdit, the creator pair for any other type.
EditInfo Geodatabase_feature_table_impl::edit_info(Feature* feature, int edit_type) const
{
    const EditFieldsInfo fields = edit_fields_info();
    if (fields.isEmpty() || !feature)
        return EditInfo();
    const QString user_field = edit_type == ActionTypeEdit ? fields.editorField() : fields.creatorField();
    const QString date_field = edit_type == ActionTypeEdit ? fields.editDateField() : fields.creationDateField();
    const QString user = user_field.isEmpty() ? QString() : feature->attributeValue(user_field).toString();
    // -1 stands for no date: it stays when the field is not named, has no valid value or holds one
    // that does not give an integer.
    qint64 date = -1;
    if (!date_field.isEmpty()) {
        const QVariant value = feature->attributeValue(date_field);
        if (value.isValid())
            date = bounded_int64(value).value_or(-1);
    }
    // One of the two is enough: a known user without a date gives an EditInfo with the date -1.
    if (user.isEmpty() && date == -1)
        return EditInfo();
    return EditInfo(user, date, ActionType(edit_type));
}

} // namespace VexaRuntimeQt

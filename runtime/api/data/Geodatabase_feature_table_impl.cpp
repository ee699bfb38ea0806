/*
 * Binds a geodatabase table to an engine data source, reads its JSON schema and answers queries
 * with features built from the stored rows. The ways of binding all end in read_schema(), which
 * fills layer_info_ and the other schema members; getters that draw on layer_info_ return defaults
 * while it is null. A row becomes a feature in three steps: row_columns() plans what to read,
 * read_row_content() copies it from the cursor, and feature_from_content() builds the object.
 * Asynchronous queries run on worker threads that use this object and report by signals, so the
 * destructor waits for them.
 */
#include "data/Geodatabase_feature_table_impl.h"

#include "core/guarded_call.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "data/FeatureResult.h"
#include "data/FeatureTableType.h"
#include "data/Feature_result_impl.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_impl.h"
#include "data/Geodatabase_feature_table_iterator_impl.h"
#include "data/Geodatabase_impl.h"
#include "data/Local_query_filter.h"
#include "data/engine_attribute_value.h"
#include "data/local_query.h"
#include "features/FeatureLayerInfo.h"
#include "features/Feature_impl.h"
#include "features/capability_list.h"
#include "symbology/Renderer.h"

#include "common/errors/Exception.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Feature_source.h"

#include <QThread>
#include <QVariantList>
#include <QtConcurrent>

#include <algorithm>
#include <exception>
#include <functional>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;

namespace {

QString not_initialized()
{
    return QStringLiteral("The feature table is not initialized");
}

} // namespace

// Leaves the table without a source; bind_source() or one of the set_geodatabase methods supplies
// it later.
Geodatabase_feature_table_impl::Geodatabase_feature_table_impl(QObject* parent)
    : Feature_table_impl(parent)
{ }

Geodatabase_feature_table_impl::Geodatabase_feature_table_impl(
    std::shared_ptr<Data_source> source, Geodatabase* geodatabase, QObject* parent)
    : Feature_table_impl(std::move(source), parent)
    , geodatabase_(geodatabase)
{
    // The signal sent from here comes before anyone can have connected to the new object, so the
    // outcome is to be read from is_initialized() and initialization_failure().
    load_schema();
}

// Waits for the queries, then deletes the features that add_features() took over, which have no
// parent to do it.
Geodatabase_feature_table_impl::~Geodatabase_feature_table_impl()
{
    // The workers use this table: they finish before any member goes.
    futures_.wait_for_finished();
    // QPointer clears the other entries of an object held twice.
    for (const QPointer<Feature>& feature : owned_features_)
        delete feature.data();
}

GeodatabaseFeatureTable* Geodatabase_feature_table_impl::create_table_for_layer(
    std::shared_ptr<Data_source> source, Geodatabase* geodatabase, QObject* parent)
{
    // The implementation starts without a parent, so public_table() is still null while its
    // constructor reads the schema. It finds the public table only once that has become the
    // parent.
    return new GeodatabaseFeatureTable(
        new Geodatabase_feature_table_impl(std::move(source), geodatabase, nullptr), parent);
}

// The signal carries the error text, which is empty on success.
void Geodatabase_feature_table_impl::load_schema()
{
    emit initialize_complete(read_schema());
}

// Does the same as load_schema() for a new source, but returns the error text and emits no signal.
QString Geodatabase_feature_table_impl::bind_source(std::shared_ptr<Data_source> source, Geodatabase* geodatabase)
{
    set_data_source(std::move(source));
    // Set before the schema is read, because read_schema() hands the geodatabase to each
    // relationship.
    geodatabase_ = geodatabase;
    return read_schema();
}

// Loads the schema from the current source and returns an empty string, or the reason for the
// failure. It can run again for another source, so the lists it fills are cleared first.
QString Geodatabase_feature_table_impl::read_schema()
{
    // Each failure goes through here. Dropping the source sends later calls down their paths for a
    // table without one, and the text is kept for initialization_failure().
    const auto fail = [this](const QString& error) {
        set_data_source(nullptr);
        set_initialized(false);
        initialization_error_ = error;
        return error;
    };
    if (!data_source())
        return fail(QStringLiteral("Geodatabase feature table not found in geodatabase"));
    std::string info;
    std::string drawing;
    QString failure;
    bool found = false;
    // Two outcomes are told apart: an exception passes on the engine's message, while a quiet
    // false from read_item_info() means that there is no schema to read.
    if (!guarded([&] { found = data_source()->read_item_info(info, drawing); },
            local_failure_report([&failure](const QString& error) { failure = error; })))
        return fail(failure);
    if (!found)
        return fail(QStringLiteral("Schema info not found."));
    const QString json = QString::fromStdString(info);
    // The old information is deleted when this table is its parent or when it has none, as after a
    // load on another thread. One that belongs to another object is left to that object.
    if (layer_info_ && (layer_info_->parent() == this || !layer_info_->parent()))
        delete layer_info_;
    // A service table reads its schema on a worker thread: the information
    // moves to this table's thread, which adopts it there.
    const bool own_thread = QThread::currentThread() == thread();
    // Qt does not allow a parent that lives in another thread, nor moving an object that has a
    // parent, hence the null parent when this runs on a worker.
    layer_info_ = new FeatureLayerInfo(own_thread ? this : nullptr);
    layer_info_->setJson(json);
    if (!own_thread)
        layer_info_->moveToThread(thread());

    // The same JSON is parsed again for the texts, relationships and field names that this class
    // keeps itself.
    QVariantMap definition;
    json_to_variant_map(definition, json);
    copyright_ = definition.value(QStringLiteral("copyrightText")).toString();
    description_ = definition.value(QStringLiteral("description")).toString();
    service_description_ = definition.value(QStringLiteral("serviceDescription")).toString();
    relationship_list_.clear();
    for (const QVariant& value : definition.value(QStringLiteral("relationships")).toList()) {
        // Entries that are not JSON objects, or are empty ones, give no relationship.
        if (value.type() != QVariant::Map || value.toMap().isEmpty())
            continue;
        Relationship relationship;
        relationship.setJson(variant_map_to_json(value.toMap()), geodatabase_);
        relationship_list_.append(relationship);
    }
    const QVariantList fields = definition.value(QStringLiteral("fields")).toList();
    // Holds names and aliases as UTF-8 bytes, the form in which row_columns() looks up the
    // engine's field names. Each field adds up to two entries, hence the doubled reserve.
    schema_names_.clear();
    schema_names_.reserve(fields.size() * 2);
    for (const QVariant& field : fields) {
        const QVariantMap map = field.toMap();
        schema_names_.insert(map.value(QStringLiteral("name")).toString().toUtf8());
        schema_names_.insert(map.value(QStringLiteral("alias")).toString().toUtf8());
    }
    // From here on row_columns() hides fields that the schema does not list, so the names must be
    // complete first.
    schema_loaded_ = true;
    set_initialized(true);
    initialization_error_.clear();
    return QString();
}

// Takes over the data source of the geodatabase's own table with this layer id, so both tables
// then work on the same source. A null geodatabase or a table that is already initialized makes
// the call do nothing.
void Geodatabase_feature_table_impl::set_geodatabase_layer(Geodatabase* geodatabase, int layer_id)
{
    if (!geodatabase || is_initialized())
        return;
    GeodatabaseFeatureTable* found = geodatabase->geodatabaseFeatureTableByLayerId(layer_id);
    if (!found) {
        // No signal is sent in this case; the reason waits in initialization_failure().
        not_found_in(*geodatabase, QStringLiteral("layer %1").arg(layer_id));
        return;
    }
    // The lookup can return the very table being set up, which has nothing to take over from
    // itself.
    if (found->get_impl() == this)
        return;
    // Source and geodatabase must both be in place before load_schema(), which reads from the one
    // and passes on the other.
    set_data_source(found->get_impl()->data_source());
    geodatabase_ = geodatabase;
    load_schema();
}

// The counterpart of set_geodatabase_layer() that finds the table by name, with the same
// conditions and the same sharing of the source.
void Geodatabase_feature_table_impl::set_geodatabase_table(Geodatabase* geodatabase, const QString& table_name)
{
    if (!geodatabase || is_initialized())
        return;
    GeodatabaseFeatureTable* found = geodatabase->geodatabaseFeatureTable(table_name);
    if (!found) {
        not_found_in(*geodatabase, QStringLiteral("table \"%1\"").arg(table_name));
        return;
    }
    if (found->get_impl() == this)
        return;
    set_data_source(found->get_impl()->data_source());
    geodatabase_ = geodatabase;
    load_schema();
}

// Prefers the geodatabase's own load error: if the file could not be loaded, saying that it has no
// such table would hide the cause. Otherwise the text reads like: The geodatabase "x" has no layer
// 3.
void Geodatabase_feature_table_impl::not_found_in(const Geodatabase& geodatabase, const QString& what)
{
    const QString why = geodatabase.get_impl() ? geodatabase.get_impl()->load_error() : QString();
    initialization_error_ = !why.isEmpty()
        ? why
        : QStringLiteral("The geodatabase \"%1\" has no %2.").arg(geodatabase.path(), what);
}

// Empty when no error is recorded. The path is put in front only when the message does not already
// hold it, so the text from not_found_in() is not given the path twice.
QString Geodatabase_feature_table_impl::initialization_failure() const
{
    if (initialization_error_.isEmpty())
        return QString();
    const QString path = geodatabase_ ? geodatabase_->path() : QString();
    if (path.isEmpty() || initialization_error_.contains(path))
        return initialization_error_;
    return QStringLiteral("The table of \"%1\" cannot be used: %2").arg(path, initialization_error_);
}

int Geodatabase_feature_table_impl::feature_table_type() const
{
    return FeatureTableTypeGeodatabaseFeatureTable;
}

// Null until the parent is a GeodatabaseFeatureTable; features and iterators made here are handed
// this pointer.
GeodatabaseFeatureTable* Geodatabase_feature_table_impl::public_table() const
{
    return qobject_cast<GeodatabaseFeatureTable*>(parent());
}

QString Geodatabase_feature_table_impl::table_name() const
{
    return layer_info_ ? layer_info_->name() : QString();
}

// -1 stands for a table whose schema has not been read.
int Geodatabase_feature_table_impl::layer_id() const
{
    return layer_info_ ? layer_info_->featureLayerId() : -1;
}

QString Geodatabase_feature_table_impl::capabilities() const
{
    return layer_info_ ? layer_info_->capabilities() : QString();
}

QString Geodatabase_feature_table_impl::definition_expression() const
{
    return layer_info_ ? layer_info_->definitionExpression() : QString();
}

QString Geodatabase_feature_table_impl::display_field() const
{
    return layer_info_ ? layer_info_->displayField() : QString();
}

QString Geodatabase_feature_table_impl::object_id_field() const
{
    return layer_info_ ? layer_info_->objectIdField() : QString();
}

QString Geodatabase_feature_table_impl::type_id_field() const
{
    return layer_info_ ? layer_info_->typeIdField() : QString();
}

// Comes from the engine source and not from the layer information, so it needs a bound source but
// no schema.
QString Geodatabase_feature_table_impl::global_id_field() const
{
    const auto source = data_source();
    return source ? QString::fromStdString(source->global_id_field()) : QString();
}

GeometryType Geodatabase_feature_table_impl::geometry_type() const
{
    return layer_info_ ? layer_info_->geometryType() : GeometryType(0);
}

bool Geodatabase_feature_table_impl::has_attachments() const
{
    return layer_info_ && layer_info_->hasAttachments();
}

bool Geodatabase_feature_table_impl::allow_geometry_updates() const
{
    return layer_info_ && layer_info_->allowGeometryUpdates();
}

// Ignores case and returns the first match, or an empty Field when there is none. row_columns()
// and chosen_fields() compare names exactly.
Field Geodatabase_feature_table_impl::field(const QString& name) const
{
    for (const Field& field : fields()) {
        if (field.name().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return Field();
}

QList<Field> Geodatabase_feature_table_impl::fields() const
{
    return layer_info_ ? layer_info_->fields() : QList<Field>();
}

QList<Field> Geodatabase_feature_table_impl::editable_attribute_fields() const
{
    QList<Field> editable;
    for (const Field& field : fields()) {
        if (field.isEditable())
            editable.append(field);
    }
    return editable;
}

QList<FeatureType> Geodatabase_feature_table_impl::feature_types() const
{
    return layer_info_ ? layer_info_->subTypes() : QList<FeatureType>();
}

FeatureType Geodatabase_feature_table_impl::feature_type(const QString& type_id) const
{
    return layer_info_ ? layer_info_->featureType(type_id) : FeatureType();
}

QList<FeatureTemplate> Geodatabase_feature_table_impl::feature_templates() const
{
    return layer_info_ ? layer_info_->templates() : QList<FeatureTemplate>();
}

EditFieldsInfo Geodatabase_feature_table_impl::edit_fields_info() const
{
    return layer_info_ ? layer_info_->editFieldsInfo() : EditFieldsInfo();
}

OwnershipBasedAccessControlForFeatures Geodatabase_feature_table_impl::ownership_based_access_control() const
{
    return layer_info_ ? layer_info_->ownershipBasedAccessControlForFeatures()
                       : OwnershipBasedAccessControlForFeatures();
}

FeatureLayerInfo* Geodatabase_feature_table_impl::layer_info() const
{
    return layer_info_;
}

// Returns the first relationship with this id, or an empty one if the schema lists none.
Relationship Geodatabase_feature_table_impl::relationship(int id) const
{
    for (const Relationship& relationship : relationship_list_) {
        if (relationship.relationshipId() == id)
            return relationship;
    }
    return Relationship();
}

// An empty symbol results when the schema has no renderer or the feature is null.
Symbol Geodatabase_feature_table_impl::symbol_for(const Renderable_feature* feature) const
{
    Renderer* renderer = layer_info_ ? layer_info_->renderer() : nullptr;
    if (!renderer || !feature)
        return Symbol();
    return renderer->symbol(feature);
}

QString Geodatabase_feature_table_impl::copyright() const
{
    return copyright_;
}

QString Geodatabase_feature_table_impl::description() const
{
    return description_;
}

QString Geodatabase_feature_table_impl::service_description() const
{
    return service_description_;
}

// Asks the engine's table definition for a geometry column instead of relying on the geometry type
// in the schema. A source that is not a Feature_source counts as having none.
bool Geodatabase_feature_table_impl::has_geometry() const
{
    const auto source
        = std::dynamic_pointer_cast<Vexa_runtimecore::Map_renderer::Feature_cache::Feature_source>(data_source());
    if (!source || !source->table())
        return false;
    return !source->table()->definition().field_name_of_type(gdb::Value_type::geometry).empty();
}

// Editing must be listed among the capabilities; edit_capabilities() refuses everything when this
// is false.
bool Geodatabase_feature_table_impl::is_editable() const
{
    return layer_info_ && lists_capability(capabilities(), QLatin1String("Editing"));
}

// The data is measured only when the stored extent is empty.
Envelope Geodatabase_feature_table_impl::extent() const
{
    const Envelope stored = Feature_table_impl::extent();
    return stored.isEmpty() ? data_extent() : stored;
}

QString Geodatabase_feature_table_impl::to_string() const
{
    QString text = QStringLiteral("GeodatabaseFeatureTable [Name=") + table_name() + QStringLiteral(", ID=")
        + QString::number(layer_id());
    if (geodatabase_)
        text += QStringLiteral(", geodatabase=") + geodatabase_->path();
    return text + QLatin1Char(']');
}

// Plans the columns anew for each call, which suits a single row; rows_by_ids() plans once for its
// whole loop. Null when the row cannot be read.
GeodatabaseFeature* Geodatabase_feature_table_impl::feature_from_row(
    const gdb::Row_cursor& cursor, const QList<Field>& out_fields, bool skip_geometry, QObject* parent)
{
    Row_content content;
    if (!read_row_content(cursor, row_columns(out_fields), skip_geometry, content))
        return nullptr;
    return feature_from_content(std::move(content), spatial_reference(), parent);
}

// Works out which columns to read, so that the name checks are done once and not for each row.
// Without a table the plan stays unreadable, and read_row_content() then fails instead of giving
// an empty feature.
Geodatabase_feature_table_impl::Row_columns Geodatabase_feature_table_impl::row_columns(
    const QList<Field>& out_fields) const
{
    Row_columns plan;
    const auto source = data_source();
    if (!source || !source->table())
        return plan;
    plan.readable = true;
    const gdb::Table_definition& definition = source->table()->definition();
    plan.shape = definition.field_name_of_type(gdb::Value_type::geometry);
    QSet<QString> wanted;
    for (const Field& field : out_fields)
        wanted.insert(field.name());
    const QList<Field> schema = fields();
    const QString id_field = object_id_field();
    // Falls back to the engine's id column when the schema names none.
    const QString id_name = id_field.isEmpty() ? QString::fromStdString(source->oid_field()) : id_field;
    for (const gdb::Field_definition& field : definition.fields()) {
        // The shape is read apart from the attributes, through plan.shape, so geometry columns
        // never become attributes.
        if (field.type() == gdb::Value_type::geometry || field.name() == "SE_ANNO_CAD_DATA")
            continue;
        // A field passes if the schema has its name as a field name or as an alias. Before a
        // schema is loaded nothing is hidden.
        if (schema_loaded_ && !schema_names_.contains(QByteArray::fromStdString(field.name())))
            continue;
        const QString name = QString::fromStdString(field.name());
        // An empty out_fields means all fields. If the id column is not asked for, it is left out
        // too, and the content then has no object id.
        if (!out_fields.isEmpty() && !wanted.contains(name))
            continue;
        plan.columns.push_back({ field.name(), field.type(), Geodatabase_feature_impl::names_a_field(schema, name),
            name == id_name });
    }
    return plan;
}

// Copies one row into content, which may be reused from row to row. A shape that cannot be read
// still gives a row, but an attribute that fails to convert makes the result false, and content
// must then not be used.
bool Geodatabase_feature_table_impl::read_row_content(
    const gdb::Row_cursor& cursor, const Row_columns& columns, bool skip_geometry, Row_content& content) const
{
    if (!cursor || !columns.readable)
        return false;
    // Needed because rows_by_ids() passes the same object again after moving from it; without it a
    // row with a null shape could show an earlier one.
    content.shape.reset();
    if (!skip_geometry && !columns.shape.empty()) {
        try {
            const gdb::Bound_row_value& value = cursor->bound_value(columns.shape);
            if (!value.is_null())
                content.shape = value.get_geometry();
        } catch (...) {
            // A shape that cannot be read leaves the geometry empty.
        }
    }
    content.attributes.clear();
    content.object_id.reset();
    try {
        for (const Row_columns::Column& column : columns.columns) {
            // A pointer, so that the inner try covers the lookup alone: a missing column is
            // skipped, while an error during conversion reaches the outer catch and fails the row.
            const gdb::Bound_row_value* value = nullptr;
            try {
                value = &cursor->bound_value(column.name);
            } catch (const Vexa_runtimecore::Common::Exception&) {
                continue; // a field the cursor does not select
            }
            Vexa_runtimecore::Map_renderer::Variant read = engine_value_to_attribute(column.type, *value);
            // Must come before the value is moved into the attributes below.
            if (column.object_id) {
                const QVariant id = Feature_impl::to_variant(read);
                if (id.isValid())
                    content.object_id = bounded_int64(id);
            }
            // The object id column can be read for the id alone, without becoming an attribute of
            // the feature.
            if (column.in_feature)
                content.attributes.emplace(column.name, std::move(read));
        }
    } catch (...) {
        // Some attributes may already be in place; the false result keeps a half-read row from
        // becoming a feature.
        return false;
    }
    return true;
}

// Takes the content by value so that attributes and shape can be moved into the feature without
// another copy.
GeodatabaseFeature* Geodatabase_feature_table_impl::feature_from_content(
    Row_content content, const SpatialReference& table_reference, QObject* parent)
{
    auto* impl = new Geodatabase_feature_impl(
        std::move(content.attributes), public_table(), std::move(content.shape), table_reference);
    // Without an id in the content, setting one is left to the caller, as feature() does.
    if (content.object_id)
        impl->set_unique_id(*content.object_id);
    return new GeodatabaseFeature(impl, parent);
}

// Reads many rows with one query and returns them sorted by id, not in the order asked for. Ids
// without a row and rows that cannot be read are missing from the result, so callers must look
// rows up by id and not by position. Engine exceptions are not caught here.
Geodatabase_feature_table_impl::Rows_by_id Geodatabase_feature_table_impl::rows_by_ids(
    const QList<qint64>& ids, const QList<Field>& out_fields) const
{
    Rows_by_id rows;
    const auto source = data_source();
    // feature(-1) names no row.
    std::vector<qint64> wanted;
    wanted.reserve(std::size_t(ids.size()));
    for (const qint64 id : ids) {
        if (id != -1)
            wanted.push_back(id);
    }
    // Also guards front() and back() below, which need at least one id.
    if (!source || wanted.empty())
        return rows;
    const std::string id_field = Data_source::quote_identifier(source->oid_field());
    // Ids in rising order with few gaps (a walk over a query's ids, as a
    // rule) read as one range of ids: SQLite parses and steps through that
    // faster than a list of hundreds. The rows in the gaps are left out.
    const bool rising = std::adjacent_find(wanted.begin(), wanted.end(), std::greater_equal<qint64>()) == wanted.end();
    // Rising is strict, so repeated ids use the list form. The ids 10, 11, 13 span 3, which is
    // less than 2 * 3, and become the range 10 to 13; 10 and 20 span 10, which is not less than 4,
    // and become a list. A single id spans 0 and is read as a range.
    const bool dense = rising && wanted.back() - wanted.front() < 2 * qint64(wanted.size());
    std::string where;
    if (dense) {
        where = id_field + " >= " + std::to_string(wanted.front()) + " and " + id_field
            + " <= " + std::to_string(wanted.back());
    } else {
        where = id_field + " in (";
        for (std::size_t i = 0; i < wanted.size(); ++i)
            where += (i == 0 ? "" : ", ") + std::to_string(wanted[i]);
        where += ")";
    }
    gdb::Query_filter filter;
    filter.set_where_clause(where);
    gdb::Row_cursor cursor = source->query(filter);
    rows.reserve(wanted.size());
    // Planned once, since the columns are the same for all rows.
    const Row_columns columns = row_columns(out_fields);
    Row_content content;
    while (cursor && cursor->next_row()) {
        const qint64 id = cursor->get_object_id();
        // For 10, 11, 13 the range also returns a stored row 12, which is dropped here. The binary
        // search is valid because a dense list is a rising one.
        if (dense && !std::binary_search(wanted.begin(), wanted.end(), id))
            continue;
        if (read_row_content(cursor, columns, false, content))
            rows.emplace_back(id, std::move(content));
    }
    const auto by_id = [](const Rows_by_id::value_type& a, const Rows_by_id::value_type& b) { return a.first < b.first; };
    // The filter asks for no order, so the rows may come unsorted; rows already in order cost only
    // the check.
    if (!std::is_sorted(rows.begin(), rows.end(), by_id))
        std::sort(rows.begin(), rows.end(), by_id);
    return rows;
}

// -1 means that there is no source or no database to ask.
std::int64_t Geodatabase_feature_table_impl::change_serial() const
{
    const auto source = data_source();
    if (!source || !source->database())
        return -1;
    return source->database()->connection().change_serial();
}

// Reads one row as a new feature that is a child of this table, so it lives as long as the table
// unless the caller deletes it sooner. The result is null for the id -1, without a source and when
// no row has the id.
Feature* Geodatabase_feature_table_impl::feature(qint64 id, const QList<Field>& out_fields)
{
    const auto source = data_source();
    if (id == -1 || !source)
        return nullptr;
    return guarded(
        [&]() -> Feature* {
            gdb::Query_filter filter;
            filter.set_where_clause(Data_source::quote_identifier(source->oid_field()) + " = " + std::to_string(id));
            gdb::Row_cursor cursor = source->query(filter);
            if (!cursor || !cursor->next_row())
                return nullptr;
            GeodatabaseFeature* feature = feature_from_row(cursor, out_fields, false, this);
            // Set from the argument, because the row gives no id when out_fields leaves out the id
            // column.
            if (feature)
                feature->get_impl()->set_unique_id(id);
            return feature;
        },
        report_nothing);
}

FeatureTableIterator* Geodatabase_feature_table_impl::features(const QList<qint64>& ids)
{
    return new GeodatabaseFeatureTableIterator(public_table(), ids, this);
}

// Asks an iterator over this single id whether it has a next feature; the unique_ptr frees the
// iterator on return.
bool Geodatabase_feature_table_impl::check_feature_exists(qint64 id)
{
    const std::unique_ptr<FeatureTableIterator> iterator(features({ id }));
    return iterator->hasNext();
}

// The feature exists only in memory, with no attributes and an empty geometry; it gets a row when
// it is passed to add_features().
GeodatabaseFeature* Geodatabase_feature_table_impl::create_new_feature(QObject* parent)
{
    return new GeodatabaseFeature(QVariantMap(), public_table(), Geometry(), parent);
}

GeodatabaseFeature* Geodatabase_feature_table_impl::create_new_feature(
    const QVariantMap& attributes, const Geometry& geometry, QObject* parent)
{
    return new GeodatabaseFeature(attributes, public_table(), geometry, parent);
}

GeodatabaseFeature* Geodatabase_feature_table_impl::create_feature_with_template(
    const FeatureTemplate& feature_template, const Geometry& geometry, QObject* parent)
{
    // A template without prototype attributes has nothing to start a feature from, so the result
    // is null and callers must test it.
    if (feature_template.isEmpty() || feature_template.prototype().isEmpty())
        return nullptr;
    return new GeodatabaseFeature(feature_template.prototype(), public_table(), geometry, parent);
}

GeodatabaseFeature* Geodatabase_feature_table_impl::create_feature_with_type(
    const FeatureType& feature_type, const Geometry& geometry, QObject* parent)
{
    // Only the first template is used, however many the type has; a type without templates gives
    // null.
    const QList<FeatureTemplate> templates = feature_type.templates();
    if (templates.isEmpty())
        return nullptr;
    return new GeodatabaseFeature(templates.first().prototype(), public_table(), geometry, parent);
}

// The common path of query_ids() and query_ids_sync(). It runs on the calling thread, a worker in
// the first case, and gives the ids both as a signal and as the return value. On failure
// fail_id_query() sends the signals and the result is empty.
QList<qint64> Geodatabase_feature_table_impl::run_id_query(const Query& query)
{
    const auto source = data_source();
    if (!source) {
        fail_id_query(not_initialized());
        return {};
    }
    QList<qint64> ids;
    if (!guarded([&] { ids = query_local_object_ids(*source, query); },
            local_failure_report([this](const QString& error) { fail_id_query(error); })))
        return {};
    emit query_ids_complete(ids);
    return ids;
}

// The completion signal follows the two error signals with an empty list, so a listener waiting
// only for completion is not left waiting.
void Geodatabase_feature_table_impl::fail_id_query(const QString& error)
{
    emit query_error(error);
    emit query_ids_error(error);
    emit query_ids_complete({});
}

// Ends in the same way as fail_id_query(), but with a null result that receivers must test for.
void Geodatabase_feature_table_impl::fail_feature_query(const QString& error)
{
    emit query_error(error);
    emit query_features_error(error);
    emit query_features_complete(nullptr);
}

void Geodatabase_feature_table_impl::query_ids(const Query& query)
{
    // The query is copied into the task, which can outlive this call. The pointer to the table
    // stays valid because the destructor waits for the futures.
    futures_.add_future(QtConcurrent::run([this, query] { run_id_query(query); }));
}

// Blocks until the ids are there, and emits the same signals as the asynchronous form.
QList<qint64> Geodatabase_feature_table_impl::query_ids_sync(const Query& query)
{
    return run_id_query(query);
}

void Geodatabase_feature_table_impl::query_features(const Query& query)
{
    // Statistics give computed values and not stored rows, so they take a path without a feature
    // iterator.
    if (!query.outStatistics().isEmpty())
        futures_.add_future(QtConcurrent::run([this, query] { run_statistics_query(query); }));
    else
        futures_.add_future(QtConcurrent::run([this, query] { run_feature_query(query); }));
}

// No names, or a "*" anywhere among them, selects all fields. Otherwise the result keeps the
// schema's order, and names that the schema lacks are passed over.
QList<Field> Geodatabase_feature_table_impl::chosen_fields(const QStringList& out_fields) const
{
    const QList<Field> all = fields();
    if (all.isEmpty() || out_fields.isEmpty() || out_fields.contains(QStringLiteral("*")))
        return all;
    QList<Field> chosen;
    for (const Field& field : all) {
        if (out_fields.contains(field.name()))
            chosen.append(field);
    }
    return chosen;
}

// Runs on a worker thread and ends in exactly one completion signal, with the result or with null.
void Geodatabase_feature_table_impl::run_statistics_query(const Query& query)
{
    const auto source = data_source();
    if (!source) {
        fail_feature_query(not_initialized());
        return;
    }
    FeatureResult* result = nullptr;
    if (!guarded(
            [&] {
                result = new FeatureResult(
                    Feature_result_impl::from_statistics_json(query_local_statistics_json(*source, query)), nullptr);
            },
            local_failure_report([this](const QString& error) { fail_feature_query(error); })))
        return;
    // Must come before the signal, as a receiver may use the object at once. It works only because
    // the result has no parent and is moved by the thread that created it.
    result->moveToThread(thread());
    emit query_features_complete(result);
}

// Runs on a worker thread and builds a result whose features are reached through an iterator.
void Geodatabase_feature_table_impl::run_feature_query(const Query& query)
{
    const auto source = data_source();
    if (!source) {
        fail_feature_query(not_initialized());
        return;
    }
    const QList<Field> chosen = chosen_fields(query.outFields());
    Geodatabase_feature_table_iterator_impl* iterator = nullptr;
    if (!guarded(
            [&] {
                // Distinct rows are combinations of values that no object id stands for, so they
                // are read from the query's own cursor. Otherwise the query yields ids, and the
                // iterator is made from those.
                if (query.returnDistinctValues()) {
                    iterator = new Geodatabase_feature_table_iterator_impl(
                        public_table(), query_local_cursor(*source, query), chosen, nullptr);
                } else {
                    iterator = Geodatabase_feature_table_iterator_impl::of_found_rows(
                        public_table(), query_local_object_ids(*source, query), chosen);
                }
            },
            local_failure_report([this](const QString& error) { fail_feature_query(error); })))
        return;
    iterator->set_out_spatial_reference(query.outSpatialReference());
    // The result is built from the inside out: the iterator goes into its public wrapper, that
    // into the implementation, and that into the FeatureResult. None of them gets a parent in
    // another thread.
    auto* impl = new Feature_result_impl(new GeodatabaseFeatureTableIterator(iterator, nullptr), nullptr);
    impl->set_fields(chosen);
    impl->set_display_field_name(display_field());
    impl->set_object_id_field_name(object_id_field());
    auto* result = new FeatureResult(impl, nullptr);
    // As with statistics, the move to the table's thread comes before the signal hands the result
    // over.
    result->moveToThread(thread());
    emit query_features_complete(result);
}

} // namespace VexaRuntimeQt

// The stand-in's replica files, written by the engine the way a service's
// replica would be: a mobile geodatabase with a table per layer holding the
// rows the stand-in selected, change tracked, and the replica of the given
// id, service, server generation and sync model.
//
//   replica_tool make-replica <output> <service url> <replica id>
//       <server generation> <sync model 0|1> [--direction <engine code>]
//       (<layer json> <features json>)...
//
// Each layer file holds the layer's service description, each features file
// a query reply ({"features": [{"attributes", "geometry"}]}).
//
//   replica_tool read-delta <delta>
//       prints what a client's upload delta holds, as JSON: {"replicaID",
//       "serverGen", "layers": [{"id", "name", "type" (7: a layer's
//       attachments), "adds": [feature], "updates": [feature], "deletes":
//       ["{GlobalID}"]}]}, features as {"attributes", "geometry"} with point
//       geometries {"x", "y"} and bytes in base64
//
//   replica_tool write-delta <output> <service url> <replica id>
//       <server generation> <sync model 0|1> <results json>
//       (<layer json> <changes json>)...
//       writes the service's delta for the replica: each changes file
//       {"adds", "updates": [feature with its GlobalID], "deletes":
//       ["{GlobalID}"], and for a layer with attachments "attachmentAdds",
//       "attachmentUpdates": [{"GLOBALID", "REL_GLOBALID", "ATT_NAME",
//       "CONTENT_TYPE", "DATA" (base64)}], "attachmentDeletes"}, the results file the refused uploaded edits
//       [{"layerId", "objectId", "globalId", "code", "description",
//       "changeType", "attachment"}]

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "engine_init.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/sync/Catalog_delta_dataset.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/service_layer_json.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;

// Reads the file in binary mode, so its bytes come through unchanged on every platform. A file
// that cannot be opened throws, which main reports with exit code 1.
std::string file_text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A layer's attachment table joins the replica as a dataset of its own,
// with the layer's id, as a service's replica lists it.
void add_attachment_datasets(Gdb::Database& database, Gdb::Sync_replica_definition& replica)
{
    for (const Gdb::Sync_dataset_definition& layer : replica.datasets()) {
        // Passes over datasets that are attachment tables themselves and those with a negative
        // LayerID, which belong to no service layer.
        if (layer.IsAttachment || layer.LayerID < 0)
            continue;
        const Gdb::Table_definition table = Gdb::get_table_definition_by_name(database, layer.name());
        if (!table.has_attachments())
            continue;
        const Gdb::Table_definition attachments
            = Gdb::get_table_definition_by_name(database, Gdb::attachment_table_name(layer.name()));
        Gdb::Sync_dataset_definition dataset = Gdb::Sync_dataset_definition::from_table(attachments, 2);
        dataset.LayerID = layer.LayerID;
        dataset.IsAttachment = true;
        // The direction and generations are copied from the owning layer, so both callers must
        // fill in the layers' datasets before they call this function.
        dataset.Direction = layer.Direction;
        dataset.ReplicaServerGen = layer.ReplicaServerGen;
        dataset.ReplicaClientUploadGen = layer.ReplicaClientUploadGen;
        dataset.ReplicaClientAcknowledgeUploadGen = layer.ReplicaClientAcknowledgeUploadGen;
        replica.add_dataset(dataset);
        // The owner is marked as well, so that the replica shows the link from both sides:
        // IsAttachment here, HasAttachments there.
        replica.with_dataset(layer.name(), [](Gdb::Sync_dataset_definition& owner) { owner.HasAttachments = true; });
    }
}

// Builds the replica in a fixed order: load each layer's rows, turn on change tracking, take the
// sync time, then describe the replica and store it. Bad usage returns 2; a failure while working
// is thrown and ends in main.
int make_replica(int argc, char** argv)
{
    // argv[0] and argv[1] are the program and the command and argv[2] to argv[6] the fixed
    // arguments, so the file pairs begin at 7, or at 9 after --direction and its value.
    int first_layer = 7;
    std::int32_t direction = 0;
    // The option is recognised only right after the sync model, and only when a value follows it.
    if (argc > 8 && std::string(argv[7]) == "--direction") {
        direction = std::stoi(argv[8]);
        first_layer = 9;
    }
    // The rest must be whole pairs. With argc 11 and no option, four files make two layers; argc 7
    // passes too and gives a replica without layers.
    if (argc < first_layer || (argc - first_layer) % 2 != 0) {
        std::cerr << "usage: replica_tool make-replica <output> <service url> <replica id> <server generation> "
                     "<sync model> (<layer json> <features json>)...\n";
        return 2;
    }
    const std::string output = argv[2];
    const std::string service_url = argv[3];
    const auto replica_id = Gdb::guid_from_string(argv[4]);
    if (!replica_id) {
        std::cerr << "not a GUID: " << argv[4] << "\n";
        return 2;
    }
    // Text that does not begin with a number makes stoll and stoi throw, so it ends with exit code
    // 1, not with the usage code 2.
    const std::int64_t server_gen = std::stoll(argv[5]);
    const std::int32_t sync_model = std::stoi(argv[6]);

    auto cache = Mr::Feature_cache::create(output, true);
    std::vector<std::pair<std::string, std::int64_t>> tables;
    for (int i = first_layer; i < argc; i += 2) {
        auto layer = std::make_shared<Vexa_runtimecore::Common::JSON_object>(file_text(argv[i]));
        // The number of sources before this one is added is passed along: 0 for the first layer, 1
        // for the second.
        auto source = cache->add_feature_source(layer, cache->data_sources().size());
        Vexa_runtimecore::Common::JSON_parser features(file_text(argv[i + 1]));
        source->add_features(features, false);
        // Tracking starts after the rows are in, so that loading them does not count as editing
        // them.
        source->set_change_tracked(true, service_url, sync_model);
        // The table name finds the layer's dataset again further down, and the source id becomes
        // its LayerID.
        tables.emplace_back(source->table_name(), source->source_id());
    }
    // The rows came from the service: only edits made from now on are local.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Taken after the pause, so this time is at least 2 ms later than the loading of the last row
    // and cannot share a millisecond with it.
    const std::int64_t synced = Gdb::Sync_replica_definition::now_milliseconds();
    auto database = cache->database();
    // The fields are filled in on this local object; store_replica at the end writes them to the
    // database.
    Gdb::Sync_replica_definition replica = database->required_replica();
    replica.ReplicaID = *replica_id;
    replica.ServiceName = service_url;
    replica.ReplicaServerGen = server_gen;
    replica.SyncModel = sync_model;
    replica.Direction = direction;
    // The client's generations are times in milliseconds, while the server generation is the
    // number given on the command line. The two are not to be compared with each other.
    replica.ReplicaClientUploadGen = synced;
    replica.ReplicaClientAcknowledgeUploadGen = synced;
    // Each table's dataset names its service layer and has seen the same
    // generation as the replica.
    for (const auto& entry : tables)
        replica.with_dataset(entry.first, [&](Gdb::Sync_dataset_definition& dataset) {
            dataset.LayerID = entry.second;
            dataset.ReplicaServerGen = server_gen;
            dataset.Direction = direction;
            dataset.ReplicaClientUploadGen = synced;
            dataset.ReplicaClientAcknowledgeUploadGen = synced;
        });
    // Has to follow the loop above, whose values it copies from each layer to its attachment
    // table.
    add_attachment_datasets(*database, replica);
    database->store_replica(replica);
    return 0;
}

// Parses a whole file as JSON. A syntax error is thrown with the path in front, since a command
// line can name many files and the parser's message alone would not tell which one is meant.
QJsonDocument json_file(const std::string& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(file_text(path)), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(path + ": " + error.errorString().toStdString());
    return document;
}

// The one place that fixes how GUIDs are spelled in the output, so that an id among the deletes
// and the same id in a feature's attributes are equal as text.
std::string guid_text(const Gdb::Guid& guid)
{
    return Gdb::guid_to_string(guid, true);
}

// A delta row's field value as the service would write it in JSON.
QJsonValue field_json(Gdb::Database_command& row, const Gdb::Field_definition& field)
{
    // The two key types are read by the row's own getters and return at once; the null test below
    // concerns the other fields.
    switch (field.type()) {
    case Gdb::Value_type::object_id:
        return static_cast<double>(row.get_object_id());
    case Gdb::Value_type::global_id:
        return QString::fromStdString(guid_text(row.get_global_id()));
    default:
        break;
    }
    const Gdb::Row_value value(row.bound_value(field.name()));
    if (value.is_null())
        return QJsonValue::Null;
    // Decided by the type of the value found in the row, not by the type the field declares.
    switch (value.type()) {
    case Gdb::Value_type::int16:
        return value.get_int16();
    case Gdb::Value_type::int32:
        return value.get_int32();
    case Gdb::Value_type::int64:
        // Written as a double, which holds integers exactly up to 2^53 (9007199254740992); a
        // larger one would be rounded.
        return static_cast<double>(value.get_int64());
    case Gdb::Value_type::float32:
        return static_cast<double>(value.get_float());
    case Gdb::Value_type::float64:
        return value.get_double();
    case Gdb::Value_type::date:
        return static_cast<double>(value.get_date().milliseconds());
    case Gdb::Value_type::string:
        return QString::fromStdString(value.get_string());
    case Gdb::Value_type::guid:
        return QString::fromStdString(guid_text(value.get_guid()));
    // The braces give the reference a scope of its own. Without them the jump to the default label
    // would cross its initialisation, which does not compile.
    case Gdb::Value_type::blob: {
        const std::vector<std::uint8_t>& bytes = value.get_blob();
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toBase64());
    }
    default:
        // Stops the command with the field's name instead of leaving the value out, so that a test
        // cannot mistake a missing attribute for a null one.
        throw std::runtime_error("field " + field.name() + ": a type the tool does not write");
    }
}

// The service's layers hold points; anything else is named, not guessed.
QJsonValue geometry_json(const std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry)
{
    // A null here makes delta_rows leave the geometry key out of the feature.
    if (!geometry)
        return QJsonValue::Null;
    const auto point = std::dynamic_pointer_cast<Vexa_runtimecore::Geometry::Point>(geometry);
    if (!point)
        throw std::runtime_error("a geometry other than a point");
    return QJsonObject { { "x", point->get_x() }, { "y", point->get_y() } };
}

// Turns one delta table into a JSON array. For deletes the elements are GlobalID strings; for adds
// and updates they are features with their attributes and, where there is one, their geometry.
QJsonArray delta_rows(const std::shared_ptr<Gdb::Database>& delta, const std::string& table_name, bool deletes)
{
    const std::shared_ptr<Gdb::Table> table = Gdb::Table::open(delta, table_name);
    const Gdb::Table_definition& definition = table->definition();
    // Left without a where clause, so the search returns the whole table.
    Gdb::Query_filter everything;
    Gdb::Row_cursor rows = table->search(everything);
    QJsonArray out;
    while (rows->next_row()) {
        // A delete is told by its GlobalID alone, so the other columns are not read.
        if (deletes) {
            out.append(QString::fromStdString(guid_text(rows->get_global_id())));
            continue;
        }
        QJsonObject attributes;
        // A default QJsonValue is null, so a table without a geometry field and a row without a
        // geometry both end up without the key.
        QJsonValue geometry;
        for (const Gdb::Field_definition& field : definition.fields()) {
            // The geometry goes beside the attributes, not among them, as in the features the
            // other commands read.
            if (field.type() == Gdb::Value_type::geometry)
                geometry = geometry_json(Gdb::Row_value(rows->bound_value(field.name())).get_geometry());
            else
                attributes.insert(QString::fromStdString(field.name()), field_json(*rows, field));
        }
        QJsonObject feature { { "attributes", attributes } };
        if (!geometry.isNull())
            feature.insert("geometry", geometry);
        out.append(feature);
    }
    return out;
}

// Strips SQLite's schema name for the main database when the name begins with it: "main.Parcels"
// gives "Parcels". Searching backwards from position 0 matches at the start only, so
// "domain.Parcels" stays whole.
std::string unqualified(const std::string& item_name)
{
    return item_name.rfind("main.", 0) == 0 ? item_name.substr(5) : item_name;
}

// Opens the delta, reads the replica's id and generation, then goes through the catalog's datasets
// and collects the rows of each one's delta tables. The JSON is printed in one piece at the end,
// so a failure on the way leaves standard output empty.
int read_delta(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: replica_tool read-delta <delta>\n";
        return 2;
    }
    const auto delta = Gdb::Database::open(argv[2]);
    Gdb::Catalog_delta_dataset catalog;
    catalog.attach(delta);
    QString replica_id;
    qint64 server_gen = 0;
    {
        auto replica = delta->create_command("SELECT ReplicaGUID, ServerGen FROM GDB_DataChanges");
        // Without a row the output still has both keys, with an empty replicaID and a serverGen of
        // 0.
        if (replica->next_row()) {
            replica_id = QString::fromStdString(guid_text(replica->bound_value("ReplicaGUID").get_guid()));
            // The generation is stored as text. The leading zero lets an empty text parse as 0 and
            // changes no plain number: "42" becomes "042", which stoll reads in base ten as 42.
            server_gen = std::stoll("0" + replica->bound_value("ServerGen").get_string());
        }
    }
    QJsonArray layers;
    for (const Gdb::Delta_dataset& dataset : catalog.get_datasets()) {
        // The three lists start out empty, so a reader finds all the keys even when the dataset
        // has no table for some kind of change.
        QJsonObject layer { { "id", static_cast<double>(dataset.LayerID) },
            { "name", QString::fromStdString(dataset.Name) }, { "type", dataset.Type }, { "adds", QJsonArray() },
            { "updates", QJsonArray() }, { "deletes", QJsonArray() } };
        for (const Gdb::Delta_table& table : catalog.get_deltas(dataset.ID)) {
            // Whatever is neither inserts nor updates is listed as deletes, matching the test that
            // picks the row form below.
            const char* key = table.change_type == Gdb::Delta_change_type::inserts ? "adds"
                : table.change_type == Gdb::Delta_change_type::updates             ? "updates"
                                                                                   : "deletes";
            // Replaces the empty list put under this key above.
            layer.insert(
                key, delta_rows(delta, unqualified(table.name), table.change_type == Gdb::Delta_change_type::deletes));
        }
        layers.append(layer);
    }
    const QJsonObject out { { "replicaID", replica_id }, { "serverGen", static_cast<double>(server_gen) },
        { "layers", layers } };
    // The result goes to standard output and messages go to standard error, so a caller can parse
    // the output as it is.
    std::cout << QJsonDocument(out).toJson(QJsonDocument::Compact).toStdString() << "\n";
    return 0;
}

// The feature's attributes without its object id: the delta's rows are
// matched by GlobalID, and the local file numbers its own rows.
QJsonObject without_object_id(QJsonObject feature, const std::string& oid_field)
{
    QJsonObject attributes = feature.value("attributes").toObject();
    attributes.remove(QString::fromStdString(oid_field));
    // The attributes were a copy, so the shortened object has to be put back into the feature. The
    // feature itself came by value, and the caller's stays unchanged.
    feature.insert("attributes", attributes);
    return feature;
}

// The bridge between the two JSON libraries: objects built with Qt are passed as text to the
// engine's parsers.
std::string json_text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Finds the local row of a feature the service names by GlobalID. A text that is no GUID and a
// GUID without a row both throw, so a changes file that names an unknown feature fails instead of
// being skipped.
std::int64_t object_id_of(Mr::Feature_cache::Data_source& source, const QString& global_id)
{
    const auto guid = Gdb::guid_from_string(global_id.toStdString());
    if (!guid)
        throw std::runtime_error("not a GUID: " + global_id.toStdString());
    Gdb::Query_filter filter;
    // The GUID is formatted anew from its parsed value, so the comparison does not depend on the
    // letter case or braces used in the changes file.
    filter.set_where_clause(Mr::Feature_cache::Data_source::quote_identifier(source.global_id_field()) + " = '"
        + Gdb::guid_to_string(*guid, true) + "'");
    Gdb::Row_cursor rows = source.table()->search(filter);
    if (!rows->next_row())
        throw std::runtime_error("no row " + global_id.toStdString());
    return rows->get_object_id();
}

// Collects the column values for an update from a feature's JSON. The engine's table definition
// decides which attributes are taken and as which type; attributes it does not know are ignored.
Gdb::Row_values row_values(Mr::Feature_cache::Data_source& source, const QJsonObject& feature)
{
    Gdb::Row_values row;
    const QJsonObject attributes = feature.value("attributes").toObject();
    // The same attributes in the engine's own JSON type, which json_to_value needs; the Qt object
    // serves to test which fields are present.
    const Vexa_runtimecore::Common::JSON_object parsed(json_text(attributes));
    for (const Gdb::Field_definition& field : source.table()->definition().fields()) {
        // The keys are left out because the row to update has already been found by its GlobalID
        // and keeps both ids.
        const bool key = field.type() == Gdb::Value_type::object_id || field.type() == Gdb::Value_type::global_id;
        // A field absent from the feature gets no entry in the row, unlike one given as null,
        // which is converted and passed on. The presence test also comes before the value is
        // dereferenced below.
        if (key || field.type() == Gdb::Value_type::geometry
            || !attributes.contains(QString::fromStdString(field.name())))
            continue;
        row.emplace(field.name(), Mr::json_to_value(*parsed.get_value(field.name()), field.type()));
    }
    const QJsonObject geometry = feature.value("geometry").toObject();
    // A missing or null geometry turns into an empty object without "x", so the row gets no
    // geometry entry; nor does it in a layer without a geometry field.
    if (!source.geometry_field().empty() && geometry.contains("x"))
        row.emplace(source.geometry_field(),
            Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(
                geometry.value("x").toDouble(), geometry.value("y").toDouble())));
    return row;
}

// An attachment row from its fields as the stand-in writes them: the
// attachment table's names, the bytes in base64.
Gdb::Row_values attachment_values(const QJsonObject& fields)
{
    Gdb::Row_values row;
    const QByteArray data = QByteArray::fromBase64(fields.value("DATA").toString().toLatin1());
    // Both ids must be GUIDs: the attachment's own and that of the feature it belongs to. The text
    // fields are less strict and become empty when missing.
    for (const char* key : { "GLOBALID", "REL_GLOBALID" }) {
        const auto guid = Gdb::guid_from_string(fields.value(key).toString().toStdString());
        if (!guid)
            throw std::runtime_error(std::string("not a GUID in ") + key);
        row.emplace(key, Gdb::Row_value(*guid));
    }
    row.emplace("ATT_NAME", Gdb::Row_value(fields.value("ATT_NAME").toString().toStdString()));
    row.emplace("CONTENT_TYPE", Gdb::Row_value(fields.value("CONTENT_TYPE").toString().toStdString()));
    // Computed from the decoded bytes, not from the base64 text: eight characters without padding
    // make a size of 6.
    row.emplace("DATA_SIZE", Gdb::Row_value(static_cast<std::int32_t>(data.size())));
    row.emplace("DATA", Gdb::Row_value(std::vector<std::uint8_t>(data.begin(), data.end())));
    return row;
}

// The counterpart of object_id_of for an attachment table, where the GlobalID column has a fixed
// name and needs no lookup in a layer source.
std::int64_t attachment_id_of(Gdb::Table& attachments, const QString& global_id)
{
    const auto guid = Gdb::guid_from_string(global_id.toStdString());
    if (!guid)
        throw std::runtime_error("not a GUID: " + global_id.toStdString());
    Gdb::Query_filter filter;
    filter.set_where_clause("GLOBALID = '" + Gdb::guid_to_string(*guid, true) + "'");
    Gdb::Row_cursor rows = attachments.search(filter);
    if (!rows->next_row())
        throw std::runtime_error("no attachment " + global_id.toStdString());
    return rows->get_object_id();
}

// The refused uploaded edits, in the results table as the service writes
// it (with the ObjectType column the client reads).
void write_edit_results(const std::shared_ptr<Gdb::Database>& delta, const QJsonArray& results)
{
    // The delta comes from one of two ways in write_delta and may or may not hold this table yet;
    // dropping it first leads to the same columns in both cases.
    delta->connection().execute("DROP TABLE IF EXISTS GDB_DataChangesEditResults");
    delta->connection().execute("CREATE TABLE GDB_DataChangesEditResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "ObjectId int64, ObjectGuid uuidtext, Success int32, Code int32, Description "
                                "TEXT(255), ChangeType int32, SyncedLayerId int32, ObjectType int32)");
    // Success is a literal 0, as the rows written here are refusals. It takes no placeholder, so
    // parameter 3 is Code and the last one, 7, is ObjectType.
    auto insert = delta->prepare_sql("INSERT INTO GDB_DataChangesEditResults (ObjectId, ObjectGuid, Success, Code, "
                                     "Description, ChangeType, SyncedLayerId, ObjectType) VALUES (?, ?, 0, ?, ?, ?, "
                                     "?, ?)");
    // One transaction around all the rows, so that SQLite does not commit them one by one.
    delta->connection().execute("BEGIN");
    for (const QJsonValue& entry : results) {
        const QJsonObject result = entry.toObject();
        const auto guid = Gdb::guid_from_string(result.value("globalId").toString().toStdString());
        // One prepared statement serves all the entries, so it is set back before the next values
        // are bound.
        insert->reset();
        // A missing objectId is written as -1, and so is a missing changeType; a missing code or
        // layerId becomes 0.
        insert->bind_int64(1, static_cast<std::int64_t>(result.value("objectId").toDouble(-1)));
        // Here an id that does not parse is no error: the row gets a default Guid and the other
        // columns still describe the refusal.
        insert->bind_guid(2, guid ? *guid : Gdb::Guid {});
        insert->bind_int32(3, result.value("code").toInt());
        insert->bind_string(4, result.value("description").toString().toStdString());
        insert->bind_int32(5, result.value("changeType").toInt(-1));
        insert->bind_int32(6, result.value("layerId").toInt());
        insert->bind_int32(7, result.value("attachment").toBool() ? 1 : 0);
        insert->execute();
    }
    // Releases the statement before the transaction ends, so that it is not still open when the
    // commit runs.
    insert.reset();
    delta->connection().execute("COMMIT");
}

// The service's delta is written by the engine the way a client's is: a
// scratch replica of the layers holds the rows to update and delete as
// the service's own, then takes the changes as edits, and its upload delta
// is the file. Without a change the delta carries only the replica.
int write_delta(int argc, char** argv)
{
    // The results file takes argv[7], so the pairs begin at 8. No pair at all is accepted and
    // gives a delta that lists no layers.
    if (argc < 8 || (argc - 8) % 2 != 0) {
        std::cerr << "usage: replica_tool write-delta <output> <service url> <replica id> <server generation> "
                     "<sync model> <results json> (<layer json> <changes json>)...\n";
        return 2;
    }
    const std::string output = argv[2];
    const std::string service_url = argv[3];
    const auto replica_id = Gdb::guid_from_string(argv[4]);
    if (!replica_id) {
        std::cerr << "not a GUID: " << argv[4] << "\n";
        return 2;
    }
    const std::int64_t server_gen = std::stoll(argv[5]);
    const std::int32_t sync_model = std::stoi(argv[6]);
    const QJsonArray results = json_file(argv[7]).array();
    const std::string scratch = output + ".scratch.geodatabase";
    // A run that ended with an exception does not reach the removal at the end, so its scratch
    // file may still be there. It goes first, and a failed removal does not matter when there was
    // none.
    std::remove(scratch.c_str());

    // Decides below whether the engine derives the delta from the scratch replica or an empty one
    // is set up by hand.
    bool changed = false;
    {
        auto cache = Mr::Feature_cache::create(scratch, true);
        // A file thrown away at the end: no wait for the disk.
        cache->database()->connection().execute("PRAGMA synchronous = OFF");
        std::vector<std::pair<std::shared_ptr<Mr::Feature_cache::Feature_source>, QJsonObject>> layers;
        for (int i = 8; i < argc; i += 2) {
            auto layer = std::make_shared<Vexa_runtimecore::Common::JSON_object>(file_text(argv[i]));
            auto source = cache->add_feature_source(layer, cache->data_sources().size());
            const QJsonObject changes = json_file(argv[i + 1]).object();
            // The rows the changes refer to must exist before tracking starts; otherwise a change
            // to them could not count as an update or a delete. An updated feature goes in with
            // its new values already, and the later update writes them once more as a tracked
            // edit.
            QJsonArray existing;
            for (const QJsonValue& feature : changes.value("updates").toArray())
                existing.append(without_object_id(feature.toObject(), source->oid_field()));
            // For a row that will only be deleted, the GlobalID is enough.
            for (const QJsonValue& global_id : changes.value("deletes").toArray())
                existing.append(QJsonObject { { "attributes",
                    QJsonObject { { QString::fromStdString(source->global_id_field()), global_id } } } });
            // Wrapped in a "features" list, the same form as the query replies make_replica loads.
            Vexa_runtimecore::Common::JSON_parser features(json_text(QJsonObject { { "features", existing } }));
            source->add_features(features, false);
            // The attachments to update or delete are there before the
            // changes are tracked, as the service's own.
            const QJsonArray kept_attachments = changes.value("attachmentUpdates").toArray();
            const QJsonArray doomed_attachments = changes.value("attachmentDeletes").toArray();
            if (!kept_attachments.isEmpty() || !doomed_attachments.isEmpty()) {
                const auto attachments
                    = Gdb::Table::open(cache->database(), Gdb::attachment_table_name(source->table_name()));
                for (const QJsonValue& fields : kept_attachments)
                    attachments->insert_row(attachment_values(fields.toObject()), true);
                // Only the GlobalID of a doomed attachment counts. The other fields are filler,
                // with a well-formed feature id because attachment_values refuses a row without
                // one.
                for (const QJsonValue& global_id : doomed_attachments)
                    attachments->insert_row(
                        attachment_values(QJsonObject { { "GLOBALID", global_id },
                            { "REL_GLOBALID", "{00000000-0000-0000-0000-000000000001}" }, { "ATT_NAME", "gone" },
                            { "CONTENT_TYPE", "application/octet-stream" }, { "DATA", "AA==" } }),
                        true);
            }
            // From here on the layer's changes are tracked; the rows and attachments above were
            // loaded before that and stand for what the service already had.
            source->set_change_tracked(true, service_url, sync_model);
            // Kept for a second pass: the edits have to wait until the replica with its sync time
            // is stored.
            layers.emplace_back(source, changes);
        }
        // This pause and the one after store_replica keep the sync time apart from what surrounds
        // it. If the last row is loaded at millisecond 1000, synced is at least 1002 and the first
        // edit comes at 1004 or later.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::int64_t synced = Gdb::Sync_replica_definition::now_milliseconds();
        auto database = cache->database();
        Gdb::Sync_replica_definition replica = database->required_replica();
        replica.ReplicaID = *replica_id;
        replica.ServiceName = service_url;
        replica.ReplicaServerGen = server_gen;
        replica.SyncModel = sync_model;
        replica.ReplicaClientUploadGen = synced;
        replica.ReplicaClientAcknowledgeUploadGen = synced;
        for (const auto& entry : layers)
            replica.with_dataset(entry.first->table_name(), [&](Gdb::Sync_dataset_definition& dataset) {
                // The dataset takes the layer's id from its source, and the catalog check at the
                // end compares against that same id.
                dataset.LayerID = entry.first->source_id();
                dataset.ReplicaServerGen = server_gen;
                dataset.ReplicaClientUploadGen = synced;
                dataset.ReplicaClientAcknowledgeUploadGen = synced;
            });
        // Copies the values just set on the layers, so it cannot move above the loop.
        add_attachment_datasets(*database, replica);
        database->store_replica(replica);
        // Separates the edits below from the sync time, so that they fall in a later millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

        for (const auto& [source, changes] : layers) {
            for (const QJsonValue& feature : changes.value("adds").toArray()) {
                // The feature keeps its GlobalID, by which the client will know it, and gets a new
                // object id in the scratch file.
                source->add_feature(Vexa_runtimecore::Common::JSON_object(
                                        json_text(without_object_id(feature.toObject(), source->oid_field()))),
                    false);
                changed = true;
            }
            for (const QJsonValue& entry : changes.value("updates").toArray()) {
                const QJsonObject feature = entry.toObject();
                const QString global_id = feature.value("attributes")
                                              .toObject()
                                              .value(QString::fromStdString(source->global_id_field()))
                                              .toString();
                // The object id in the changes file is the service's and may differ from the
                // scratch row's, so the row is looked up by GlobalID.
                source->update_row(object_id_of(*source, global_id), row_values(*source, feature));
                changed = true;
            }
            // All the ids are looked up before anything is deleted, so an unknown GlobalID stops
            // the command with this layer's rows still in place.
            std::vector<std::int64_t> doomed;
            for (const QJsonValue& global_id : changes.value("deletes").toArray())
                doomed.push_back(object_id_of(*source, global_id.toString()));
            source->delete_rows(doomed, false);
            // Combined with the earlier value, so that a layer without deletes does not undo what
            // another layer has set.
            changed = changed || !doomed.empty();
            const QJsonArray attachment_adds = changes.value("attachmentAdds").toArray();
            const QJsonArray attachment_updates = changes.value("attachmentUpdates").toArray();
            const QJsonArray attachment_deletes = changes.value("attachmentDeletes").toArray();
            // Leaves before the attachment table is opened, since a layer without attachments need
            // not have one.
            if (attachment_adds.isEmpty() && attachment_updates.isEmpty() && attachment_deletes.isEmpty())
                continue;
            const auto attachments = Gdb::Table::open(database, Gdb::attachment_table_name(source->table_name()));
            for (const QJsonValue& fields : attachment_adds)
                attachments->insert_row(attachment_values(fields.toObject()), true);
            for (const QJsonValue& fields : attachment_updates) {
                Gdb::Row_values row = attachment_values(fields.toObject());
                // The GlobalID serves to find the row and is not itself a change, so it is taken
                // out of the new values and read again from the fields for the lookup.
                row.erase("GLOBALID");
                attachments->update_row(
                    attachment_id_of(*attachments, fields.toObject().value("GLOBALID").toString()), row);
            }
            std::vector<std::int64_t> doomed_attachments;
            for (const QJsonValue& global_id : attachment_deletes)
                doomed_attachments.push_back(attachment_id_of(*attachments, global_id.toString()));
            if (!doomed_attachments.empty())
                attachments->delete_rows(doomed_attachments);
            // Reached only when at least one of the three attachment lists has an entry, so no
            // further test is needed.
            changed = true;
        }
        std::shared_ptr<Gdb::Database> delta;
        if (changed) {
            // The engine picks the edits out of the scratch replica and writes them to the output
            // file.
            delta = Gdb::create_upload_delta(database, output, Gdb::Create_mode::fail_existing);
        } else {
            // With nothing to upload, the file gets just the bookkeeping tables and the replica's
            // id and server generation.
            delta = Gdb::Database::create(output, Gdb::Create_mode::fail_existing);
            Gdb::Catalog_delta_dataset bookkeeping;
            bookkeeping.create_tables(delta);
            bookkeeping.add_replica(*replica_id, server_gen);
        }
        // Every layer is listed, changed or not, as the service lists the
        // layers it synchronised.
        Gdb::Catalog_delta_dataset catalog;
        catalog.attach(delta);
        // Read once, before anything is added, so the test below sees the datasets the delta was
        // created with.
        const std::vector<Gdb::Delta_dataset> listed = catalog.get_datasets();
        // Adds a dataset unless the delta has it. Layer id and type are compared together because
        // a layer and its attachment table share the id: a listed feature class with id 3 must not
        // hide the missing attachments of layer 3.
        const auto list = [&](const std::string& name, Gdb::Delta_dataset_type type, std::int64_t layer_id) {
            const bool found = std::any_of(listed.begin(), listed.end(), [&](const Gdb::Delta_dataset& dataset) {
                return dataset.LayerID == layer_id && dataset.Type == static_cast<std::int32_t>(type);
            });
            if (!found)
                catalog.add_dataset(name, static_cast<std::int32_t>(type), layer_id, server_gen);
        };
        for (const auto& entry : layers) {
            const auto& source = entry.first;
            // A layer without a geometry field is listed as a table, one with a geometry field as
            // a feature class.
            list(source->table_name(),
                source->geometry_field().empty() ? Gdb::Delta_dataset_type::table
                                                 : Gdb::Delta_dataset_type::feature_class,
                source->source_id());
            // The attachment dataset is listed whenever the layer can have attachments, even if
            // none of them changed.
            if (source->table()->definition().has_attachments())
                list(Gdb::attachment_table_name(source->table_name()), Gdb::Delta_dataset_type::attachment,
                    source->source_id());
        }
        write_edit_results(delta, results);
        // Closed explicitly once the catalog and the results are written, as the last use of the
        // output file.
        delta->close();
    }
    // Stands after the block so that the cache and its database handles are gone by now; some
    // platforms do not delete a file that is still open.
    std::remove(scratch.c_str());
    return 0;
}

} // namespace

// Picks the command and turns its outcome into an exit code: 0 for success, 1 for a failure thrown
// while working, 2 for wrong usage.
int main(int argc, char** argv)
{
    // Comes before any command, as all three use the engine's database classes.
    Vexa_runtimecore::engine_init();
    // Without arguments the command is empty, matches none of the names and falls through to the
    // usage text.
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "make-replica")
            return make_replica(argc, argv);
        if (command == "read-delta")
            return read_delta(argc, argv);
        if (command == "write-delta")
            return write_delta(argc, argv);
    } catch (const Vexa_runtimecore::Common::Exception& failure) {
        // Engine exceptions have their own handler ahead of the general one because they carry a
        // message besides what(), and both are printed.
        std::cerr << command << ": " << failure.what() << ": " << failure.message() << "\n";
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << command << ": " << failure.what() << "\n";
        return 1;
    }
    std::cerr << "usage: replica_tool make-replica | read-delta | write-delta ...\n";
    return 2;
}

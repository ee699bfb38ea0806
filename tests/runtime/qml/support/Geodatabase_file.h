#pragma once

// A local geodatabase made in the test's folder through the engine's own
// geodatabase code, and what the sqlite3 tool reads from it in a process of
// its own. The layer "Parcels" (id 0, points with their X and Y, attachments)
// relates to the table "Owners" (id 2) through a relationship class on OWNER;
// "Sites" (id 1, points) is a second layer. Rows come from a fixed seed, so the tool
// and the tables read the same file.

#include "common/json/JSON_object.h"
#include "common/text/Date_time.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qml_geodatabase_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

inline std::string field(const std::string& name, const std::string& type, const std::string& extra = {})
{
    const bool key = type == "vexaFieldTypeOID" || type == "vexaFieldTypeGlobalID";
    return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\",\"alias\":\"" + name + "\""
        + (key ? ",\"editable\":false,\"nullable\":false" : ",\"editable\":true,\"nullable\":true") + extra + "}";
}

inline std::string parcels_json()
{
    return "{\"id\":0,\"name\":\"Parcels\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
           "\"objectIdField\":\"OBJECTID\",\"globalIdField\":\"GlobalID\",\"displayField\":\"NAME\","
           "\"hasAttachments\":true,\"capabilities\":\"Create,Delete,Query,Update,Editing\","
           "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":100,\"ymax\":100,\"spatialReference\":{\"wkid\":4326}},"
           "\"relationships\":[{\"id\":0,\"name\":\"ParcelOwners\",\"relatedTableId\":2,"
           "\"cardinality\":\"vexaRelCardinalityOneToMany\",\"role\":\"vexaRelRoleOrigin\",\"keyField\":\"OWNER\"}],"
           "\"drawingInfo\":{\"renderer\":{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
           "\"style\":\"vexaSMSCircle\",\"color\":[255,0,0,255],\"size\":8}}},"
           "\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID") + "," + field("GlobalID", "vexaFieldTypeGlobalID") + ","
        + field("NAME", "vexaFieldTypeString", ",\"length\":50") + "," + field("STATUS", "vexaFieldTypeInteger") + ","
        + field("AREA", "vexaFieldTypeDouble") + "," + field("SURVEYED", "vexaFieldTypeDate") + ","
        + field("OWNER", "vexaFieldTypeInteger") + "," + field("X", "vexaFieldTypeDouble") + ","
        + field("Y", "vexaFieldTypeDouble") + "]}";
}

inline std::string sites_json()
{
    return "{\"id\":1,\"name\":\"Sites\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
           "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Create,Delete,Query,Update,Editing\","
           "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":100,\"ymax\":100,\"spatialReference\":{\"wkid\":4326}},"
           "\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID") + "," + field("LABEL", "vexaFieldTypeString", ",\"length\":20") + "]}";
}

inline std::string owners_json()
{
    return "{\"id\":2,\"name\":\"Owners\",\"type\":\"Table\",\"objectIdField\":\"OBJECTID\","
           "\"capabilities\":\"Create,Delete,Query,Update,Editing\",\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID") + "," + field("OWNER_NAME", "vexaFieldTypeString", ",\"length\":50")
        + "]}";
}

inline std::shared_ptr<Vexa_runtimecore::Common::JSON_object> parsed(const std::string& text)
{
    return std::make_shared<Vexa_runtimecore::Common::JSON_object>(text);
}

const char* const parcel_names[] = { "Oak", "O'Brien", "Maple", "elm", "Ash_1", "Birch%", "", "Cedar" };

struct Geodatabase_file
{
    // `parcels` generated parcels (some with null columns), 4 sites and
    // `owners` owners; with `service_url` the layers are a sync-enabled
    // replica of that service in the given sync model.
    explicit Geodatabase_file(int parcels = 20, int owners = 5, const std::string& service_url = {},
        std::int32_t sync_model = 1, const QString& name = QStringLiteral("city.geodatabase"))
        : path(QDir(folder.path()).filePath(name))
    {
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto parcel_source = cache->add_feature_source(parsed(parcels_json()), 0);
        auto site_source = cache->add_feature_source(parsed(sites_json()), 1);
        auto owner_source = cache->add_feature_source(parsed(owners_json()), 2);
        std::mt19937 random(11);
        for (int i = 1; i <= parcels; ++i) {
            // The point's coordinates are kept in X and Y too, so the sqlite3
            // tool can select by area without reading the shape.
            const double x = double(random() % 1000) / 10.0;
            const double y = double(random() % 1000) / 10.0;
            Gdb::Row_values row {
                { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y)) },
                { "X", Gdb::Row_value(x) },
                { "Y", Gdb::Row_value(y) },
                { "NAME", Gdb::Row_value(std::string(parcel_names[random() % 8])) },
                { "STATUS", Gdb::Row_value(std::int32_t(random() % 5)) },
                { "AREA", Gdb::Row_value(double(random() % 100000) / 8.0) },
                { "OWNER", Gdb::Row_value(std::int32_t(1 + random() % owners)) },
            };
            if (random() % 4 != 0)
                row["SURVEYED"] = Gdb::Row_value(
                    Vexa_runtimecore::Common::Date_time(1500000000000LL + std::int64_t(random() % 100000) * 3600000));
            parcel_source->add_row(row, true);
        }
        for (int i = 1; i <= 4; ++i)
            site_source->add_row(
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(i, i)) },
                    { "LABEL", Gdb::Row_value("site " + std::to_string(i)) } },
                true);
        for (int i = 1; i <= owners; ++i)
            owner_source->add_row({ { "OWNER_NAME", Gdb::Row_value("owner " + std::to_string(i)) } }, true);
        Gdb::Relationship_class_definition definition;
        definition.set_name("ParcelOwners");
        definition.set_origin_class_name("Parcels");
        definition.set_destination_class_name("Owners");
        definition.set_origin_keys("OWNER", "OBJECTID");
        definition.set_cardinality(Gdb::Relationship_cardinality::one_to_many);
        Gdb::create_relationship_class(parcel_source->database(), definition);
        if (!service_url.empty()) {
            std::vector<std::pair<std::string, std::int32_t>> tables;
            for (const auto& source : { parcel_source, site_source, owner_source }) {
                source->set_change_tracked(true, service_url, sync_model);
                tables.emplace_back(source->table_name(), source->source_id());
            }
            // As a service's replica: registered under an id, its rows the
            // state of the last synchronisation.
            const std::int64_t synced = Gdb::Sync_replica_definition::now_milliseconds() + 1;
            Gdb::Sync_replica_definition replica = cache->database()->required_replica();
            replica.ReplicaID = *Gdb::guid_from_string("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}");
            replica.ServiceName = service_url;
            replica.ReplicaServerGen = 42;
            replica.SyncModel = sync_model;
            replica.ReplicaClientUploadGen = synced;
            replica.ReplicaClientAcknowledgeUploadGen = synced;
            for (const auto& entry : tables)
                replica.with_dataset(entry.first, [&](Gdb::Sync_dataset_definition& dataset) {
                    dataset.LayerID = entry.second;
                    dataset.ReplicaServerGen = 42;
                    dataset.ReplicaClientUploadGen = synced;
                    dataset.ReplicaClientAcknowledgeUploadGen = synced;
                });
            cache->database()->store_replica(replica);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    // Takes the replica's registration away: no longer sync-enabled.
    static void unregister(const QString& path)
    {
        auto cache = Mr::Feature_cache::open(path.toStdString(), false);
        Gdb::Sync_replica_definition replica = cache->database()->required_replica();
        replica.ReplicaID = Gdb::Guid {};
        replica.ServiceName.clear();
        cache->database()->store_replica(replica);
    }

    QTemporaryDir folder;
    QString path;
};

// The tool's output of the statements on the file; a failure fails the test.
inline QString sqlite(const QString& file, const QString& sql)
{
    QProcess tool;
    // The leak run preloads its sanitizer into the test; the tool runs
    // without it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("sqlite3"), { file, sql });
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << tool.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace qml_geodatabase_test

/*
 * Turns layer definitions written as JSON text into a database file in a temporary folder and
 * fills the first table with pseudo-random rows. The definition functions build their column
 * entries with one shared helper, and each table is registered under the id its own JSON carries.
 * One generator supplies all draws, so adding or removing a draw changes the values that follow
 * it. The constructor lets go of the engine's objects at its end; a test then works from the path
 * and the recorded locations.
 */
#pragma once

#include "../Table_fixture.h"

#include "common/text/Date_time.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QFile>
#include <QMap>
#include <QPoint>

#include <random>

// A geodatabase file made through the engine's feature cache: the point
// layer "Parcels" (id 0) with text, integer, double and date columns and a
// relationship to the plain table "Owners" (id 1), and a layer "ReadOnly"
// (id 2) whose capabilities allow no editing. Rows are generated from a
// fixed seed, so the sqlite3 tool and the table see the same file.
namespace geodatabase_test {

using namespace data_test;

// `extra` is pasted right after the alias, so it must begin with a comma. It replaces the default
// flags instead of adding to them: a caller that passes a length has to repeat editable and
// nullable.
inline std::string field(const std::string& name, const std::string& type, const std::string& alias,
    const std::string& extra = ",\"editable\":true,\"nullable\":true")
{
    return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\",\"alias\":\"" + alias + "\"" + extra + "}";
}

// `keys` lands between the end of the fields array and the closing brace, so it too needs a
// leading comma, as in ,"someKey":true.
inline std::string parcels_json(
    const std::string& capabilities = "Create,Delete,Query,Update,Editing", const std::string& keys = {})
{
    return "{\"id\":0,\"name\":\"Parcels\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
           "\"objectIdField\":\"OBJECTID\",\"displayField\":\"NAME\",\"capabilities\":\""
        + capabilities
        + "\",\"copyrightText\":\"(c) city\",\"description\":\"parcels of the city\","
          "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":100,\"ymax\":100,\"spatialReference\":{\"wkid\":4326}},"
          "\"relationships\":[{\"id\":0,\"name\":\"ParcelOwners\",\"relatedTableId\":1,"
          "\"cardinality\":\"vexaRelCardinalityOneToMany\",\"role\":\"vexaRelRoleOrigin\",\"keyField\":\"OWNER\"}],"
          "\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID", "OBJECTID", ",\"editable\":false") + ","
        + field("NAME", "vexaFieldTypeString", "Name", ",\"length\":50,\"editable\":true,\"nullable\":true") + ","
        + field("STATUS", "vexaFieldTypeInteger", "Status") + ","
        + field("POP_2010", "vexaFieldTypeInteger", "Population") + "," + field("AREA", "vexaFieldTypeDouble", "Area")
        + "," + field("STATE", "vexaFieldTypeString", "State", ",\"length\":8,\"editable\":true,\"nullable\":true")
        + "," + field("SURVEYED", "vexaFieldTypeDate", "Surveyed") + ","
        + field("OWNER", "vexaFieldTypeInteger", "Owner") + "]" + keys + "}";
}

inline std::string owners_json()
{
    return "{\"id\":1,\"name\":\"Owners\",\"type\":\"Table\",\"objectIdField\":\"OBJECTID\","
           "\"capabilities\":\"Query,Editing\",\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID", "OBJECTID", ",\"editable\":false") + ","
        + field("OWNER_NAME", "vexaFieldTypeString", "Owner name", ",\"length\":50,\"editable\":true") + "]}";
}

inline std::string read_only_json()
{
    return "{\"id\":2,\"name\":\"ReadOnly\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPolygon\","
           "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Create,Update\","
           "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":100,\"ymax\":100,\"spatialReference\":{\"wkid\":4326}},"
           "\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID", "OBJECTID", ",\"editable\":false") + "]}";
}

// Quotes, a percent sign and an underscore mean something in SQL literals or LIKE patterns. The
// constructor picks with random() % 8, which has to follow the length of this array.
const char* const names[] = { "Oak", "O'Brien", "Maple \"Big\"", "elm", "Ash_1", "Birch%", "", "Cedar" };
const char* const states[] = { "WA", "OR", "CA", "NV" };

// The file with `rows` generated parcels (some with null columns) and
// three owners.
struct Geodatabase_file
{
    // With change tracking, the generated rows are the state of the last
    // synchronisation.
    explicit Geodatabase_file(int rows = 20, bool tracked = false)
    {
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto parcels = cache->add_feature_source(parsed(parcels_json()), 0);
        cache->add_feature_source(parsed(owners_json()), 1);
        cache->add_feature_source(parsed(read_only_json()), 2);
        std::mt19937 random(7);
        for (int i = 1; i <= rows; ++i) {
            Gdb::Row_values row = point_row(random() % 100, random() % 100, names[random() % 8]);
            // The cast is unchecked and relies on point_row storing a Point under SHAPE.
            const auto point
                = std::static_pointer_cast<Vexa_runtimecore::Geometry::Point>(row["SHAPE"].get_geometry());
            const QPoint location(int(point->get_x()), int(point->get_y()));
            row["STATUS"] = Gdb::Row_value(std::int32_t(random() % 4));
            // About one row in five gets no value here. The value is drawn only when it is stored,
            // so a skipped one also shifts the later draws.
            if (random() % 5 != 0)
                row["POP_2010"] = Gdb::Row_value(std::int32_t(random() % 10000));
            // Dividing by 7 mostly gives fractions without an exact decimal form: 100 becomes
            // 14.2857...
            row["AREA"] = Gdb::Row_value(double(random() % 100000) / 7.0);
            row["STATE"] = Gdb::Row_value(std::string(states[random() % 4]));
            // The offset reaches 99999 * 3600000 = 359996400000, beyond 32 bits, hence the
            // widening before the multiplication.
            if (random() % 6 != 0)
                row["SURVEYED"] = Gdb::Row_value(
                    Vexa_runtimecore::Common::Date_time(1500000000000LL + std::int64_t(random() % 100000) * 3600000));
            row["OWNER"] = Gdb::Row_value(std::int32_t(1 + random() % 3));
            locations.insert(parcels->add_row(row, true), location);
        }
        // Tracking starts after the loop, so the inserts above run without it.
        if (tracked)
            parcels->set_change_tracked(true, "service", 0);
        // Left to the end of the scope, these would go in the opposite order, parcels before
        // cache.
        cache.reset();
        parcels.reset();
    }

    // Must stay declared before `path`, whose initialiser reads it. The directory and the database
    // in it are deleted with this object.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("city.geodatabase"));
    // Each generated parcel's point by object id.
    QMap<qint64, QPoint> locations;
};

} // namespace geodatabase_test

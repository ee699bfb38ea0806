#pragma once

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Geodatabases made in the test's folder through the engine's feature
// cache, from service layer JSON written here, and what the sqlite3 tool
// reads from or does to them in a process of its own.
namespace data_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// A point layer in WGS 84 over 0..10 with an object id, a name and a count.
inline std::string point_layer_json(const std::string& name, int id, const std::string& keys = {})
{
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name
        + "\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\",\"objectIdField\":\"OBJECTID\","
          "\"capabilities\":\"Query,Editing\","
          "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":10,\"ymax\":10,\"spatialReference\":{\"wkid\":4326}},"
          "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"},"
          "{\"name\":\"NAME\",\"type\":\"vexaFieldTypeString\",\"alias\":\"Name\",\"length\":50,\"editable\":true,"
          "\"nullable\":true}]"
        + keys + "}";
}

inline std::shared_ptr<Vexa_runtimecore::Common::JSON_object> parsed(const std::string& text)
{
    return std::make_shared<Vexa_runtimecore::Common::JSON_object>(text);
}

inline Gdb::Row_values point_row(double x, double y, const std::string& name)
{
    return { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y)) },
        { "NAME", Gdb::Row_value(name) } };
}

// The tool's output of the statements on the file; a failure fails the test.
inline QString sqlite(const QString& file, const QString& sql)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), { file, sql });
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << tool.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

struct Point_cache
{
    // A cache with the layer "Points" holding rows 1 to count.
    explicit Point_cache(int count = 0, const std::string& keys = {})
    {
        cache = Mr::Feature_cache::create(path.toStdString(), false);
        points = cache->add_feature_source(parsed(point_layer_json("Points", 0, keys)), 0);
        for (int i = 1; i <= count; ++i)
            points->add_row(point_row(i % 10, i % 7, "p" + std::to_string(i)), true);
    }

    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("points.geodatabase"));
    std::shared_ptr<Mr::Feature_cache> cache;
    std::shared_ptr<Mr::Feature_cache::Feature_source> points;
};

} // namespace data_test

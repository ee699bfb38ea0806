#pragma once

#include "Scratch_database.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Service layer JSON made in the test from the keys a service sends, caches
// on files of the test's temporary folder, and what the sqlite3 tool reads
// from them in a process of its own.
namespace feature_cache_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Cache = Mr::Feature_cache;

// The text as a JSON string literal.
inline std::string json_text(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

inline std::string field_json(const std::string& name, const std::string& type, const std::string& extra = {})
{
    return "{\"name\":" + json_text(name) + ",\"type\":\"" + type + "\",\"alias\":" + json_text(name) + extra + "}";
}

// A point layer in WGS 84 with an object id, a name and a count; more keys
// and fields go in through the arguments.
inline std::string point_layer_json(const std::string& name = "Points", const std::string& keys = {},
    const std::vector<std::string>& more_fields = {}, std::int32_t id = 0)
{
    std::string fields = field_json("OBJECTID", "vexaFieldTypeOID") + ","
        + field_json("NAME", "vexaFieldTypeString", ",\"length\":50,\"editable\":true,\"nullable\":true") + ","
        + field_json("COUNT", "vexaFieldTypeInteger", ",\"editable\":true");
    for (const std::string& field : more_fields)
        fields += "," + field;
    return "{\"id\":" + std::to_string(id) + ",\"name\":" + json_text(name)
        + ",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\",\"objectIdField\":\"OBJECTID\","
          "\"capabilities\":\"Query,Editing\","
          "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":10,\"ymax\":10,\"spatialReference\":{\"wkid\":4326}},"
          "\"fields\":["
        + fields + "]" + keys + "}";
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

inline std::string sqlite(const std::filesystem::path& file, const std::string& sql)
{
    return geodatabase_test::run_sqlite_script("sqlite3", file, sql);
}

// The object ids of the table Points that the sqlite3 tool selects with the
// where clause.
inline std::set<std::int64_t> points_selected_by_tool(const std::filesystem::path& file, const std::string& where_clause)
{
    std::set<std::int64_t> ids;
    for (const std::string& line :
        geodatabase_test::output_lines(sqlite(file, "select OBJECTID from Points where " + where_clause + ";")))
        ids.insert(std::stoll(line));
    return ids;
}

// A listener that keeps every call.
struct Recorder : Cache::Data_source::Data_changed_callback
{
    struct Call
    {
        std::vector<Mr::Row_change> changes;
        double xmin, ymin, xmax, ymax;
        bool empty;
    };
    void on_data_changed(
        const std::vector<Mr::Row_change>& changes, const Vexa_runtimecore::Geometry::Envelope& envelope) override
    {
        Call call { changes, 0, 0, 0, 0, envelope.is_empty() };
        if (!call.empty) {
            Vexa_runtimecore::Geometry::Envelope_2D bounds;
            envelope.query_envelope_2D(bounds);
            call.xmin = bounds.xmin;
            call.ymin = bounds.ymin;
            call.xmax = bounds.xmax;
            call.ymax = bounds.ymax;
        }
        calls.push_back(std::move(call));
    }
    std::vector<Call> calls;
};

} // namespace feature_cache_test

namespace feature_cache_test {

// Runs the call and checks the engine exception it raises.
template <typename Call>
void expect_failure(Call call, int code, int facility, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception; expected " << message;
    } catch (const Vexa_runtimecore::Common::Exception& failure) {
        EXPECT_EQ(failure.code(), code) << failure.message();
        EXPECT_EQ(failure.facility(), facility) << failure.message();
        EXPECT_EQ(failure.message(), message);
    }
}

} // namespace feature_cache_test

// Fuzz entry: a query reply stored into a fixed point layer of a scratch
// in-memory cache. The features are stored or the reply fails with one of
// the engine's errors (or the GUID parser's), within bounded time and
// memory; the layer's rows stay readable. Inputs of odd length are stored
// as one page of a cache transaction, whose spatial index is filled as the
// page ends: the index's tree stays sound either way.

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Transaction.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* layer_json = R"({"id":0,"name":"Points","type":"Feature Layer",
"geometryType":"vexaGeometryPoint","objectIdField":"OBJECTID","hasAttachments":true,
"extent":{"spatialReference":{"wkid":4326}},"fields":[
{"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},
{"name":"NAME","type":"vexaFieldTypeString","alias":"Name","length":50},
{"name":"COUNT","type":"vexaFieldTypeInteger","alias":"Count"},
{"name":"WHEN","type":"vexaFieldTypeDate","alias":"When"},
{"name":"GID","type":"vexaFieldTypeGlobalID","alias":"Gid"}]})";

// What SQLite's R*Tree check says of the layer's spatial index.
std::string index_check(Vexa_runtimecore::Map_renderer::Feature_cache& cache, const std::string& index)
{
    sqlite3* db = cache.database()->connection().handle();
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, "select rtreecheck(?)", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, index.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    static const auto cache = Map_renderer::Feature_cache::create({}, true);
    static const auto source = cache->add_feature_source(std::make_shared<Common::JSON_object>(layer_json), 0);
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const std::string index = "st_spindex__" + source->table_name() + "_" + source->geometry_field();
    try {
        Common::JSON_parser parser(input);
        if (size % 2 == 1) {
            // The rows stored before a fault stay, as a caller that commits
            // anyway keeps them.
            Map_renderer::Feature_cache::Transaction batch(*cache);
            try {
                source->add_features(parser, true);
            } catch (...) {
                batch.commit();
                throw;
            }
            batch.commit();
        } else {
            source->add_features(parser, true);
        }
    } catch (const Common::Exception&) {
    } catch (const std::runtime_error&) { }
    if (index_check(*cache, index) != "ok")
        __builtin_trap();
    source->clear(true);
    if (source->row_count() != 0)
        __builtin_trap();
    return 0;
}

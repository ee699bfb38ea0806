// Areas of use from the factory beside PROJ's: for every geographic and
// projected system of the built-in database that PROJ's database has, the
// box agrees with PROJ's area of use of the code and the name with the name
// of that area in PROJ's database (PROJ's call gives the area's longer
// description). PROJ is the oracle here only.

#include "projection/database/pe_builtin_tables.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_object_ops.h"

#include <gtest/gtest.h>
#include <proj.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace pe_factory_metadata_test {

struct Metadata_free
{
    void operator()(pe_metadata* metadata) const { pe_object_free(metadata); }
};
using Metadata = std::unique_ptr<pe_metadata, Metadata_free>;

struct Context_free
{
    void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};

struct Pj_free
{
    void operator()(PJ* pj) const { proj_destroy(pj); }
};

struct Database_close
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

struct Statement_free
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// PROJ's area of use of an EPSG coordinate system: the box through PROJ's
// call, the name of the first area of use from its database; false when
// PROJ has none with a box.
struct Proj_area
{
    std::string name;
    double west = 0, south = 0, east = 0, north = 0;
};

class Proj_areas
{
public:
    Proj_areas()
        : context_(proj_context_create())
    {
        proj_log_level(context_.get(), PJ_LOG_NONE);
        sqlite3* db = nullptr;
        sqlite3_open_v2(proj_context_get_database_path(context_.get()), &db, SQLITE_OPEN_READONLY, nullptr);
        db_.reset(db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_.get(),
            "select e.name from usage u join extent e on e.auth_name = u.extent_auth_name and e.code = u.extent_code "
            "where u.object_table_name in ('geodetic_crs', 'projected_crs') and u.object_auth_name = 'EPSG' "
            "and u.object_code = ?1 order by u.rowid limit 1",
            -1, &statement, nullptr);
        name_.reset(statement);
    }

    bool ready() const { return db_ != nullptr && name_ != nullptr; }

    bool area(int code, Proj_area& area) const
    {
        const std::string text = std::to_string(code);
        const std::unique_ptr<PJ, Pj_free> crs(
            proj_create_from_database(context_.get(), "EPSG", text.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
        if (crs == nullptr
            || !proj_get_area_of_use(
                context_.get(), crs.get(), &area.west, &area.south, &area.east, &area.north, nullptr))
            return false;
        // An area without a box (PROJ gives -1000) is no area of use.
        if (area.west == -1000 || area.south == -1000)
            return false;
        sqlite3_reset(name_.get());
        sqlite3_bind_text(name_.get(), 1, text.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(name_.get()) != SQLITE_ROW)
            return false;
        area.name = reinterpret_cast<const char*>(sqlite3_column_text(name_.get(), 0));
        return true;
    }

private:
    std::unique_ptr<PJ_CONTEXT, Context_free> context_;
    std::unique_ptr<sqlite3, Database_close> db_;
    std::unique_ptr<sqlite3_stmt, Statement_free> name_;
};

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}

TEST(Factory_metadata, areas_of_use_agree_with_proj)
{
    const Proj_areas proj;
    ASSERT_TRUE(proj.ready());
    int compared = 0;
    for (int kind : { PE_TYPE_GEOGCS, PE_TYPE_PROJCS }) {
        const pe_builtin_object_table* table = pe_builtin_object_table_of(kind);
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < table->count; ++i) {
            const int code = table->code_at(i);
            Proj_area expected;
            if (code >= 100000 || !proj.area(code, expected))
                continue;
            Metadata metadata(pe_factory_metadata(kind, code));
            ASSERT_NE(metadata, nullptr) << kind << " " << code << " " << expected.name;
            EXPECT_EQ(metadata->name, expected.name) << code;
            EXPECT_EQ(metadata->code, code);
            const bool same_box = near(metadata->llon, expected.west) && near(metadata->slat, expected.south)
                && near(metadata->rlon, expected.east) && near(metadata->nlat, expected.north);
            EXPECT_TRUE(same_box) << code << ": " << metadata->llon << " " << metadata->slat << " " << metadata->rlon
                                  << " " << metadata->nlat;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
}

TEST(Factory_metadata, areas_by_their_own_code_and_bad_keys)
{
    Metadata afghanistan(pe_factory_metadata(PE_TYPE_METADATA, 1024));
    ASSERT_NE(afghanistan, nullptr);
    EXPECT_STREQ(afghanistan->name, "Afghanistan");
    EXPECT_EQ(afghanistan->areacode, 1024);
    Metadata world(pe_factory_metadata(PE_TYPE_GEOGCS, 4326));
    ASSERT_NE(world, nullptr);
    EXPECT_STREQ(world->name, "World");
    EXPECT_STREQ(world->authority_name, "EPSG");
    EXPECT_GT(world->database_id, 0);

    const int keys[][2] = { { PE_TYPE_GEOGCS, 1 }, { PE_TYPE_GEOGCS, -4326 }, { PE_TYPE_METADATA, INT_MIN },
        { 0, 4326 }, { -1, 4326 }, { INT_MAX, INT_MAX }, { PE_TYPE_PARAMETER, 100001 }, { PE_TYPE_DATUM, 6326 } };
    for (const auto& key : keys)
        EXPECT_EQ(pe_factory_metadata(key[0], key[1]), nullptr) << key[0] << " " << key[1];
}

} // namespace pe_factory_metadata_test

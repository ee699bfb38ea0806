// Cache transactions: the reports of a batch held back until commit and
// given once per source, nothing reported or kept when the batch is dropped.

#include "Cache_fixture.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "map_renderer/features/Transaction.h"

#include <random>
#include <set>

namespace Transaction_test {

using namespace feature_cache_test;

struct Transaction : ::testing::Test
{
    void SetUp() override
    {
        source = cache->add_feature_source(parsed(point_layer_json("Points")), 0);
        source->add_data_changed_callback(recorder);
    }
    std::filesystem::path path = geodatabase_test::scratch_path("batch.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(Transaction, reports_a_batch_once_at_commit_with_the_union_of_its_envelopes)
{
    std::vector<std::int64_t> old_ids;
    for (int i = 0; i < 5; ++i)
        old_ids.push_back(source->add_row(point_row(-i, -i, "old"), true));
    recorder->calls.clear();

    Cache::Transaction batch(*cache);
    std::vector<Mr::Row_change> expected;
    // Five features replace stored ones (deleted, then added); 45 are new.
    for (int i = 0; i < 50; ++i) {
        if (i < 5) {
            source->delete_rows({ old_ids[i] }, true);
            expected.push_back({ old_ids[i], Mr::Row_change::deleted });
        }
        expected.push_back({ source->add_row(point_row(i, 2 * i, "new"), true), Mr::Row_change::added });
    }
    EXPECT_TRUE(recorder->calls.empty());
    batch.commit();
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].changes, expected);
    EXPECT_EQ(recorder->calls[0].xmin, -4);
    EXPECT_EQ(recorder->calls[0].ymax, 98);
    EXPECT_EQ(source->row_count(), 50);

    expect_failure([&] { batch.commit(); }, 2, Vexa_runtimecore::Common::facility_map_rendering,
        "Geodatabase transaction is null!");
    // Reports reach the listeners directly again.
    source->add_row(point_row(0, 0, "after"), true);
    EXPECT_EQ(recorder->calls.size(), 2u);
    cache.reset();
    EXPECT_EQ(sqlite(path, "select count(*) from Points; PRAGMA integrity_check;"), "51\nok\n");
}

TEST_F(Transaction, dropped_uncommitted_keeps_and_reports_nothing)
{
    source->add_row(point_row(0, 0, "kept"), true);
    recorder->calls.clear();
    {
        Cache::Transaction batch(*cache);
        for (int i = 0; i < 10; ++i)
            source->add_row(point_row(i, i, "dropped"), true);
    }
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(source->row_count(), 1);
    {
        Cache::Transaction empty(*cache);
        empty.commit();
    }
    EXPECT_TRUE(recorder->calls.empty());
    cache.reset();
    EXPECT_EQ(sqlite(path, "select NAME from Points;"), "kept\n");
}

TEST_F(Transaction, a_nested_batch_records_into_the_outer_one)
{
    Cache::Transaction outer(*cache);
    std::int64_t first = 0;
    {
        Cache::Transaction inner(*cache);
        first = source->add_row(point_row(1, 1, "inner"), true);
        inner.commit();
    }
    EXPECT_TRUE(recorder->calls.empty());
    const std::int64_t second = source->add_row(point_row(2, 2, "outer"), true);
    outer.commit();
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].changes,
        (std::vector<Mr::Row_change> { { first, Mr::Row_change::added }, { second, Mr::Row_change::added } }));
}

// Pages of service features stored in batches with random local edits in
// between: the ids the sqlite3 tool and the geodatabase find are the ids the
// listener was told.
TEST_F(Transaction, the_stored_ids_are_the_reported_ids)
{
    std::mt19937 random(157);
    std::set<std::int64_t> reported;
    const auto follow = [&] {
        for (const auto& call : recorder->calls)
            for (const Mr::Row_change& change : call.changes) {
                if (change.kind == Mr::Row_change::added)
                    reported.insert(change.object_id);
                else if (change.kind == Mr::Row_change::deleted)
                    reported.erase(change.object_id);
            }
        recorder->calls.clear();
    };
    for (int page = 0; page < 10; ++page) {
        Cache::Transaction batch(*cache);
        for (int i = 0; i < 100; ++i)
            source->add_row(point_row(random() % 1000, random() % 1000, "page"), true);
        batch.commit();
        follow();
        std::vector<std::int64_t> ids(reported.begin(), reported.end());
        std::shuffle(ids.begin(), ids.end(), random);
        ids.resize(ids.size() / 10);
        source->delete_rows(ids, false);
        if (!reported.empty())
            source->update_row(*reported.begin(), point_row(1, 1, "edited"));
        follow();
    }
    cache.reset();
    std::set<std::int64_t> stored;
    for (const std::string& line : geodatabase_test::output_lines(sqlite(path, "select OBJECTID from Points;")))
        stored.insert(std::stoll(line));
    EXPECT_EQ(stored, reported);
    EXPECT_GT(stored.size(), 500u);
    // The geodatabase itself reads the same rows back.
    const auto database = Gdb::Database::open(path.string());
    Gdb::Query_filter all;
    Gdb::Row_cursor rows = Gdb::Table::open(database, "Points")->search(all);
    std::set<std::int64_t> read;
    while (rows->next_row())
        read.insert(rows->get_object_id());
    EXPECT_EQ(read, reported);
}

} // namespace Transaction_test

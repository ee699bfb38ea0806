// Attachment lists and bytes of the service stored beside a layer's rows:
// sizes from the list are checked against the bytes, never trusted.

#include "Cache_fixture.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"

namespace Service_attachments_test {

using namespace feature_cache_test;
// Attachments reach a row in two steps: a list from the service records their ids, names and
// types, and a later call stores the bytes of one of them. The tests send both through the feature
// source, then read the attachment table with SQL to see what was really stored. The row must
// exist before its list, and the list must come before the bytes. A layer without attachments
// refuses both steps.
constexpr int map_rendering = Vexa_runtimecore::Common::facility_map_rendering;

struct Service_attachments : ::testing::Test
{
    // Each call parses its text with a new parser, as reading a list moves the parser forward.
    void list(const std::string& text, std::int64_t id)
    {
        Vexa_runtimecore::Common::JSON_parser parser(text);
        source->add_attachment_infos(parser, id);
    }
    std::filesystem::path path = geodatabase_test::scratch_path("attachments.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    // The hasAttachments key is what gives the source its attachment table, Points__ATTACH; the
    // initialiser needs the cache declared above it.
    std::shared_ptr<Cache::Feature_source> source
        = cache->add_feature_source(parsed(point_layer_json("Points", ",\"hasAttachments\":true")), 0);
};

TEST_F(Service_attachments, lists_then_bytes_of_the_listed_size)
{
    const std::int64_t row = source->add_row(point_row(1, 1, "a"), true);
    // Keys may come in any order, as in the second entry, and unknown ones such as "extra" and
    // "other" are skipped even when they hold arrays or objects.
    list(R"({"attachmentInfos":[{"id":5,"name":"a.jpg","contentType":"image/jpeg","size":3,"extra":[1]},)"
         R"({"contentType":"text/plain","size":2,"name":"b.txt","id":6}],"other":{"x":1}})",
        row);
    source->set_attachment_data(row, 5, { 1, 2, 3 });
    // Attachment 6 was listed with 2 bytes, so 1000 are refused and nothing of them is stored.
    expect_failure([&] { source->set_attachment_data(row, 6, std::vector<std::uint8_t>(1000, 7)); }, 3, map_rendering,
        "Invalid JSON.");
    expect_failure([&] { source->set_attachment_data(row, 9, { 1 }); }, 8, map_rendering, "Attachment not found.");
    // Attachment 5 exists, but the row does not, and the row is what the failure names.
    expect_failure([&] { source->set_attachment_data(row + 100, 5, { 1 }); }, 8, map_rendering, "Row not found.");
    // Attachment 5 shows 3:3. Attachment 6 shows 0:0 although its list said 2, because DATA_SIZE
    // here follows the bytes stored; ifnull turns the length of a null DATA into 0.
    EXPECT_EQ(sqlite(path,
                  "select group_concat(ATTACHMENTID || ':' || ATT_NAME || ':' || DATA_SIZE || ':' || "
                  "ifnull(length(DATA), 0), ' ') from (select * from Points__ATTACH order by ATTACHMENTID);"),
        "5:a.jpg:3:3 6:b.txt:0:0\n");
    // Lists of the wrong shape store nothing more.
    for (const char* bad : { R"({"attachmentInfos":{}})", R"({"attachmentInfos":[1]})",
             R"({"attachmentInfos":[{"id":8,"name":"c","contentType":"x","size":-1}]})", R"([])" })
        expect_failure([&] { list(bad, row); }, 3, map_rendering, "Invalid JSON.");
    EXPECT_THROW(list(R"({"attachmentInfos":[{"id":8,"name":"c","contentType":"x"}]})", row),
        Vexa_runtimecore::Common::Exception);
    // Still the two attachments of the first list: none of the refused lists left its entry 8
    // behind.
    EXPECT_EQ(sqlite(path, "select count(*) from Points__ATTACH; PRAGMA integrity_check;"), "2\nok\n");
}

// An empty list marks the row as one without attachments and stores
// nothing; a later list with an attachment clears the mark.
TEST_F(Service_attachments, an_empty_list_marks_the_row_without_attachments)
{
    const std::int64_t row = source->add_row(point_row(1, 1, "a"), true);
    const std::int64_t other = source->add_row(point_row(2, 2, "b"), true);
    const auto manager = source->table()->attachment_manager();
    ASSERT_TRUE(manager);
    list(R"({"attachmentInfos":[]})", row);
    EXPECT_TRUE(manager->is_marked_without_attachments(row));
    // The mark belongs to one row, so a row that never had a list stays unmarked.
    EXPECT_FALSE(manager->is_marked_without_attachments(other));
    EXPECT_EQ(sqlite(path, "select count(*) from Points__ATTACH;"), "0\n");
    list(R"({"attachmentInfos":[{"id":3,"name":"c.png","contentType":"image/png","size":1}]})", row);
    EXPECT_FALSE(manager->is_marked_without_attachments(row));
    EXPECT_EQ(
        sqlite(path, "select REL_OBJECTID || ':' || ATTACHMENTID from Points__ATTACH;"), std::to_string(row) + ":3\n");
}

// Lists and bytes from the service are no local edits of a change-tracked
// layer's row; an attachment added locally is one.
TEST_F(Service_attachments, service_attachments_of_a_change_tracked_row_are_not_local_edits)
{
    // The row is added before change tracking is switched on, so its own insertion does not count
    // as a change since the last sync.
    const std::int64_t row = source->add_row(point_row(1, 1, "a"), true);
    source->set_change_tracked(true, "service", 1);
    Gdb::Table& table = *source->table();
    list(R"({"attachmentInfos":[{"id":5,"name":"a.jpg","contentType":"image/jpeg","size":3}]})", row);
    source->set_attachment_data(row, 5, { 1, 2, 3 });
    EXPECT_FALSE(table.has_row_changed_since_sync(row));
    EXPECT_EQ(sqlite(path, "select DATA_SIZE || ':' || length(DATA) from Points__ATTACH_evw;"), "3:3\n");

    Gdb::Query_filter filter;
    filter.set_where_clause("OBJECTID = " + std::to_string(row));
    Gdb::Row_cursor cursor = table.search(filter);
    // The cursor has to stand on the row before an attachment can be added through it.
    ASSERT_TRUE(cursor->next_row());
    Gdb::Attachment local("b.txt", "text/plain", { 9 });
    cursor.add_attachment(local);
    // The cursor is released before the table is asked about the row.
    cursor.reset();
    EXPECT_TRUE(table.has_row_changed_since_sync(row));
}

TEST_F(Service_attachments, need_a_layer_with_attachments)
{
    auto plain = cache->add_feature_source(parsed(point_layer_json("Plain", {}, {}, 1)), 1);
    const std::int64_t row = plain->add_row(point_row(1, 1, "a"), true);
    Vexa_runtimecore::Common::JSON_parser parser(R"({"attachmentInfos":[]})");
    expect_failure([&] { plain->add_attachment_infos(parser, row); }, 19, map_rendering,
        "Attachments are not enabled for this data source.");
    // Attachment 1 was never listed, yet the failure is the one about the layer: whether
    // attachments are enabled is settled first.
    expect_failure([&] { plain->set_attachment_data(row, 1, {}); }, 19, map_rendering,
        "Attachments are not enabled for this data source.");
    // This layer does have attachments, but no row 42; even an empty list needs a row to mark.
    expect_failure([&] { list(R"({"attachmentInfos":[]})", 42); }, 8, map_rendering, "Row not found.");
}

} // namespace Service_attachments_test

/*
 * Writes small locator files, opens them through a data manager and walks record cursors over
 * lists of record ids, checking the texts, ids and shapes the records give. A read goes from the
 * record's row through the reverse relationship to a key or value, then to the dictionary for a
 * coded field or to the geometry storage for a shape. Two wrappers stand in for the manager and
 * its reverse relationship to count those reads, which shows what a record keeps. The last test
 * reads one large file through two managers in turn and holds both against the table behind it.
 */
#include "geocoding/data/Record_cursor_impl.h"

#include "data/street_data_fixture.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/data/Comp_id_enum.h"
#include "geocoding/data/Data_manager_impl.h"
#include "geocoding/data/Database_record_impl.h"
#include "geocoding/data/Geometry_storage.h"
#include "geocoding/data/Relationship_reverse.h"
#include "geocoding/search/Dictionary.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "search/tree_fixture.h"
#include "support/Locator_data_writer.h"
#include "support/dictionary_part_writer.h"
#include "support/geometry_storage_writer.h"
#include "support/locator_part_writer.h"
#include "support/relationship_part_writer.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace Record_cursor_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;

// Four records: the street coded through the street dictionary, the city as
// text, the zip as a number, the geometry id (record 2's past the storage);
// three points at x = 10, 20, 30, one block each.
std::shared_ptr<Geocoding::Data_manager_impl> street_locator(bool with_shapes)
{
    // Counts the calls so that each locator gets a file name of its own. One test has a locator
    // with shapes and one without open at the same time, and a shared name would let the second
    // write land on the first file.
    static int files = 0;
    Locator_data_writer writer(512, 5);
    writer.add_stream("s.FLD",
        write_field_list(
            { { u"Street", u"string" }, { u"City", u"string" }, { u"Zip", u"Int" }, { u"Shape_id", u"Int" } }));
    writer.add_stream("s.GGD",
        write_dictionary_part(0, geocoding_test::node_values(*Geocoding::build_tree({ u"MAIN ST", u"OAK AVE" }))));
    // The columns are stored in the order 0, 2, 3, 1, so a column's place in the stream is not its
    // field number. Read downwards, record 0 has street key 1, zip 10115, geometry id 2 and city
    // Berlin; record 3 has street key 5, zip 1, geometry id 1 and city Åre. The two-entry
    // dictionary holds keys 0 and 1, so key 5 leads nowhere.
    writer.add_stream("s.REV",
        write_reverse_relationship_part(4,
            { { 0, std::vector<std::uint32_t> { 1, 0, 0, 5 } },
                { 2, std::vector<std::uint32_t> { 10115, 10117, 0, 1 } },
                { 3, std::vector<std::uint32_t> { 2, 0, 7, 1 } },
                { 1, std::vector<std::u16string> { u"Berlin", u"Köln", u"", u"Åre" } } }));
    // Without shapes only the storage is left out. The Shape_id field and its column stay, so a
    // record still has a geometry id but nothing to look it up in.
    if (with_shapes) {
        std::vector<Stored_shape> shapes(3);
        for (int i = 0; i < 3; ++i)
            shapes[i].parts = { { { 10 * (i + 1), 5 } } };
        Geometry_storage_options options;
        // With one shape per block, a block's bounds are those of a single point. Filtering by
        // block then gives the same answer as filtering by shape, and the envelope test can name
        // the exact record it expects.
        options.per_block = 1;
        // This has to be the number of Shape_id in the field list, as it links a record's geometry
        // id to a shape in the storage.
        options.geometry_id_field = 3;
        writer.add_stream("s.SHS", write_geometry_storage(shapes, options));
    }
    Geocoding::Data_manager_parameters p;
    p.memory_manager = Geocoding::Memory_manager_impl::create();
    p.path = writer.write("cursor_" + std::to_string(++files) + ".lox");
    p.field_indices = { { "Street", 0 }, { "City", 1 }, { "Zip", 2 }, { "Shape_id", 3 } };
    auto manager = std::make_shared<Geocoding::Data_manager_impl>();
    manager->initialize(p);
    return manager;
}

// The real manager's parts, with its reverse relationship's reads counted.
class Counting_reverse : public Geocoding::Relationship_reverse
{
public:
    explicit Counting_reverse(std::shared_ptr<Geocoding::Relationship_reverse> real)
        : real_(std::move(real))
    { }
    bool get_text(std::uint32_t row, std::uint32_t column, std::u16string& text) override
    {
        ++reads;
        return real_->get_text(row, column, text);
    }
    bool get_uint64(std::uint32_t row, std::uint32_t column, std::uint64_t& value) override
    {
        ++reads;
        return real_->get_uint64(row, column, value);
    }
    bool get_uint32(std::uint32_t row, std::uint32_t column, std::uint32_t& value) override
    {
        ++reads;
        return real_->get_uint32(row, column, value);
    }
    std::uint32_t column_count() override { return real_->column_count(); }
    std::uint32_t row_count() override { return real_->row_count(); }
    std::uint32_t field_position(std::uint32_t column) override { return real_->field_position(column); }

    // The three value getters raise this before they forward, so a read that fails counts like one
    // that succeeds. Row counts, column counts and field positions are passed on uncounted.
    int reads = 0;

private:
    std::shared_ptr<Geocoding::Relationship_reverse> real_;
};

// Passes calls on to the real manager except those about the reverse relationship, where it hands
// out the counting wrapper whatever index is asked for. A cursor bound to it works on real data
// while the counter shows what the cursor and its records read.
class Counting_manager : public Geocoding::Data_manager
{
public:
    // The reverse relationship must be taken out of `real` before `real` is moved away. That order
    // comes from the member declarations, not from this list: `reverse` is declared first and so
    // is initialised first. With `real_` declared above it, the call would go through an emptied
    // pointer.
    explicit Counting_manager(std::shared_ptr<Geocoding::Data_manager> real)
        : reverse(std::make_shared<Counting_reverse>(real->get_reverse_relationship(0)))
        , real_(std::move(real))
    { }
    void notify_dictionaries() override { real_->notify_dictionaries(); }
    std::uint8_t get_field_type(std::int32_t index) override { return real_->get_field_type(index); }
    std::int32_t get_dictionary_count() override { return real_->get_dictionary_count(); }
    std::shared_ptr<Geocoding::Dictionary> get_dictionary(std::int32_t index) override
    {
        return real_->get_dictionary(index);
    }
    std::int32_t get_relationship_count() override { return real_->get_relationship_count(); }
    std::shared_ptr<Geocoding::Relationship> get_relationship(std::int32_t index) override
    {
        return real_->get_relationship(index);
    }
    std::int32_t get_l2_dictionary_count() override { return real_->get_l2_dictionary_count(); }
    std::shared_ptr<Geocoding::Dictionary_l2> get_l2_dictionary(std::int32_t index) override
    {
        return real_->get_l2_dictionary(index);
    }
    std::int32_t get_geometry_storage_count() override { return real_->get_geometry_storage_count(); }
    std::shared_ptr<Geocoding::Geometry_storage> get_geometry_storage(std::int32_t index) override
    {
        return real_->get_geometry_storage(index);
    }
    std::int32_t get_reverse_relationship_count() override { return 1; }
    std::shared_ptr<Geocoding::Relationship_reverse> get_reverse_relationship(std::int32_t) override { return reverse; }
    std::shared_ptr<Geometry::Envelope> get_extent() override { return real_->get_extent(); }
    void initialize(const Geocoding::Data_manager_parameters& parameters) override { real_->initialize(parameters); }

    const std::shared_ptr<Counting_reverse> reverse;

private:
    std::shared_ptr<Geocoding::Data_manager> real_;
};

// Makes a cursor ready to walk: bound to the manager first, then given the ids, which it visits in
// list order. A null envelope asks for no filtering. The manager comes in by reference, and the
// callers keep it alive for as long as they use the cursor and its records.
std::shared_ptr<Geocoding::Record_cursor_impl> cursor_over(
    Geocoding::Data_manager& manager, std::vector<std::uint32_t> ids, const Geometry::Envelope* envelope = nullptr)
{
    auto cursor = std::make_shared<Geocoding::Record_cursor_impl>();
    cursor->bind(manager);
    cursor->set_source(std::make_shared<Geocoding::Comp_id_enum>(std::move(ids)), envelope);
    return cursor;
}

// Starts from a placeholder, so a failed read that leaves the text alone also shows up in the
// caller's comparison. EXPECT_TRUE is used because the fatal ASSERT macros return without a value
// and do not compile in a function that returns one.
std::u16string text_of(Geocoding::Database_record& record, std::int32_t field)
{
    std::u16string text = u"unread";
    EXPECT_TRUE(record.get_field_text(field, text)) << field;
    return text;
}

// Covers the ways a field becomes text: a street key goes through the dictionary, a city is stored
// as text, and a zip is written out in decimal. A key or geometry id that leads nowhere makes just
// that read return false; the record is still delivered and its other fields can still be read.
TEST(Record_cursor, records_read_coded_and_plain_fields_and_their_geometry)
{
    const auto manager = street_locator(true);
    const auto cursor = cursor_over(*manager, { 0, 1, 2, 3 });
    std::shared_ptr<Geocoding::Database_record> record;
    ASSERT_TRUE(cursor->next(record));
    EXPECT_EQ(record->get_record_id(), 0);
    EXPECT_EQ(text_of(*record, 0), u"OAK AVE"); // the dictionary's text, not the key
    EXPECT_EQ(text_of(*record, 1), u"Berlin");
    EXPECT_EQ(text_of(*record, 2), u"10115");
    EXPECT_EQ(text_of(*record, 0), u"OAK AVE"); // from the record's cache
    std::u16string text;
    EXPECT_FALSE(record->get_field_text(3, text)); // the geometry id field
    // The four fields are numbered 0 to 3, so 4 is the first number past them and -1 lies before
    // them. Both get false and not an exception.
    EXPECT_FALSE(record->get_field_text(4, text));
    EXPECT_FALSE(record->get_field_text(-1, text));
    std::shared_ptr<Geometry::Geometry> shape;
    ASSERT_TRUE(record->get_geometry(shape));
    // Geometry id 2 is the third point, at x = 10 * (2 + 1) = 30. The cast relies on a shape of
    // one vertex coming back as a point.
    EXPECT_EQ(static_cast<Geometry::Point&>(*shape).get_x(), 30);

    ASSERT_TRUE(cursor->next(record));
    EXPECT_EQ(text_of(*record, 0), u"MAIN ST");
    EXPECT_EQ(text_of(*record, 1), u"Köln");
    ASSERT_TRUE(cursor->next(record)); // geometry id 7 is past the storage
    EXPECT_FALSE(record->get_geometry(shape));
    ASSERT_TRUE(cursor->next(record)); // street key 5 is past the dictionary
    EXPECT_FALSE(record->get_field_text(0, text));
    EXPECT_EQ(text_of(*record, 1), u"Åre");
    EXPECT_FALSE(cursor->next(record));
    // A walk again after reset.
    cursor->reset();
    ASSERT_TRUE(cursor->next(record));
    EXPECT_EQ(record->get_record_id(), 0);
    EXPECT_TRUE(cursor->spatial_reference());
}

// Records 0, 1 and 3 lie at x = 30, 10 and 20, all at y = 5. The envelope spans x from 15 to 25
// and y from 0 to 10, so record 3 alone is inside. The cursor passes over 0 and 1 within the first
// call and ends after 3.
TEST(Record_cursor, the_envelope_keeps_records_whose_block_may_meet_it)
{
    const auto manager = street_locator(true);
    const Geometry::Envelope around_20(15, 0, 25, 10);
    const auto cursor = cursor_over(*manager, { 0, 1, 3 }, &around_20);
    EXPECT_TRUE(cursor->is_filtering());
    std::shared_ptr<Geocoding::Database_record> record;
    ASSERT_TRUE(cursor->next(record));
    EXPECT_EQ(record->get_record_id(), 3);
    EXPECT_FALSE(cursor->next(record));
    // An empty id list is a valid source; the very first call reports the end.
    EXPECT_FALSE(cursor_over(*manager, {})->next(record));
}

// Pins down what a record costs. Delivering it takes one read, for its geometry id. Each of the
// three fields takes one more the first time and none the second, so record 1 comes to 1 + 3 = 4
// reads.
TEST(Record_cursor, a_field_read_twice_reads_the_reverse_relationship_once)
{
    Counting_manager manager(street_locator(true));
    const auto cursor = cursor_over(manager, { 1 });
    std::shared_ptr<Geocoding::Database_record> record;
    ASSERT_TRUE(cursor->next(record));
    const int after_geometry_id = manager.reverse->reads;
    EXPECT_EQ(after_geometry_id, 1);
    for (const std::int32_t field : { 0, 1, 2 }) {
        const std::u16string first = text_of(*record, field);
        // Taken after the first read of the field, so a rise by the next check could only come
        // from the repeated read.
        const int reads = manager.reverse->reads;
        EXPECT_EQ(text_of(*record, field), first);
        EXPECT_EQ(manager.reverse->reads, reads) << field;
    }
    EXPECT_EQ(manager.reverse->reads, after_geometry_id + 3);
    // A failed read is not kept: it is asked again.
    ASSERT_TRUE(cursor_over(manager, { 3 })->next(record));
    std::u16string text;
    // Taken after delivery, so the read of the geometry id is left out. Each of the two failed
    // attempts goes back to the reverse relationship, which gives before + 2.
    const int before = manager.reverse->reads;
    EXPECT_FALSE(record->get_field_text(0, text)); // key 5 is past the dictionary
    EXPECT_FALSE(record->get_field_text(0, text));
    EXPECT_EQ(manager.reverse->reads, before + 2);
}

TEST(Record_cursor, an_unreadable_geometry_id_and_a_missing_storage_are_reported)
{
    const auto manager = street_locator(true);
    const auto cursor = cursor_over(*manager, { 9, 1 }); // 9 is past the reverse relationship's rows
    std::shared_ptr<Geocoding::Database_record> record;
    try {
        // The rows are 0 to 3, so id 9 has no geometry id and the call throws, unlike a geometry
        // id that merely points past the storage. FAIL is reached only when nothing was thrown.
        cursor->next(record);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot find geometry ID via reverse relationship");
    }
    ASSERT_TRUE(cursor->next(record)); // the source moved past the failing id
    EXPECT_EQ(record->get_record_id(), 1);

    // Without a geometry storage the envelope filters nothing.
    const auto bare = street_locator(false);
    // This box is far from the fixture's points at x = 10 to 30, so a filter at work would let
    // nothing through. Getting both records shows that the envelope was ignored.
    const Geometry::Envelope nowhere(1000, 1000, 1001, 1001);
    const auto unfiltered = cursor_over(*bare, { 0, 1 }, &nowhere);
    EXPECT_FALSE(unfiltered->is_filtering());
    int records = 0;
    while (unfiltered->next(record))
        ++records;
    EXPECT_EQ(records, 2);
    try {
        unfiltered->spatial_reference();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Spatial reference is not defined");
    }
}

// Opens the same file twice and takes records from both managers turn by turn, so reading through
// one must not disturb the other. All records are kept until both walks have ended, and their
// fields and shapes are read only then.
TEST(Record_cursor, two_managers_over_one_file_read_equal_records_interleaved)
{
    constexpr std::uint32_t count = 10000;
    const auto table = street_reference_table(Street_data_generator(21).generate(count));
    const std::string path
        = write_temporary_file("durability.lox", write_reference_locator(table, street_locator_options()));
    const auto first = geocoding_test::open_street_locator(path);
    const auto second = geocoding_test::open_street_locator(path);
    std::vector<std::uint32_t> order(count);
    // 7919 and 10000 share no factor, so the products modulo 10000 meet each id exactly once: 0,
    // 7919, 5838 and so on. The largest product, 9999 * 7919 = 79182081, fits in 32 bits, so
    // nothing wraps.
    for (std::uint32_t i = 0; i < count; ++i)
        order[i] = (i * 7919) % count; // a walk all over the file
    const auto a = cursor_over(*first, order);
    // The second cursor walks the same ids backwards, so the two are never at the same record on
    // the same turn.
    const auto b = cursor_over(*second, std::vector<std::uint32_t>(order.rbegin(), order.rend()));
    std::vector<std::shared_ptr<Geocoding::Database_record>> from_a, from_b;
    std::shared_ptr<Geocoding::Database_record> record;
    for (std::uint32_t i = 0; i < count; ++i) {
        ASSERT_TRUE(a->next(record));
        from_a.push_back(record);
        ASSERT_TRUE(b->next(record));
        from_b.push_back(record);
    }
    // Step i of the second walk delivered order[count - 1 - i]. Reversing the list moves that
    // record to index i, so both lists hold the same id at each index below.
    std::reverse(from_b.begin(), from_b.end());
    // Fields read in turn from both, each against the table.
    for (std::uint32_t i = 0; i < count; i += 7) {
        const std::uint32_t id = order[i];
        ASSERT_EQ(from_b[i]->get_record_id(), static_cast<std::int32_t>(id));
        for (const std::int32_t field : { street_name, street_from, street_side, street_city, street_postal }) {
            EXPECT_EQ(text_of(*from_a[i], field), table.fields[field].values[id]);
            EXPECT_EQ(text_of(*from_b[i], field), table.fields[field].values[id]);
        }
        std::shared_ptr<Geometry::Geometry> shape_a, shape_b;
        ASSERT_TRUE(from_a[i]->get_geometry(shape_a));
        ASSERT_TRUE(from_b[i]->get_geometry(shape_b));
        const auto& path_a = static_cast<const Geometry::Multi_path&>(*shape_a);
        const auto& path_b = static_cast<const Geometry::Multi_path&>(*shape_b);
        // Asserted before the loop because it indexes vertices 0 to 2 in both paths.
        ASSERT_EQ(path_a.get_point_count(), 3);
        ASSERT_EQ(path_b.get_point_count(), 3);
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(path_a.get_xy(v).x, path_b.get_xy(v).x);
            EXPECT_EQ(path_a.get_xy(v).y, path_b.get_xy(v).y);
        }
    }
    std::mt19937 random(21);
    const auto extent = first->get_extent();
    Geometry::Envelope_2D box;
    extent->query_envelope_2D(box);
    for (int query = 0; query < 50; ++query) {
        // The random factor runs from 0 to 0.999 of the box's width and height, so the points stay
        // within the extent. The two random() calls are arguments of one constructor and may run
        // in either order, so the points can differ between compilers. The check only needs both
        // managers to be asked about the same point.
        const Geometry::Point at(box.xmin + (box.xmax - box.xmin) * (random() % 1000) / 1000,
            box.ymin + (box.ymax - box.ymin) * (random() % 1000) / 1000);
        EXPECT_EQ(
            first->get_geometry_storage(0)->find_near(at, 0.01), second->get_geometry_storage(0)->find_near(at, 0.01));
    }
}

} // namespace Record_cursor_test

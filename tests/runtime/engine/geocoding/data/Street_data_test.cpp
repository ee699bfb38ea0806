/*
 * Checks the street generator by itself, then a 1000-segment locator written from its records and
 * opened again. The generator tests cover repeatability by seed and the spread of names, types,
 * prefixes and house numbers. The locator test turns the records into a reference table, writes
 * and opens the file, and compares dictionary keys, relationship lists, record values and shapes
 * with that table. Its key and id checks rely on the reference helpers numbering things as the
 * writer does.
 */
#include "data/street_data_fixture.h"

#include "geocoding/data/Geometry_storage.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Relationship.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "support/Locator_data_writer.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace Street_data_test {

namespace Geometry = Vexa_runtimecore::Geometry;

// Joins the digits of a house number in order and skips other characters, so "120A" gives 120.
// Text without digits, the empty text included, gives 0.
std::uint32_t number_of(const std::u16string& text)
{
    std::uint32_t number = 0;
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9')
            number = number * 10 + static_cast<std::uint32_t>(c - u'0');
    return number;
}

TEST(Street_data_generator, makes_the_asked_count_the_same_for_a_seed)
{
    // 800 and 801 lie on either side of a city boundary, since a city takes 800 records. 0 checks
    // that an empty request gives an empty list.
    for (const std::uint32_t count : { 0u, 1u, 100u, 800u, 801u })
        EXPECT_EQ(Street_data_generator(1).generate(count).size(), count);
    const auto a = Street_data_generator(5).generate(900);
    const auto b = Street_data_generator(5).generate(900);
    const auto c = Street_data_generator(6).generate(900);
    // Compares a chosen set of fields plus the bend, line[1]. The four-iterator std::equal also
    // returns false when the lists differ in length.
    auto same = [](const std::vector<Street_record>& x, const std::vector<Street_record>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const Street_record& p, const Street_record& q) {
            return p.prefix == q.prefix && p.name == q.name && p.type == q.type && p.left_from == q.left_from
                && p.right_to == q.right_to && p.line.size() == q.line.size() && p.line[1].x == q.line[1].x
                && p.line[1].y == q.line[1].y;
        });
    };
    EXPECT_TRUE(same(a, b));
    EXPECT_FALSE(same(a, c));
}

TEST(Street_data_generator, streets_hold_every_kind_of_name_type_prefix_and_house_number_range)
{
    const auto records = Street_data_generator(3).generate(10000);
    std::set<std::u16string> names, types, prefixes, cities, postal_codes;
    int reversed = 0, suffixed = 0, zero = 0;
    for (const Street_record& r : records) {
        names.insert(r.name);
        types.insert(r.type);
        prefixes.insert(r.prefix);
        cities.insert(r.city);
        postal_codes.insert(r.postal_code);
        // A range starting at "0" on either side counts as zero and takes no part in the suffix
        // and reversal counts, so each record lands in at most one of the three.
        if (r.left_from == u"0" || r.right_from == u"0") {
            ++zero;
        } else if (r.left_from.back() == u'A') {
            ++suffixed;
            // Suffixed ranges run from A to F, so the last characters are compared as well as the
            // numbers.
            EXPECT_EQ(r.left_to.back(), u'F');
        } else {
            // The condition adds 0 or 1, so a record with both sides reversed still counts once.
            reversed
                += number_of(r.left_from) > number_of(r.left_to) || number_of(r.right_from) > number_of(r.right_to);
        }
        // Odd numbers on the left, even on the right.
        if (r.left_from != u"0") {
            // A left side of "0" is left out because 0 is even and would fail the odd check.
            EXPECT_EQ(number_of(r.left_from) % 2, 1u);
        }
        if (r.right_to != u"0") {
            EXPECT_EQ(number_of(r.right_to) % 2, 0u);
        }
        ASSERT_EQ(r.line.size(), 3u);
        // Sums the x and y distances between the two end points. The bend in the middle does not
        // enter into it.
        EXPECT_EQ(std::abs(r.line[2].x - r.line[0].x) + std::abs(r.line[2].y - r.line[0].y),
            Street_data_generator::block_length);
    }
    // A set's count is 0 or 1, so 1 here means that the name turned up among the 10000 records,
    // however often.
    for (const auto& name : Street_data_generator::unicode_names())
        EXPECT_EQ(names.count(name), 1u);
    for (const auto& spellings : Street_data_generator::street_types())
        for (const auto& spelling : spellings)
            EXPECT_EQ(types.count(spelling), 1u) << spelling.size();
    EXPECT_EQ(types.count(u""), 1u); // the Unicode names carry their type
    EXPECT_GT(prefixes.size(), 5u);
    // 10000 / 800 is 12.5, so the last of the 13 cities is half full.
    EXPECT_EQ(cities.size(), 13u); // 800 records to a city
    // 4 * 13 = 52 different codes, which also shows that no two cities share one.
    EXPECT_EQ(postal_codes.size(), 4 * cities.size());
    EXPECT_GT(reversed, 100);
    EXPECT_GT(suffixed, 100);
    EXPECT_GT(zero, 100);
}

TEST(Street_data, a_generated_locator_opens_with_every_part_kind_and_reads_back_its_records)
{
    const auto records = Street_data_generator(11).generate(1000);
    const auto table = street_reference_table(records);
    const auto manager = geocoding_test::open_street_locator(
        write_temporary_file("streets_1000.lox", write_reference_locator(table, street_locator_options())));
    ASSERT_EQ(manager->get_dictionary_count(), 3);
    ASSERT_EQ(manager->get_relationship_count(), 5); // three fields, the street and city pairs, the shapes
    EXPECT_EQ(manager->get_l2_dictionary_count(), 1);
    EXPECT_EQ(manager->get_reverse_relationship_count(), 1);
    ASSERT_EQ(manager->get_geometry_storage_count(), 1);
    EXPECT_EQ(manager->get_field_type(street_postal), manager->get_field_type(street_name));
    EXPECT_NE(manager->get_field_type(street_postal), manager->get_field_type(street_prefix));

    // Each street key's relationship lists exactly the records of that street.
    const auto street_keys = reference_keys(table.fields[street_name]);
    std::shared_ptr<Vexa_runtimecore::Geocoding::Dictionary> streets;
    std::shared_ptr<Vexa_runtimecore::Geocoding::Relationship> street_records;
    // The dictionary is picked by its id, so the test does not depend on the order in which the
    // file stores them.
    for (std::int32_t i = 0; i < 3; ++i)
        if (manager->get_dictionary(i)->id() == street_name)
            streets = manager->get_dictionary(i);
    // The field count is checked first because a relationship over a pair of fields may also have
    // the street name at position 0.
    for (std::int32_t i = 0; i < 5; ++i)
        if (manager->get_relationship(i)->field_count() == 1
            && manager->get_relationship(i)->field_position(0) == street_name)
            street_records = manager->get_relationship(i);
    // Both pointers stay null if a search finds nothing, and the lines below dereference them.
    ASSERT_TRUE(streets && street_records);
    ASSERT_EQ(streets->key_count(), street_keys.size());
    ASSERT_EQ(street_records->key_count(), street_keys.size());
    // One key number indexes the dictionary, the relationship and street_keys alike, so this loop
    // also checks that all three number the streets the same way.
    for (std::uint32_t key = 0; key < street_keys.size(); ++key) {
        std::u16string_view text;
        ASSERT_TRUE(streets->key_text(key, text));
        EXPECT_EQ(text, street_keys[key]);
        std::vector<std::uint32_t> expected, listed;
        // The expected rows are built in record order, left side before right. The vectors are
        // compared element by element, so the relationship must list its ids in that same order,
        // without gaps or duplicates.
        for (std::uint32_t r = 0; r < records.size(); ++r)
            if (records[r].name == street_keys[key])
                expected.insert(expected.end(), { street_row(r, false), street_row(r, true) });
        const auto ids = street_records->ids(key);
        Vexa_runtimecore::Geocoding::Search_result_item item;
        // next fills item and returns false once the list is exhausted.
        while (ids->next(item))
            listed.push_back(item.id);
        EXPECT_EQ(listed, expected);
    }

    // Every row is read back here, unlike the sampled ids of the large test.
    std::vector<std::uint32_t> all(table.shapes.size());
    std::iota(all.begin(), all.end(), 0u);
    geocoding_test::expect_records_read_back(*manager, table, all);

    // Each segment's bend is near its shape, and the extent covers the
    // streets.
    const auto storage = manager->get_geometry_storage(0);
    const auto options = street_locator_options();
    const auto geometry_ids = reference_geometry_ids(table);
    EXPECT_NE(geometry_ids[2], 2u); // shapes are stored in space order, not record order
    // Steps of 37 reach segments 0, 37 and so on up to 999, 28 in all.
    for (std::uint32_t r = 0; r < records.size(); r += 37) {
        const Geometry::Point bend(records[r].line[1].x * options.shapes.xy_scale + options.shapes.x_origin,
            records[r].line[1].y * options.shapes.xy_scale + options.shapes.y_origin);
        // Both sides of the street must be found within two grid units of the segment's bend.
        const auto near = storage->find_near(bend, 2 * options.shapes.xy_scale);
        for (const bool right : { false, true })
            EXPECT_NE(std::find(near.begin(), near.end(), geometry_ids[street_row(r, right)]), near.end()) << r;
    }
    const auto extent = manager->get_extent();
    // The extent is dereferenced below, so a null one has to end the test here.
    ASSERT_TRUE(extent);
    Vexa_runtimecore::Geometry::Envelope_2D box;
    extent->query_envelope_2D(box);
    EXPECT_NEAR(box.xmin, options.shapes.x_origin, options.shapes.xy_scale);
    // The middle value and tolerance together accept a ymin from 9 grid units below the origin to
    // 1 above it.
    EXPECT_NEAR(box.ymin, options.shapes.y_origin - 4 * options.shapes.xy_scale, 5 * options.shapes.xy_scale);
}

} // namespace Street_data_test

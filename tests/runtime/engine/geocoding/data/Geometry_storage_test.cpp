/*
 * Writes shapes given as integer grid points into a geometry storage part, loads it and compares
 * what comes back with the integers that were written. Shapes lie in blocks that are decoded on
 * demand into a limited number of slots, so the tests read in different orders and watch how slots
 * are filled and taken over. The near search is compared with a plain test of every box, including
 * its second run shifted by 360 degrees. The rest covers header checks, index ranges, spatial
 * reference texts and data that cannot be decoded. The random engines have fixed seeds, so a
 * failure repeats with the same shapes.
 */
#include "geocoding/data/Geometry_storage_impl.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "part_stream.h"
#include "support/geometry_storage_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>
#include <stdexcept>

namespace Geometry_storage_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;
using geocoding_test::part_stream;

// Position in the file to configuration index: an id field stored as 2 is reported as 7, and 3 is
// already out of range.
const Geocoding::Field_map field_map { 5, 6, 7 };

std::shared_ptr<Geocoding::Geometry_storage_impl> load_storage(
    const std::vector<Stored_shape>& shapes, const Geometry_storage_options& options)
{
    auto storage = std::make_shared<Geocoding::Geometry_storage_impl>();
    storage->load(part_stream(".SHS", write_geometry_storage(shapes, options)), field_map);
    return storage;
}

// Shapes of `kind` (0 points, else lines of up to three parts) around a
// null and an empty shape; coordinates stay within `span` of the start.
std::vector<Stored_shape> random_shapes(
    std::mt19937& random, int kind, std::size_t count, bool single_part, std::int32_t x0 = 0, std::int32_t span = 400)
{
    std::vector<Stored_shape> shapes;
    // Gives values from `start` up to, but not including, `start + span`.
    auto coordinate = [&](std::int32_t start) { return start + static_cast<std::int32_t>(random() % span); };
    for (std::size_t i = 0; i < count; ++i) {
        Stored_shape shape;
        if (i == 3) {
            shape.null = true;
        } else if (i != 5) { // shape 5 has no points
            // With a single part no random number is drawn for the count, so the sequence of
            // shapes depends on the kind and on `single_part`, not only on the seed.
            const std::size_t parts = kind == 0 || single_part ? 1 : 1 + random() % 3;
            for (std::size_t p = 0; p < parts; ++p) {
                // A point shape gets one point and a part of a line two to five.
                std::vector<Grid_point> part(kind == 0 ? 1 : 2 + random() % 4);
                for (Grid_point& point : part)
                    point = { coordinate(x0), coordinate(0), coordinate(-200), coordinate(0) };
                shape.parts.push_back(part);
            }
            // Every seventh shape is meant to continue the one before it, but 6 follows the empty
            // shape 5 and is left alone, so the first ones are 13 and 20. The guards also keep
            // `back()` from being called on an empty list.
            if (i % 7 == 6 && !shapes.empty() && !shapes.back().null && !shapes.back().parts.empty())
                shape.parts[0][0] = shapes.back().parts.back().back(); // starts at the previous shape's end
        }
        shapes.push_back(shape);
    }
    return shapes;
}

// Compares for exact equality, so the expected value has to be computed in the same way: integer
// times scale, then plus origin. With a scale such as 0.01 another order of operations could
// differ in the last bit.
void expect_point(const Geometry::Point& point, const Grid_point& stored, const Geometry_storage_options& o)
{
    EXPECT_EQ(point.get_x(), stored.x * o.xy_scale + o.x_origin);
    EXPECT_EQ(point.get_y(), stored.y * o.xy_scale + o.y_origin);
    EXPECT_EQ(point.has_attribute(Geometry::Semantics::z), o.has_z);
    EXPECT_EQ(point.has_attribute(Geometry::Semantics::m), o.has_m);
    if (o.has_z) {
        EXPECT_EQ(point.get_z(), stored.z * o.z_scale + o.z_origin);
    }
    if (o.has_m) {
        EXPECT_EQ(point.get_m(), stored.m * o.m_scale + o.m_origin);
    }
}

// States how a stored shape must come back. Two points or more give a polyline or polygon with the
// same parts; a single point gives a Point whatever the storage holds; null shapes and shapes
// without points both give an empty Point, so a reader cannot tell these two apart.
void expect_shape(const Geometry::Geometry& geometry, const Stored_shape& shape, const Geometry_storage_options& o)
{
    std::vector<Grid_point> points;
    for (const auto& part : shape.parts)
        points.insert(points.end(), part.begin(), part.end());
    if (shape.null || points.size() <= 1) {
        ASSERT_EQ(geometry.get_type(), Geometry::Geometry_type::Point);
        const auto& point = static_cast<const Geometry::Point&>(geometry);
        ASSERT_EQ(point.is_empty(), points.empty() || shape.null);
        if (!point.is_empty())
            expect_point(point, points[0], o);
        return;
    }
    ASSERT_EQ(geometry.get_type(), o.polygons ? Geometry::Geometry_type::Polygon : Geometry::Geometry_type::Polyline);
    const auto& path = static_cast<const Geometry::Multi_path&>(geometry);
    ASSERT_EQ(path.get_path_count(), static_cast<int>(shape.parts.size()));
    for (std::size_t p = 0; p < shape.parts.size(); ++p)
        EXPECT_EQ(path.get_path_size(static_cast<int>(p)), static_cast<int>(shape.parts[p].size()));
    // The total is checked before the points are read by index, and it also shows that no closing
    // point was added to a polygon's parts.
    ASSERT_EQ(path.get_point_count(), static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        Geometry::Point point;
        path.get_point(static_cast<int>(i), point);
        expect_point(point, points[i], o);
    }
}

// Goes through 3 kinds, 4 combinations of z and m and 4 block forms, 48 storages in all, with 23
// shapes each. That is enough to include the null shape 3, the empty shape 5 and the chained
// shapes 13 and 20.
TEST(Geometry_storage, shapes_round_trip_exactly_on_the_grid_for_every_kind_and_block_form)
{
    struct Form
    {
        bool null_marks, start_flags, unchained, single_part;
    };
    const Form forms[] = {
        { true, false, false, false },
        { true, true, false, false },
        { true, true, true, false },
        { true, false, true, true },
    };
    std::mt19937 random(3);
    for (int kind : { 0, 1, 2 })
        for (unsigned zm = 0; zm < 4; ++zm)
            for (const Form& form : forms) {
                Geometry_storage_options o;
                o.polygons = kind == 2;
                // Bit 0 of `zm` switches z and bit 1 switches m, so 0 to 3 covers neither, z
                // alone, m alone and both.
                o.has_z = zm & 1;
                o.has_m = zm & 2;
                o.null_marks = form.null_marks;
                o.start_flags = form.start_flags;
                o.unchained = form.unchained;
                o.single_part = form.single_part;
                o.xy_scale = 0.125;
                o.x_origin = -100.25;
                o.y_origin = 40.5;
                o.z_scale = 0.01;
                o.z_origin = 3;
                o.m_scale = 2;
                o.m_origin = -1;
                o.x_shift = 1000;
                o.y_shift = 7;
                o.geometry_id_field = 2;
                // The generator is told about `single_part` as well, because that form has to be
                // given shapes of one part at most.
                const auto shapes = random_shapes(random, kind, 23, form.single_part);
                const auto storage = load_storage(shapes, o);
                SCOPED_TRACE(testing::Message() << "kind " << kind << " zm " << zm << " start " << form.start_flags
                                                << " unchained " << form.unchained);
                ASSERT_EQ(storage->geometry_count(), shapes.size());
                EXPECT_EQ(storage->geometry_id_field(), 7u);
                // Backwards first, then forwards: slots decode on demand either way.
                for (std::uint32_t i = storage->geometry_count(); i-- > 0;)
                    expect_shape(*storage->read_geometry(i), shapes[i], o);
                for (std::uint32_t i = 0; i < storage->geometry_count(); ++i)
                    expect_shape(*storage->read_geometry(i), shapes[i], o);
            }
}

// Blocks hold ten shapes, so shape i lies in block i / 10. A block is decoded only as far as the
// shape asked for, later reads go on from there, and an eleventh block has to push one out.
TEST(Geometry_storage, slots_decode_a_block_once_and_are_taken_over_round_robin)
{
    std::mt19937 random(8);
    Geometry_storage_options o;
    o.per_block = 10;
    const auto shapes = random_shapes(random, 1, 120, false);
    const auto storage = load_storage(shapes, o);
    expect_shape(*storage->read_geometry(5), shapes[5], o);
    const std::uint32_t slot = storage->slot_of_block(0);
    // Reading shape 5 decodes shapes 0 to 5, which makes six. Shape 2 is then served from the
    // slot, and shape 9 decodes only the four still missing.
    EXPECT_EQ(storage->decoded_in_slot(slot), 6u);
    expect_shape(*storage->read_geometry(2), shapes[2], o);
    EXPECT_EQ(storage->decoded_in_slot(slot), 6u);
    expect_shape(*storage->read_geometry(9), shapes[9], o);
    EXPECT_EQ(storage->decoded_in_slot(slot), 10u);
    // Blocks 1 to 9 fill the other slots. Block 0 still has its own afterwards, so there are at
    // least ten.
    for (std::uint32_t block = 1; block < 10; ++block)
        storage->read_geometry(block * 10);
    EXPECT_EQ(storage->slot_of_block(0), slot);
    expect_shape(*storage->read_geometry(105), shapes[105], o); // the eleventh block
    EXPECT_EQ(storage->slot_of_block(10), slot);
    // The largest 32-bit value stands for a block that is in no slot.
    EXPECT_EQ(storage->slot_of_block(0), std::numeric_limits<std::uint32_t>::max());
    expect_shape(*storage->read_geometry(7), shapes[7], o); // block 0 again, in block 1's slot
    EXPECT_EQ(storage->slot_of_block(1), std::numeric_limits<std::uint32_t>::max());
}

// A wrong version or an id field outside the field map must fail during the load, and an index
// outside the storage must fail in each call that takes one.
TEST(Geometry_storage, header_checks_and_index_ranges)
{
    std::mt19937 random(2);
    Geometry_storage_options o;
    const auto shapes = random_shapes(random, 1, 9, false);
    o.version = 0x10001;
    Geocoding::Geometry_storage_impl storage;
    try {
        storage.load(part_stream(".SHS", write_geometry_storage(shapes, o)), field_map);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid file version");
    }
    // The failed load must leave the storage empty; the same object is then used for the next
    // attempt.
    EXPECT_EQ(storage.geometry_count(), 0u);
    o.version = 0x10000;
    // The map has three entries, 0 to 2, so 3 is the first value it cannot translate.
    o.geometry_id_field = 3;
    EXPECT_THROW(storage.load(part_stream(".SHS", write_geometry_storage(shapes, o)), field_map),
        Geocoding::Unsupported_file_format_exception);

    o.geometry_id_field = 0;
    const auto loaded = load_storage(shapes, o);
    EXPECT_NO_THROW(loaded->read_geometry(8));
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types, and the braced list could not be deduced. Index 9 equals the count,
    // which makes it the first bad one.
    for (auto call : { +[](Geocoding::Geometry_storage_impl& s) { s.read_geometry(9); },
             +[](Geocoding::Geometry_storage_impl& s) { s.may_intersect(9, Geometry::Envelope(0, 0, 1, 1)); } }) {
        try {
            call(*loaded);
            ADD_FAILURE();
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Geometry index is out of range");
        }
    }
}

TEST(Geometry_storage, a_braced_identifier_or_no_text_names_no_coordinate_system)
{
    std::mt19937 random(4);
    const auto shapes = random_shapes(random, 0, 4, false);
    Geometry_storage_options o;
    const std::u16string braced = u"{12345678-1234-1234-1234-123456789ABC}";
    // The length is checked to make sure the text has the full form of a braced identifier: 36
    // characters and two braces.
    ASSERT_EQ(braced.size(), 38u);
    for (const std::u16string& text : { braced, std::u16string() }) {
        o.spatial_reference = text;
        const auto storage = load_storage(shapes, o);
        ASSERT_TRUE(storage->spatial_reference());
        EXPECT_EQ(storage->spatial_reference()->get_coordinate_system_type(), Geometry::Spatial_reference::local);
    }
    const std::string wkt = Geometry::Spatial_reference::create(4326)->get_text();
    // Widens the text character by character, which is enough because it is plain ASCII.
    o.spatial_reference.assign(wkt.begin(), wkt.end());
    EXPECT_EQ(load_storage(shapes, o)->spatial_reference()->get_coordinate_system_type(),
        Geometry::Spatial_reference::geographic);
}

// The near test of the storage, on the written integers.
bool box_is_near(const Stored_shape& shape, std::int64_t fx, std::int64_t fy, std::int64_t ft)
{
    if (shape.null || shape.parts.empty())
        return false;
    std::int64_t min_x = INT64_MAX, max_x = INT64_MIN, min_y = INT64_MAX, max_y = INT64_MIN;
    for (const auto& part : shape.parts)
        for (const Grid_point& p : part) {
            min_x = std::min<std::int64_t>(min_x, p.x);
            max_x = std::max<std::int64_t>(max_x, p.x);
            min_y = std::min<std::int64_t>(min_y, p.y);
            max_y = std::max<std::int64_t>(max_y, p.y);
        }
    return max_x + 1 >= fx - ft && max_y + 1 >= fy - ft && fx + ft >= min_x && fy + ft >= min_y;
}

// Runs 300 queries against each of two block sizes and expects the same ids as the plain test
// gives. Three cases worked out by hand follow for the antimeridian and for shapes without points.
TEST(Geometry_storage, find_near_equals_a_brute_force_box_test_and_searches_across_the_antimeridian)
{
    std::mt19937 random(6);
    Geometry_storage_options o;
    o.xy_scale = 0.5;
    o.x_origin = -200;
    o.y_origin = -50;
    o.x_shift = 3;
    o.y_shift = 11;
    o.cell_size = 40;
    // x from -200 to 200 degrees: shapes on both sides of the antimeridian.
    const auto shapes = random_shapes(random, 1, 300, false, 0, 800);
    std::uniform_real_distribution<double> x_of(-210, 210), y_of(-60, 160), t_of(0, 8);
    // Blocks of one run of boxes, and of more runs than a block keeps
    // beside its corner.
    for (const std::uint32_t per_block : { 6u, 100u }) {
        o.per_block = per_block;
        const auto storage = load_storage(shapes, o);
        for (int query = 0; query < 300; ++query) {
            // The first query is fixed so that the shifted search is certain to run once: 179.5 +
            // 1 is past 180.
            const double x = query == 0 ? 179.5 : x_of(random);
            const double y = y_of(random);
            const double t = query == 0 ? 1 : t_of(random);
            // A multiset, because a shape near both the query and its shifted copy is reported
            // twice, and the comparison must count it twice.
            std::multiset<std::uint32_t> expected;
            auto brute = [&](double qx) {
                // The cast cuts towards zero, not down: x = -200.4 is -0.8 units from the origin
                // and becomes 0. The expected result depends on cutting the same way as the
                // storage.
                const auto fx = static_cast<std::int64_t>((qx - o.x_origin) / o.xy_scale);
                const auto fy = static_cast<std::int64_t>((y - o.y_origin) / o.xy_scale);
                const auto ft = static_cast<std::int64_t>(t / o.xy_scale);
                for (std::uint32_t i = 0; i < shapes.size(); ++i)
                    if (box_is_near(shapes[i], fx, fy, ft))
                        expected.insert(i);
            };
            brute(x);
            // At most one shifted search is made, even when the tolerance reaches past both ends;
            // the west side is tested first.
            if (x - t < -180)
                brute(x + 360);
            else if (x + t > 180)
                brute(x - 360);
            const auto found = storage->find_near(Geometry::Point(x, y), t);
            EXPECT_EQ(std::multiset<std::uint32_t>(found.begin(), found.end()), expected) << x << " " << y << " " << t;
        }
    }
    // At 179.5 with t = 1 the search also runs at -180.5.
    Stored_shape west;
    west.parts = { { { 39, 100 } } }; // x = -180.5
    Geometry_storage_options plain = o;
    const auto one = load_storage({ west }, plain);
    // The search at 179.5 itself looks around unit 759 and misses unit 39. The shifted one, at
    // -180.5, falls exactly on it, so the shape is found once.
    EXPECT_EQ(one->find_near(Geometry::Point(179.5, 0), 1), std::vector<std::uint32_t> { 0 });
    // 178 + 1 stays below 180, so no shifted search is made and nothing is found.
    EXPECT_TRUE(one->find_near(Geometry::Point(178, 0), 1).empty());

    // Null and empty shapes are near nothing, however wide the search (the
    // one real shape is found twice: again by the search shifted by 360).
    Stored_shape null_shape, empty_shape;
    null_shape.null = true;
    Geometry_storage_options marked = o;
    marked.per_block = 2;
    const auto mixed = load_storage({ null_shape, west, empty_shape }, marked);
    // The second pass repeats the query on a storage that has been searched already, so what the
    // search kept from the first pass must give the same answer.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(mixed->find_near(Geometry::Point(0, 0), 1e12), (std::vector<std::uint32_t> { 1, 1 }));
}

// The search keeps a block's boxes as 16-bit offsets from its lowest corner
// when it spans at most 0xFFFF grid units each way, else as whole boxes:
// either way a shape is near up to one unit past its maxima, and no farther.
TEST(Geometry_storage, find_near_keeps_blocks_of_any_span)
{
    // 65535 is the widest span that fits 16-bit offsets, 65536 is one too many, and 2000000000
    // comes close to the limit of the stored 32-bit integers.
    for (const std::int32_t span : { 65535, 65536, 2000000000 }) {
        SCOPED_TRACE(span);
        Geometry_storage_options o;
        // The scale shrinks as the span grows, so the shapes always cover -50 to 50 and no query
        // comes near the antimeridian.
        o.xy_scale = 100.0 / span;
        o.x_origin = -50;
        o.y_origin = -50;
        // Keeps the grid at four cells each way for every span; for 65535 the cell size is 16384.
        o.cell_size = span / 4 + 1;
        // All four shapes share one block, so the block spans the full distance from `low` to
        // `high`. The null shape among them must not shift the ids of those after it.
        o.per_block = 4;
        Stored_shape low, high, middle, null_shape;
        low.parts = { { { 0, 0 } } };
        high.parts = { { { span, span } } };
        middle.parts = { { { span / 2, 0 }, { span / 2 + 3, 2 } } };
        null_shape.null = true;
        const auto storage = load_storage({ low, null_shape, high, middle }, o);
        // The middle of grid unit (x, y), searched with less than a unit.
        const auto near = [&](std::int64_t x, std::int64_t y) {
            return storage->find_near(
                Geometry::Point((x + 0.5) * o.xy_scale + o.x_origin, (y + 0.5) * o.xy_scale + o.y_origin),
                0.25 * o.xy_scale);
        };
        using Ids = std::vector<std::uint32_t>;
        EXPECT_EQ(near(0, 0), Ids { 0 });
        EXPECT_EQ(near(-2, -2), Ids {}); // -1.5 units truncate to -1
        EXPECT_EQ(near(span, span), Ids { 2 });
        EXPECT_EQ(near(std::int64_t(span) + 1, std::int64_t(span) + 1), Ids { 2 });
        EXPECT_EQ(near(std::int64_t(span) + 2, span), Ids {});
        // `middle` ends at x = span / 2 + 3 and y = 2, so this is one unit past it both ways and
        // still near. The next query is two units past in x and is not.
        EXPECT_EQ(near(span / 2 + 4, 3), Ids { 3 });
        EXPECT_EQ(near(span / 2 + 5, 1), Ids {});
    }
}

// An envelope that misses is tried again, moved by 360 degrees, but only if the data is
// geographic. The loop runs the same queries with a geographic text and with none, which gives a
// local system.
TEST(Geometry_storage, may_intersect_retries_across_the_antimeridian_in_degrees_on_geographic_data)
{
    // One line from 179 to 181 degrees: its block straddles the antimeridian.
    Stored_shape line;
    line.parts = { { { 0, 0 }, { 200, 40 } } };
    Geometry_storage_options o;
    o.xy_scale = 0.01;
    o.x_origin = 179;
    o.y_origin = 10;
    o.x_shift = 5;
    o.y_shift = 5;
    const std::string wkt = Geometry::Spatial_reference::create(4326)->get_text();
    for (bool geographic : { true, false }) {
        o.spatial_reference = geographic ? std::u16string(wkt.begin(), wkt.end()) : std::u16string();
        const auto storage = load_storage({ line }, o);
        EXPECT_TRUE(storage->may_intersect(0, Geometry::Envelope(180.5, 10, 181.5, 10.5)));
        // Moved by 360, this envelope covers 179.5 to 180.5 and meets the line; without the move
        // it misses. So the answer follows the kind of data.
        EXPECT_EQ(storage->may_intersect(0, Geometry::Envelope(-180.5, 10, -179.5, 10.5)), geographic);
        EXPECT_EQ(storage->may_intersect(0, Geometry::Envelope(178.5, 10, 180.5, 10.5)), true);
        // Even when moved, to 190 to 191, it lies east of the line. The next envelope fits in x
        // after the move but lies at y 20 to 21, above the line's 10 to 10.4.
        EXPECT_FALSE(storage->may_intersect(0, Geometry::Envelope(-170, 10, -169, 10.5)));
        EXPECT_FALSE(storage->may_intersect(0, Geometry::Envelope(-180.5, 20, -179.5, 21)));
    }
}

TEST(Geometry_storage, counts_past_the_header_maxima_and_overflowing_coordinates_are_unsupported)
{
    std::mt19937 random(1);
    Geometry_storage_options o;
    auto shapes = random_shapes(random, 1, 8, false);
    // The maximum points, lowered to 1, at header + 96 (no spatial reference text).
    std::string part = write_geometry_storage(shapes, o);
    // The first two bytes hold the header's position, low byte first. They are cast to unsigned
    // because a char may be signed, and a byte of 0x80 or more would spoil the sum.
    const std::uint32_t header = static_cast<std::uint8_t>(part[0]) | static_cast<std::uint8_t>(part[1]) << 8;
    // The length is passed because the text contains zero bytes, and a string made from the bare
    // literal would end at the first one.
    part.replace(header + 96, 4, std::string("\x01\0\0\0", 4));
    Geocoding::Geometry_storage_impl lowered;
    // Loading still succeeds. The lowered maximum is only noticed when a block is decoded, and
    // shape 0 has at least two points.
    lowered.load(part_stream(".SHS", part), field_map);
    EXPECT_THROW(lowered.read_geometry(0), Geocoding::Unsupported_file_format_exception);
    // The near search keeps nothing of a block it could not decode.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(lowered.find_near(Geometry::Point(0, 0), 1e9), Geocoding::Unsupported_file_format_exception);

    // A delta that leaves the 32-bit range.
    Stored_shape wide;
    // The step between the two points is 4294967295, more than a signed 32-bit integer can hold,
    // though each coordinate by itself fits.
    wide.parts
        = { { { std::numeric_limits<std::int32_t>::min(), 0 }, { std::numeric_limits<std::int32_t>::max(), 0 } } };
    o.x_shift = 0;
    o.cell_size = 1u << 30; // a small grid over the whole range
    const auto storage = load_storage({ wide }, o);
    EXPECT_THROW(storage->read_geometry(0), Geocoding::Unsupported_file_format_exception);
}

} // namespace Geometry_storage_test

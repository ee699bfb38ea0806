/*
 * Checks that a cursor over one geometry, a shared vector or a moved vector hands out the same
 * shared objects in order and then null. One helper builds three geometries of different kinds;
 * another pulls a cursor dry through the abstract interface while following the id. The id starts
 * at -1, steps to the index of the geometry just returned and stays there after the end. Other
 * cases cover empty and null input, and a vector its owner changes while the cursor shares it.
 */
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point_impl.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Simple_geometry_cursor_test {

using namespace Vexa_runtimecore::Geometry;

using Geometry_vector = Simple_geometry_cursor::Geometry_vector;

// Three geometries of different kinds, each a distinct shared object.
Geometry_vector three_geometries()
{
    auto multi_point = std::make_shared<Multi_point_impl>();
    multi_point->add_xy(1, 2);
    multi_point->add_xy(3, 4);
    return { std::make_shared<Point>(1, 2), std::make_shared<Envelope>(0, 0, 5, 5), multi_point };
}

// Pulls until null through the abstract interface, checking the id after
// every step; returns what came out.
Geometry_vector drain(Geometry_cursor& cursor)
{
    Geometry_vector out;
    // Null stops the loop, so a null element inside a vector would end it too. After the first
    // pull out holds 1 geometry and the id must be 0; after the third, 3 and 2.
    while (auto g = cursor.next()) {
        out.push_back(g);
        EXPECT_EQ(cursor.get_geometry_id(), int(out.size()) - 1);
    }
    return out;
}

TEST(Simple_geometry_cursor, one_geometry_is_returned_once_then_null_with_the_id_staying_0)
{
    auto point = std::make_shared<Point>(7, 8);
    Simple_geometry_cursor cursor(point);
    Geometry_cursor& stream = cursor;
    EXPECT_EQ(stream.get_geometry_id(), -1);
    EXPECT_TRUE(stream.tick());

    // The caller's geometry itself, not a copy.
    EXPECT_EQ(stream.next(), point);
    EXPECT_EQ(stream.get_geometry_id(), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stream.next(), nullptr);
        EXPECT_EQ(stream.get_geometry_id(), 0);
    }
    EXPECT_EQ(point.use_count(), 2); // shared with the cursor
}

TEST(Simple_geometry_cursor, empty_and_null_inputs_end_at_once)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<Simple_geometry_cursor> cursor;
        // A null geometry still counts as one element: the pull returns null but moves the id to
        // 0. The three vector cases have no element to step onto, so their id stays -1.
        int id_after_next;
    };
    Case cases[] = {
        { "null geometry", std::make_unique<Simple_geometry_cursor>(std::shared_ptr<Geometry>()), 0 },
        { "empty shared vector", std::make_unique<Simple_geometry_cursor>(std::make_shared<Geometry_vector>()), -1 },
        { "null shared vector", std::make_unique<Simple_geometry_cursor>(std::shared_ptr<Geometry_vector>()), -1 },
        { "empty moved vector", std::make_unique<Simple_geometry_cursor>(Geometry_vector()), -1 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cursor->get_geometry_id(), -1);
        EXPECT_EQ(c.cursor->next(), nullptr);
        EXPECT_EQ(c.cursor->get_geometry_id(), c.id_after_next);
        EXPECT_EQ(c.cursor->next(), nullptr);
        EXPECT_EQ(c.cursor->get_geometry_id(), c.id_after_next);
    }
}

TEST(Simple_geometry_cursor, a_shared_vector_is_yielded_in_order_as_it_was_at_construction)
{
    auto geometries = std::make_shared<Geometry_vector>(three_geometries());
    // Copied before the push_back below, which changes the shared vector itself; a copy taken
    // later would hold four geometries.
    const Geometry_vector expected = *geometries;
    Simple_geometry_cursor cursor(geometries);
    // Added after construction: not part of the stream.
    geometries->push_back(std::make_shared<Point>(9, 9));

    EXPECT_EQ(drain(cursor), expected);
    EXPECT_EQ(cursor.get_geometry_id(), 2);
    EXPECT_EQ(cursor.next(), nullptr);
    EXPECT_EQ(cursor.get_geometry_id(), 2);
}

TEST(Simple_geometry_cursor, a_shared_vector_shortened_by_its_owner_ends_the_stream_without_reading_past_it)
{
    auto geometries = std::make_shared<Geometry_vector>(three_geometries());
    Simple_geometry_cursor cursor(geometries);
    EXPECT_EQ(cursor.next(), (*geometries)[0]);
    // One of three geometries has been read, so the next index is 1, equal to the new size. The
    // cursor must notice this at the pull, as the size at construction was 3.
    geometries->resize(1);
    EXPECT_EQ(cursor.next(), nullptr);
    EXPECT_EQ(cursor.get_geometry_id(), 0);
}

TEST(Simple_geometry_cursor, a_moved_vector_is_taken_over_and_yielded_in_order)
{
    Geometry_vector geometries = three_geometries();
    const Geometry_vector expected = geometries;
    Simple_geometry_cursor cursor(std::move(geometries));
    EXPECT_TRUE(geometries.empty());

    const Geometry_vector out = drain(cursor);
    EXPECT_EQ(out, expected);
    // The same objects: a change through the stream reaches the caller.
    static_cast<Point&>(*out[0]).set_xy(Point_2D(5, 6));
    EXPECT_EQ(static_cast<Point&>(*expected[0]).get_x(), 5);
    EXPECT_EQ(cursor.next(), nullptr);
    EXPECT_EQ(cursor.get_geometry_id(), 2);
}

} // namespace Simple_geometry_cursor_test

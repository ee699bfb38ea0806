/*
 * Checks that building a ring in bulk from existing vertices gives the same result as adding those
 * vertices one at a time. Two shapes are put through the same load and removals, so their free
 * lists match and even raw handles can be compared between them. One then grows a ring by single
 * calls and closes it, while the other makes the ring in one call. A second test checks that the
 * bulk call refuses a shape carrying z and leaves no path behind.
 */
#include "geometry/topology/Edit_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Edit_shape_ring_building_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

// A loaded polygon with some vertices removed, so that new records come
// off the free list before the bump region, and a store that the new
// vertices outgrow.
std::shared_ptr<Edit_shape> worn_shape(int& source_path)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(
        *read_xml_operand("POLYGON ((0 0, 0 10, 5 12, 10 10, 12 5, 10 0, 5 -2, 2 -1, 1 -3, -1 -2, -3 1, -2 4))"));
    source_path = shape->get_first_path(g);
    int v = shape->get_first_vertex(source_path);
    // Each pass removes the successor of v and goes on from the handle that the removal returns,
    // because the removed handle may not be used again.
    for (int k = 0; k < 3; ++k)
        v = shape->remove_vertex(shape->get_next_vertex(v), false);
    return shape;
}

// What the shape tells of one vertex. The links and the path are raw handles, so two records are
// equal just when both shapes handed out the same handles in the same order.
struct Vertex_record
{
    int vertex;
    int slot;
    int prev;
    int next;
    int path;
    Point_2D xy;
    bool operator==(const Vertex_record& o) const
    {
        return vertex == o.vertex && slot == o.slot && prev == o.prev && next == o.next && path == o.path && xy == o.xy;
    }
};

std::vector<Vertex_record> records(const Edit_shape& shape, const std::vector<int>& vertices)
{
    std::vector<Vertex_record> out;
    for (const int v : vertices)
        out.push_back({ v, shape.get_vertex_index(v), shape.get_prev_vertex(v), shape.get_next_vertex(v),
            shape.get_path_from_vertex(v), shape.get_xy(v) });
    return out;
}

TEST(Edit_shape_ring_building, a_closed_path_of_copies_is_what_adding_vertex_by_vertex_makes)
{
    // Rings of no, one, two and many vertices (a source repeated, the store
    // grown on the way), into a fresh polygon each time.
    for (const int count : { 0, 1, 2, 9, 200 }) {
        SCOPED_TRACE(count);
        int source_path_a = -1;
        int source_path_b = -1;
        auto a = worn_shape(source_path_a);
        auto b = worn_shape(source_path_b);
        std::vector<int> sources;
        // Walks on through the ring's links: 200 is more than the twelve vertices loaded, so the
        // walk goes round and names the same sources again.
        for (int k = 0, v = a->get_first_vertex(source_path_a); k < count; ++k, v = a->get_next_vertex(v))
            sources.push_back(v);

        const int ga = a->create_geometry(Geometry_type::Polygon);
        const int pa = a->add_path(ga);
        std::vector<int> by_vertex;
        for (const int s : sources)
            by_vertex.push_back(a->add_vertex(pa, a->get_xy(s)));
        a->set_closed_path(pa, true);

        const int gb = b->create_geometry(Geometry_type::Polygon);
        // One element longer than needed, with -7 as a guard. It also gives the call for count 0 a
        // real output buffer.
        std::vector<int> bulk(sources.size() + 1, -7);
        const int pb = b->add_closed_path_of_copies(gb, sources.data(), count, bulk.data());
        EXPECT_EQ(bulk.back(), -7); // nothing written past the count
        bulk.pop_back();

        EXPECT_EQ(pb, pa);
        EXPECT_EQ(bulk, by_vertex);
        EXPECT_EQ(records(*b, bulk), records(*a, by_vertex));
        EXPECT_EQ(b->get_first_vertex(pb), a->get_first_vertex(pa));
        EXPECT_EQ(b->get_last_vertex(pb), a->get_last_vertex(pa));
        EXPECT_EQ(b->get_path_size(pb), a->get_path_size(pa));
        EXPECT_EQ(b->get_path_flags(pb), a->get_path_flags(pa));
        EXPECT_EQ(b->get_path_count(gb), 1);
        EXPECT_EQ(b->get_point_count(gb), count);
        EXPECT_EQ(b->get_total_point_count(), a->get_total_point_count());
        EXPECT_EQ(b->get_path_area(pb), a->get_path_area(pa));
    }
}

TEST(Edit_shape_ring_building, refuses_a_shape_with_attributes)
{
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(*read_xml_operand("LINESTRING Z (0 0 1, 4 2 2)"));
    const int source = shape->get_first_vertex(shape->get_first_path(g));
    const int polygon = shape->create_geometry(Geometry_type::Polygon);
    int made = -1;
    // One source and one output slot are enough, since the refusal does not depend on the number
    // of vertices.
    EXPECT_THROW(shape->add_closed_path_of_copies(polygon, &source, 1, &made), Common::Internal_error_exception);
    // The refusal has to come before the new path is linked to the polygon.
    EXPECT_EQ(shape->get_path_count(polygon), 0);
}

} // namespace Edit_shape_ring_building_test

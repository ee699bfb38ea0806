// Curves in se-shape records: the streams hold the vertices on the grid as
// for straight segments, and the record ends with the whole geometry as a
// shape buffer, which is what reads back.

#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/se_shape/se_shape_bytes.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace se_shape_curves_test {

using namespace Vexa_runtimecore::Geometry;
using se_shape_bytes::bytes;
using se_shape_bytes::describe;
using se_shape_bytes::hex;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// Centimetres.
const Shape_storage_parameters grid { 0, 0, 100, 0, 100, 0, 100 };

Multi_path_impl& impl(const std::shared_ptr<Geometry>& g)
{
    return static_cast<Multi_path_impl&>(*g->get_impl());
}

// A circular arc, a Bezier and a line, on an open path of a polyline or on a
// polygon ring, with Z and M.
std::shared_ptr<Geometry> curved(bool polygon)
{
    std::shared_ptr<Geometry> g = polygon ? std::shared_ptr<Geometry>(std::make_shared<Polygon>())
                                          : std::shared_ptr<Geometry>(std::make_shared<Polyline>());
    g->add_attribute(Semantics::z);
    g->add_attribute(Semantics::m);
    Multi_path_impl& mp = impl(g);
    Elliptic_arc arc;
    arc.construct_three_point({ 0, 0 }, { 4, 0 }, { 2, 1.5 });
    mp.add_segment(arc, true);
    Cubic_bezier bezier;
    bezier.set_start_xy(4, 0);
    bezier.set_end_xy(4, -4);
    bezier.set_control_points({ 6, -1 }, { 6, -3 });
    mp.add_segment(bezier, false);
    mp.add_segment(Line(4, -4, 0.123, -2.345), false);
    for (int v = 0; v < mp.get_point_count(); ++v) {
        mp.set_attribute(Semantics::z, v, 0, 10.0 + v);
        mp.set_attribute(Semantics::m, v, 0, 0.5 * v);
    }
    if (polygon)
        mp.close_all_paths();
    return g;
}

std::vector<std::uint8_t> record_of(const Geometry& g)
{
    const auto buffer = Operator_export_to_se_shape::local()->execute(g, 0, grid, nullptr, nullptr);
    return std::vector<std::uint8_t>(buffer->data, buffer->data + buffer->size);
}

std::shared_ptr<Geometry> read(std::vector<std::uint8_t> record)
{
    Byte_buffer buffer(std::int32_t(record.size()), record.data());
    return Operator_import_from_se_shape::local()->execute(grid, buffer, nullptr);
}

TEST(Se_shape_curves, end_the_record_as_a_shape_buffer_that_reads_back)
{
    for (const bool polygon : { false, true }) {
        SCOPED_TRACE(polygon ? "polygon" : "polyline");
        const auto g = curved(polygon);
        ASSERT_EQ(impl(g).get_curve_count(), 2);
        std::vector<std::uint8_t> record = record_of(*g);
        // The content flags: Z, M and curves.
        EXPECT_EQ(record[10 + 5], 0x0b);
        // The last bytes are the shape buffer of the geometry, after its size.
        const auto shape = Operator_export_to_vexa_shape::local()->execute(0, g, nullptr);
        ASSERT_GT(record.size(), std::size_t(shape->size));
        EXPECT_EQ(hex(record.data() + record.size() - shape->size, std::size_t(shape->size)), hex(*shape));
        // What reads back is that shape buffer's geometry, curves and all.
        const auto from_shape = Operator_import_from_vexa_shape::local()->execute(0, 0, *shape, nullptr);
        const auto back = read(record);
        EXPECT_TRUE(back->equals(*from_shape));
        EXPECT_EQ(impl(back).get_curve_count(), 2);
        EXPECT_EQ(impl(back).segment_type(0), Multi_path_impl::arc_segment);
        EXPECT_EQ(impl(back).segment_type(1), Multi_path_impl::bezier_segment);
        // A reader that skips the curve section sees the vertices on the
        // grid, joined by straight segments.
        record[10 + 5] = 0x03;
        EXPECT_EQ(describe(read(record)),
            polygon ? "Polygon ZM [3](0 0 10 0, 4 0 11 0.5, 4 -4 12 1, 0.12 -2.35 13 1.5)"
                    : "Polyline ZM [0](0 0 10 0, 4 0 11 0.5, 4 -4 12 1, 0.12 -2.35 13 1.5)");
    }
}

TEST(Se_shape_curves, refuse_a_curve_section_of_negative_or_excessive_size)
{
    // A two-vertex polyline with the curve flag: the section's size, then
    // what follows.
    const std::string head = "64 00 00 00 02 00 00 00 14 04 06 00 00 00 01 08 00 00 00 00 01 00 ";
    try {
        read(bytes(head + "41 00"));
        ADD_FAILURE() << "a negative size read";
    } catch (const Out_of_range_exception& e) {
        EXPECT_EQ(e.message(), "size out of range");
    }
    for (const std::string tail : { "05 00 00 00 00", "", "01" }) {
        try {
            read(bytes(head + tail));
            ADD_FAILURE() << tail;
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "c_corrupted_shape") << tail;
        }
    }
}

} // namespace se_shape_curves_test

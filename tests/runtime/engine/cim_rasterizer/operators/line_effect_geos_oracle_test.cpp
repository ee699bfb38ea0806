// The offset curve, the cut curve and the arrow beside GEOS (libgeos-dev, linked into
// this test only). Seeded random polylines that run left to right and
// star-shaped rings, so no input crosses itself (GEOS checks each one:
// self-intersecting inputs, whose offsets the two libraries clean up
// differently, are left out), with integer or real coordinates.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_arrow_cursor.h"
#include "cim_rasterizer/operators/Operator_cut_curve_cursor.h"
#include "cim_rasterizer/operators/Operator_offset_curve_cursor.h"

#include "carto_shapes.h"
#include "effect_runs.h"

#include "support/Geos_context.h"
#include "support/Geos_geometry.h"
#include "support/geos_shapes.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace line_effect_geos_oracle_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Testing::Geos_geometry;

constexpr double two_pi = 6.283185307179586;

class Random_shapes
{
public:
    explicit Random_shapes(unsigned seed)
        : random_(seed)
    { }

    // Steps of 20 to 60 to the right, turning by at most 45 degrees.
    std::shared_ptr<Geometry::Polyline> line(bool integer)
    {
        Testing::Path path { { value(integer, -50, 50), value(integer, -50, 50) } };
        const int count = whole(2, 12);
        while (int(path.size()) < count) {
            const double dx = value(integer, 20, 60);
            const double dy = value(integer, -0.9, 0.9) * dx;
            path.push_back({ path.back().x + dx, path.back().y + dy });
        }
        return Testing::polyline_of({ path });
    }

    // A clockwise ring round a centre, its radii between 30 and 60 and its
    // corners no sharper than a right angle.
    std::shared_ptr<Geometry::Polygon> ring(bool integer)
    {
        const int count = whole(4, 10);
        Testing::Path path;
        for (int k = 0; k < count; ++k) {
            const double angle = -two_pi * (k + real(0.0, 0.3)) / count;
            const double radius = real(40, 50);
            path.push_back({ std::round(radius * std::cos(angle) * (integer ? 1 : 1000)) / (integer ? 1 : 1000),
                std::round(radius * std::sin(angle) * (integer ? 1 : 1000)) / (integer ? 1 : 1000) });
        }
        return Testing::polygon_of({ path });
    }

    double offset()
    {
        // One draw per statement: the order in which the operands of * are
        // evaluated is the compiler's.
        const double side = whole(0, 1) ? 1 : -1;
        return side * real(0.5, 20);
    }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    double value(bool integer, double low, double high)
    {
        return integer ? std::round(real(low, high)) : real(low, high);
    }

    std::mt19937_64 random_;
};

double hausdorff(GEOSContextHandle_t context, const GEOSGeometry* a, const GEOSGeometry* b)
{
    double distance = 0;
    EXPECT_EQ(GEOSHausdorffDistanceDensify_r(context, a, b, 0.01, &distance), 1);
    return distance;
}

TEST(Offset_curve_oracle, single_copies_follow_geos_offset_curves_and_buffers)
{
    Geometry::Testing::Geos_context geos;
    const auto context = geos.get();
    Random_shapes shapes(162);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const bool integer = round % 2 == 0;
        const bool miter = round % 4 < 2;
        const bool is_ring = round % 8 >= 4;
        const double offset = shapes.offset();
        std::shared_ptr<Geometry::Geometry> input
            = is_ring ? std::shared_ptr<Geometry::Geometry>(shapes.ring(integer)) : shapes.line(integer);
        const Geos_geometry twin(context, Geometry::Testing::to_geos(context, *input));
        if (GEOSisSimple_r(context, twin.get()) != 1 || GEOSisValid_r(context, twin.get()) != 1)
            continue;
        const auto results = Testing::run_effect(11, { input }, [&](Geometric_effect& effect) {
            effect.set_double(Operator_offset_curve_cursor::offset_property, offset);
            effect.set_int(Operator_offset_curve_cursor::method_property,
                miter ? Operator_offset_curve_cursor::mitered : Operator_offset_curve_cursor::rounded);
        });
        const int join = miter ? GEOSBUF_JOIN_MITRE : GEOSBUF_JOIN_ROUND;
        // Ours moves by -offset: a positive offset goes left of a line and
        // out of a clockwise ring, as GEOS's offset curve and buffer do.
        GEOSGeometry* expected = nullptr;
        if (is_ring) {
            const Geos_geometry band(
                context, GEOSBufferWithStyle_r(context, twin.get(), offset, 64, GEOSBUF_CAP_FLAT, join, 4.0));
            expected = GEOSGeom_clone_r(context, band.get());
            if (GEOSisEmpty_r(context, expected) != 1) {
                GEOSGeometry* boundary = GEOSBoundary_r(context, expected);
                GEOSGeom_destroy_r(context, expected);
                expected = boundary;
            }
        } else {
            const Geos_geometry lines(context, Geometry::Testing::to_geos_lines(context, *input));
            expected = GEOSOffsetCurve_r(context, GEOSGetGeometryN_r(context, lines.get(), 0), offset, 64, join, 4.0);
        }
        const Geos_geometry reference(context, expected);
        if (GEOSisEmpty_r(context, reference.get()) == 1) {
            EXPECT_TRUE(results.empty()) << round;
            continue;
        }
        ASSERT_EQ(results.size(), 1u) << round;
        const Geos_geometry ours(context, Geometry::Testing::to_geos_lines(context, *results[0]));
        const double allowance = (miter ? 1e-6 : 0.02) * std::abs(offset);
        EXPECT_LE(hausdorff(context, ours.get(), reference.get()), allowance)
            << "round " << round << " offset " << offset << (miter ? " miter" : " round")
            << (is_ring ? " ring" : " line");
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

TEST(Cut_curve_oracle, kept_and_cut_lengths_match_geos_lengths)
{
    Geometry::Testing::Geos_context geos;
    const auto context = geos.get();
    Random_shapes shapes(4);
    for (int round = 0; round < 200; ++round) {
        const auto line = shapes.line(round % 2 == 0);
        const Geos_geometry twin(context, Geometry::Testing::to_geos(context, *line));
        const double length = twin.length();
        const double begin = shapes.real(0, length / 2);
        const double end = shapes.real(0, length / 2);
        for (const bool invert : { false, true }) {
            const auto results = Testing::run_effect(4, { line }, [&](Geometric_effect& effect) {
                effect.set_double(Operator_cut_curve_cursor::begin_cut_property, begin);
                effect.set_double(Operator_cut_curve_cursor::end_cut_property, end);
                effect.set_bool(Operator_cut_curve_cursor::invert_property, invert);
            });
            ASSERT_EQ(results.size(), 1u) << round;
            const Geos_geometry cut(context, Geometry::Testing::to_geos(context, *results[0]));
            const double expected = invert ? begin + end : length - begin - end;
            EXPECT_NEAR(cut.length(), expected, 1e-9 * length) << round << (invert ? " inverted" : "");
        }
    }
}

TEST(Arrow_oracle, block_outlines_of_straight_lines_have_the_length_of_their_shape)
{
    // Both sides of the shaft (L - w each), the tail (w), the steps out to
    // the head's corners (w / 2 each) and the head's two edges (w * sqrt 2
    // each): 2 L + 2 sqrt 2 w, whatever the line's direction.
    Geometry::Testing::Geos_context geos;
    const auto context = geos.get();
    Random_shapes shapes(2);
    for (int round = 0; round < 200; ++round) {
        const double angle = shapes.real(0, two_pi);
        const double length = shapes.real(30, 300);
        const double width = shapes.real(0.5, 14);
        const Geometry::Point_2D start { shapes.real(-100, 100), shapes.real(-100, 100) };
        const auto line = Testing::polyline_of(
            { { start, { start.x + length * std::cos(angle), start.y + length * std::sin(angle) } } });
        const Geos_geometry twin(context, Geometry::Testing::to_geos(context, *line));
        const auto results = Testing::run_effect(2, { line }, [&](Geometric_effect& effect) {
            effect.set_int(Operator_arrow_cursor::arrow_type_property, Operator_arrow_cursor::block);
            effect.set_double(Operator_arrow_cursor::width_property, width);
        });
        ASSERT_EQ(results.size(), 1u) << round;
        const Geos_geometry outline(context, Geometry::Testing::to_geos(context, *results[0]));
        const double expected = 2 * twin.length() + 2 * std::sqrt(2.0) * width;
        EXPECT_NEAR(outline.length(), expected, 1e-9 * expected) << round;
    }
}

} // namespace line_effect_geos_oracle_test

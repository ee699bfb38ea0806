// The placements beside GEOS (libgeos-dev, linked into this test only):
// markers along, on and decorating seeded random polylines of 2 to 500
// vertices lie where GEOS interpolates the line at the expected distances;
// label-point centres of random star-shaped polygons lie inside them; grid
// points lie on the lattice of the steps and offsets.

#include "cim_rasterizer/operators/Operator_along_line_cursor.h"
#include "cim_rasterizer/operators/Operator_decorations_cursor.h"
#include "cim_rasterizer/operators/Operator_inside_polygon_cursor.h"
#include "cim_rasterizer/operators/Operator_on_line_cursor.h"
#include "cim_rasterizer/operators/Operator_polygon_center_cursor.h"

#include "../carto_shapes.h"
#include "../walked_points.h"
#include "placed_markers.h"

#include "support/Geos_context.h"
#include "support/Geos_geometry.h"
#include "support/geos_shapes.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace placement_geos_oracle_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;
using Geometry::Testing::Geos_geometry;

// Each round draws new shapes from its test's one generator, so a failing round can be reached
// again only by running the rounds before it.
constexpr int rounds = 200;

// A fixed seed makes a test repeat its shapes with the same standard library. The order of the
// draws is part of that: one more draw in a test changes all the shapes after it.
class Random_shapes
{
public:
    explicit Random_shapes(unsigned seed)
        : random_(seed)
    { }

    // The upper bound is left out here, while whole() includes both of its bounds.
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::shared_ptr<Geometry::Polyline> polyline()
    {
        // The braces fix the order of the two draws, x before y; as arguments of a function call
        // they could run in either order.
        Testing::Path path { { real(-50, 50), real(-50, 50) } };
        const int count = whole(2, 500);
        // The path already holds its first vertex, so the loop ends at exactly count vertices. The
        // line may cross itself, which does no harm because distances are measured along it.
        while (int(path.size()) < count)
            path.push_back({ path.back().x + real(-10, 10), path.back().y + real(-10, 10) });
        return Testing::polyline_of({ path });
    }

    // Vertices at sorted angles around a centre: a simple ring.
    std::shared_ptr<Geometry::Polygon> star()
    {
        const int count = whole(3, 60);
        std::vector<double> angles;
        for (int k = 0; k < count; ++k)
            angles.push_back(real(0, 2 * 3.14159265358979323846));
        std::sort(angles.begin(), angles.end());
        // unique only drops equal neighbours, so it must follow the sort. Two vertices at one
        // angle would lie on the same ray from the centre.
        angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
        Testing::Path ring;
        const Point_2D centre { real(-100, 100), real(-100, 100) };
        // Going from the largest angle down makes the ring run clockwise.
        for (auto a = angles.rbegin(); a != angles.rend(); ++a) {
            // A radius of at least 1 keeps the vertices away from the centre itself.
            const double r = real(1, 50);
            ring.push_back({ centre.x + r * std::cos(*a), centre.y + r * std::sin(*a) });
        }
        return Testing::polygon_of({ ring });
    }

    std::vector<double> steps(int most, double low, double high)
    {
        // At least one value, so the template and position lists are never empty.
        std::vector<double> values(std::size_t(whole(1, most)));
        for (double& v : values)
            v = real(low, high);
        return values;
    }

private:
    std::mt19937 random_;
};

// The markers' origins against the walker's points of the distances, by
// GEOS; the placements that measure on the segments themselves have no
// tolerance at vertices.
void expect_on_geos_line(const Geometry::Polyline& line, const Geos_geometry& geos_line,
    const std::vector<Point_2D>& placed, const std::vector<double>& distances, bool walked, const char* what)
{
    // The tolerance grows with the line: a length of 1000 allows 1e-6 in each coordinate.
    const double length = geos_line.length();
    const auto vertices = Testing::vertex_distances(Testing::paths_of(line), false);
    // Markers and distances are paired by index below, so both must have the same size and run in
    // the same order along the line.
    ASSERT_EQ(placed.size(), distances.size()) << what;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        double overshoot = 0;
        // The caller chooses the reference: the walker's point for placements that walk the path,
        // or the plain GEOS interpolation for those that measure on the segments.
        const Point_2D expected = walked ? Testing::walked_point(geos_line, vertices, distances[k], overshoot)
                                         : geos_line.interpolate(distances[k]);
        EXPECT_NEAR(placed[k].x, expected.x, 1e-9 * length) << what << " marker " << k;
        EXPECT_NEAR(placed[k].y, expected.y, 1e-9 * length) << what << " marker " << k;
    }
}

TEST(Placement_geos_oracle, along_line_no_constraint_markers_lie_at_the_fitted_template_distances)
{
    // Declared before the GEOS geometries so that it is destroyed after them; they need their
    // context until they are freed.
    const Geometry::Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_shapes random(1380);
    for (int round = 0; round < rounds; ++round) {
        const auto line = random.polyline();
        const Geos_geometry geos_line(context, Geometry::Testing::to_geos_lines(context, *line));
        const double length = geos_line.length();
        const auto steps = random.steps(4, 0.5, 20);
        // The offset can be longer than a whole template in either direction, which exercises the
        // wrap into the first cycle below.
        const double offset = random.real(-30, 30);
        const auto placement = Testing::placement_of(Marker_placement::along_line_same_size, [&](Marker_placement& p) {
            p.set_vector(Operator_along_line_cursor::template_property, steps);
            p.set_int(Operator_along_line_cursor::endings_property, Operator_along_line_cursor::no_constraint);
            p.set_double(Operator_along_line_cursor::offset_along_line_property, offset);
        });
        // The cycle starts at the offset; the fit stretches every distance
        // so that whole templates fill the line.
        double total = 0;
        for (const double s : steps)
            total += s;
        // Rounds to the nearest whole number of templates: a length of 100 and a total of 30 give
        // floor(3.83) = 3.
        double n = std::floor(length / total + 0.5);
        // A line shorter than half a template would give 0 and a division by zero. It gets one
        // template, shrunk to fit.
        n = std::max(n, 1.0);
        // For 100 and 30 the fit is 100 / 90 = 1.11, so three templates end exactly at the line's
        // end.
        double fit = length / (n * total);
        // A template more than 100 times as long as the line is not shrunk but used at its own
        // size.
        if (fit < 0.01)
            fit = 1;
        std::vector<double> distances;
        // The first cycle starts at or before the line's start, by less than one template: with a
        // total of 30, an offset of 12 starts at 12 - 30 = -18, and -12 stays at -12. The loop
        // counts in template units, and the fit is applied only when comparing with the length.
        for (double cycle = offset - std::ceil(offset / total) * total; cycle * fit <= length; cycle += total) {
            double at = cycle;
            // The marker comes before its step is added, so the first one sits at the start of the
            // cycle. Steps of 10 and 20 from -18 give -18 and -8, both skipped, and the next cycle
            // gives 12 and 22.
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // The 1e-4 keeps a marker that rounding puts just past the end; the start has no
                // such margin.
                if (at >= 0 && at * fit <= length + 1e-4)
                    distances.push_back(at * fit);
                at += steps[i];
            }
        }
        // The duplicate check compares only neighbours, and expect_on_geos_line needs the
        // distances in order along the line.
        std::sort(distances.begin(), distances.end());
        // Distances less than 1e-9 apart count as one marker.
        distances.erase(
            std::unique(distances.begin(), distances.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }),
            distances.end());
        expect_on_geos_line(*line, geos_line,
            Testing::origins_of(Testing::frames_of(*placement->create_cursor(line, 1))), distances, true, "along line");
    }
}

TEST(Placement_geos_oracle, on_line_and_decoration_markers_lie_at_their_distances)
{
    const Geometry::Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_shapes random(1381);
    for (int round = 0; round < rounds; ++round) {
        const auto line = random.polyline();
        const Geos_geometry geos_line(context, Geometry::Testing::to_geos_lines(context, *line));
        const double length = geos_line.length();
        // At most half the length, so the three expected distances stay on the line; the middle
        // case uses b / 2 and reaches three quarters at most.
        const double b = random.real(0, length / 2);
        for (const int relative_to : { 0, 1, 2 }) {
            const auto placement = Testing::placement_of(Marker_placement::on_line, [&](Marker_placement& p) {
                p.set_int(Operator_on_line_cursor::relative_to_property, relative_to);
                p.set_double(Operator_on_line_cursor::start_point_offset_property, relative_to == 0 ? b / 2 : b);
            });
            // With a length of 100 and b = 20 this gives 60 from the middle, 20 from the beginning
            // and 80 from the end.
            const double expected = relative_to == 0 ? length / 2 + b / 2 : relative_to == 1 ? b : length - b;
            expect_on_geos_line(*line, geos_line,
                Testing::origins_of(Testing::frames_of(*placement->create_cursor(line, 1))), { expected }, false,
                "on line");
        }

        // Even rounds give the positions as distances, odd rounds as ratios.
        const bool as_ratio = round % 2 == 1;
        // Six values can add up to more than the line, up to 1.8 as ratios and 1.5 lengths as
        // distances, so some rows reach the cut at the end.
        const auto positions = as_ratio ? random.steps(6, 0, 0.3) : random.steps(6, 0, length / 4);
        // Begin and end take at most half the line together, so the span that the ratios refer to
        // stays positive.
        const double begin = random.real(0, length / 4);
        const double end = random.real(0, length / 4);
        const auto placement = Testing::placement_of(Marker_placement::decorations, [&](Marker_placement& p) {
            p.set_vector(Operator_decorations_cursor::position_array_property, positions);
            p.set_bool(Operator_decorations_cursor::position_as_ratio_property, as_ratio);
            p.set_double(Operator_decorations_cursor::begin_position_property, begin);
            p.set_double(Operator_decorations_cursor::end_position_property, end);
        });
        std::vector<double> distances;
        double at = begin;
        for (const double position : positions) {
            // Positions add up, each counted from the one before. A ratio refers to the span
            // between begin and end: for a length of 100, begin 10 and end 20, a first ratio of
            // 0.3 gives 10 + 0.3 * 70 = 31. With distances, the end position plays no part.
            at += as_ratio ? position * (length - begin - end) : position;
            // Upright markers past the end are dropped, and the row ends.
            if (at > length + 1e-4)
                break;
            distances.push_back(at);
        }
        expect_on_geos_line(*line, geos_line,
            Testing::origins_of(Testing::frames_of(*placement->create_cursor(line, 1))), distances, true,
            "decorations");
    }
}

TEST(Placement_geos_oracle, label_point_centres_lie_inside)
{
    const Geometry::Testing::Geos_context geos_context;
    GEOSContextHandle_t context = geos_context.get();
    Random_shapes random(1382);
    // Does not depend on the shape, so one placement serves all the rounds, each with a new
    // cursor.
    const auto placement = Testing::placement_of(Marker_placement::polygon_center, [](Marker_placement& p) {
        p.set_int(Operator_polygon_center_cursor::method_property, Operator_polygon_center_cursor::label_point);
    });
    for (int round = 0; round < rounds; ++round) {
        const auto star = random.star();
        const Geos_geometry geos_polygon(context, Geometry::Testing::to_geos(context, *star));
        const auto centres = Testing::origins_of(Testing::frames_of(*placement->create_cursor(star, 1)));
        // Must hold before centres[0] is read.
        ASSERT_EQ(centres.size(), 1u) << round;
        const Geos_geometry point(context, GEOSGeom_createPointFromXY_r(context, centres[0].x, centres[0].y));
        // GEOS answers 1 for true, 0 for false and 2 for an error, so comparing with 1 also
        // catches a failed call. A centre on the boundary does not count as contained.
        EXPECT_EQ(GEOSContains_r(context, geos_polygon.get(), point.get()), 1)
            << round << " " << testing::PrintToString(centres[0]);
    }
}

TEST(Placement_geos_oracle, grid_points_lie_on_the_lattice)
{
    Random_shapes random(1383);
    for (int round = 0; round < rounds; ++round) {
        const auto star = random.star();
        const double step_x = random.real(0.5, 10);
        const double step_y = random.real(0.5, 10);
        const double offset_x = random.real(-50, 50);
        const double offset_y = random.real(-50, 50);
        const auto placement = Testing::placement_of(Marker_placement::inside_polygon, [&](Marker_placement& p) {
            p.set_double(Operator_inside_polygon_cursor::step_x_property, step_x);
            p.set_double(Operator_inside_polygon_cursor::step_y_property, step_y);
            p.set_double(Operator_inside_polygon_cursor::offset_x_property, offset_x);
            p.set_double(Operator_inside_polygon_cursor::offset_y_property, offset_y);
        });
        const auto points = Testing::origins_of(Testing::frames_of(*placement->create_cursor(star, 1)));
        // Without this a cursor that places nothing would pass, since the loop below would have no
        // point to check.
        ASSERT_FALSE(points.empty()) << round;
        for (const auto& p : points) {
            // Undoes the offset and the step: x = 23 with offset 3 and step 4 is column 5. An
            // offset reduced by whole steps changes the column number but leaves it whole.
            const double column = (p.x - offset_x) / step_x;
            const double row = (p.y - offset_y) / step_y;
            // Rounding errors grow with the column number, so the tolerance does too; the floor of
            // 1 keeps it from vanishing near column 0.
            EXPECT_NEAR(column, std::round(column), 1e-9 * std::max(1.0, std::abs(column))) << round;
            EXPECT_NEAR(row, std::round(row), 1e-9 * std::max(1.0, std::abs(row))) << round;
        }
    }
}

} // namespace placement_geos_oracle_test

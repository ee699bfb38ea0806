// Effect parameters from outside symbols that are not numbers, infinite or
// huge: every line effect ends, with bounded output, and hands out no
// coordinate that is not a number.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_offset_curve_cursor.h"

#include "carto_shapes.h"
#include "effect_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace effect_parameter_limits_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;

// Each run makes one property hostile while the others keep a plain 5, so a failure points to a
// single parameter. That is 7 codes times 6 values times 5 properties, 210 runs, each over a line
// and a ring.
TEST(Line_effect_parameters, hostile_values_end_in_bounded_output)
{
    // A NaN fails every ordered comparison, so range checks do not catch it by themselves; 1e300
    // is finite but overflows when squared, and 1e-300 squared becomes zero.
    const double values[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, -1e300, 1e-300 };
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 50, 10 }, { 100, 0 } } });
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 40 }, { 40, 40 }, { 40, 0 } } });
    for (const int code : { 1, 2, 4, 9, 11, 21, 22 })
        for (const double value : values)
            for (int property = 0; property < 5; ++property) {
                const auto cursor = Testing::effect_cursor(code, { line, ring }, [&](Geometric_effect& effect) {
                    for (int other = 0; other < 5; ++other)
                        effect.set_double(other, 5);
                    effect.set_double(property, value);
                    // A billion copies could not be produced in reasonable time, so this holds the
                    // cursor to its own cap.
                    effect.set_int(Operator_offset_curve_cursor::count_property, 1'000'000'000);
                });
                long vertices = 0;
                int results = 0;
                // The loop has no limit of its own: getting past it is the proof that the effect
                // ends.
                while (const auto result = cursor->next()) {
                    ++results;
                    const auto& paths = static_cast<const Geometry::Multi_path&>(*result);
                    for (int v = 0; v < paths.get_point_count(); ++v)
                        EXPECT_FALSE(std::isnan(paths.get_xy(v).x) || std::isnan(paths.get_xy(v).y))
                            << code << " " << property << " " << value;
                    vertices += paths.get_point_count();
                }
                // Two inputs, each allowed the full cap of copies.
                EXPECT_LE(results, 2 * Operator_offset_curve_cursor::max_copies) << code;
                EXPECT_LE(vertices, 10'000'000) << code << " " << property << " " << value;
            }
}

} // namespace effect_parameter_limits_test

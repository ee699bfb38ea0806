// Projecting through a projected coordinate system: clones without the
// coefficient block, parameter values in radians and metres, the once-only
// set-up, forward and inverse points and the properties query.

#include "projection/core/pe_errors.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include "plate_carree_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace pe_projcs_points_test {

// Deleter behind Projcs. The systems read, cloned or built by the double in these tests are held
// this way, so an ASSERT that returns early still releases them through pe_projcs_free.
struct Free_projcs
{
    void operator()(pe_projcs* projcs) const { pe_projcs_free(projcs); }
};
using Projcs = std::unique_ptr<pe_projcs, Free_projcs>;

constexpr double degree = 0.017453292519943295;

// The degree factor in this text carries fewer digits than the constant degree above, so tests
// compare converted angles within a tolerance instead of for equality.
const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// UNIT follows the body with no separator of its own, so a body that is not empty has to end in a
// comma, as in "PARAMETER[\"Central_Meridian\",9.0],".
std::string projcs_text(const std::string& name, const std::string& body, const std::string& geogcs = wgs84,
    const std::string& projection = "Transverse_Mercator")
{
    return "PROJCS[\"" + name + "\"," + geogcs + ",PROJECTION[\"" + projection + "\"]," + body + "UNIT[\"Meter\",1.0]]";
}

// Text that cannot be read gives an empty Projcs, so callers assert on the result before they use
// it.
Projcs read(const std::string& text, pe_err* err = nullptr)
{
    return Projcs(pe_projcs_from_string_errext(text.c_str(), nullptr, err));
}

// A result other than 0 becomes a text such as "<-1>", so a failed write shows its code in the
// comparison. The size passed to the engine may be smaller than the buffer, which has
// PE_BUFFER_MAX characters whatever the caller asks for.
std::string written(const pe_projcs* projcs, int options = 0, int size = PE_BUFFER_MAX)
{
    std::string buffer(static_cast<std::size_t>(PE_BUFFER_MAX), '\0');
    const int result = pe_projcs_to_string(projcs, nullptr, options, size, buffer.data());
    return result == 0 ? std::string(buffer.c_str()) : "<" + std::to_string(result) + ">";
}

TEST(Pe_projcs, clone_starts_without_set_up)
{
    Projcs system(plate_carree_double::system(10.0, 100.0, 200.0));
    ASSERT_NE(system, nullptr);
    // The source has to be set up first: only then does it own a block that the clone could
    // wrongly take over.
    ASSERT_EQ(pe_projcs_setup(system.get()), 1);
    EXPECT_EQ(pe_projcs_setup_state(system.get()), PE_SETUP_READY);
    ASSERT_NE(pe_projcs_coef_block(system.get()), nullptr);
    Projcs copy(pe_projcs_clone(system.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pe_projcs_setup_state(copy.get()), PE_SETUP_NOT_RUN);
    EXPECT_EQ(pe_projcs_coef_block(copy.get()), nullptr);
    // One system is ready and the other not yet run, so this also shows that equality and the
    // written text do not depend on the set-up state.
    EXPECT_EQ(pe_projcs_equal(copy.get(), system.get()), 1);
    EXPECT_EQ(written(copy.get()), written(system.get()));
}

TEST(Pe_projcs_setup, parameter_values_in_radians_and_metres)
{
    // Units other than degree and metre make a missed conversion visible: 100 grads are 90°, so
    // 100 becomes π/2 and 50 becomes π/4, while 1000 feet become 1000 · 0.3048 = 304.8 m.
    const std::string feet_grads = "PROJCS[\"Grid\",GEOGCS[\"GCS_Grad\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
                                   "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Grad\","
                                   "0.01570796326794897]],PROJECTION[\"Lambert_Conformal_Conic\"],"
                                   "PARAMETER[\"False_Easting\",1000.0],PARAMETER[\"Central_Meridian\",100.0],"
                                   "PARAMETER[\"Standard_Parallel_1\",50.0],PARAMETER[\"Height\",10.0],"
                                   "UNIT[\"Foot\",0.3048]]";
    Projcs grads = read(feet_grads);
    ASSERT_NE(grads, nullptr);
    double values[PE_PARM_MAX];
    pe_projcs_parameter_values(grads.get(), values);
    EXPECT_NEAR(values[0], 304.8, 1e-9);
    EXPECT_NEAR(values[2], PE_PI / 2, 1e-15);
    EXPECT_NEAR(values[3], PE_PI / 4, 1e-15);
    EXPECT_EQ(values[4], values[3]); // the second parallel takes the first
    EXPECT_EQ(values[5], 1.0); // no scale factor: 1
    // Slot 15 is converted here because the parameter is called Height, a length: 10 · 0.3048 =
    // 3.048. The same slot under another name is checked below.
    EXPECT_NEAR(values[15], 3.048, 1e-12);

    std::string option = feet_grads;
    // The lengths 6 and 19 are those of the names being replaced. Both edits work on a copy of the
    // text, so the first system keeps its own parameters.
    option.replace(option.find("Height"), 6, "Option");
    option.replace(option.find("Standard_Parallel_1"), 19, "Standard_Parallel_2");
    Projcs with_option = read(option);
    ASSERT_NE(with_option, nullptr);
    pe_projcs_parameter_values(with_option.get(), values);
    EXPECT_EQ(values[15], 10.0); // "Option" is a plain number
    // Now only the second parallel is given, and the first takes its value: the filling works in
    // both directions.
    EXPECT_NEAR(values[3], PE_PI / 4, 1e-15);
    EXPECT_EQ(values[3], values[4]);
}

TEST(Pe_projcs_setup, runs_once_and_failure_is_final)
{
    // Without a set-up hook there is nothing to run: the call succeeds, but the state is told
    // apart from a set-up that ran, and no block exists.
    Projcs no_setup(plate_carree_double::system(0.0, 0.0, 0.0, 1.0, nullptr));
    EXPECT_EQ(pe_projcs_setup(no_setup.get()), 1);
    EXPECT_EQ(pe_projcs_setup_state(no_setup.get()), PE_SETUP_NOT_NEEDED);
    EXPECT_EQ(pe_projcs_coef_block(no_setup.get()), nullptr);

    // The counter is shared by all systems of the double and is never reset, so the test compares
    // differences, not absolute counts.
    const int before = plate_carree_double::setup_calls;
    Projcs failing(plate_carree_double::system(0.0, 0.0, 0.0, 1.0, plate_carree_double::failing_setup));
    EXPECT_EQ(pe_projcs_setup(failing.get()), 0);
    EXPECT_EQ(pe_projcs_setup_state(failing.get()), PE_SETUP_FAILED);
    // The second set-up call and the forward call below answer from the stored failure. The hook
    // has run once by the end, which the count before + 1 proves.
    EXPECT_EQ(pe_projcs_setup(failing.get()), 0);
    double point[] = { 1.0, 2.0 };
    EXPECT_EQ(pe_projcs_forward_points(failing.get(), 1, point), 0);
    EXPECT_EQ(plate_carree_double::setup_calls, before + 1);
    EXPECT_EQ(pe_projcs_setup(nullptr), 0);
    EXPECT_EQ(pe_projcs_setup_state(nullptr), 0);
}

TEST(Pe_projcs_points, forward_clamps_offsets_and_scales)
{
    // Kilometres, false origin (100 km, 200 km), central meridian 10.
    Projcs system(plate_carree_double::system(10.0, 100.0, 200.0, 1000.0));
    const double a = 6378137.0;
    // Four cases in one batch: an ordinary point, a latitude past the north pole, a longitude far
    // outside one turn with a latitude past the south pole, and a latitude that is not a number.
    double points[] = { 20.0, 45.0, 0.0, 91.0, 400.0, -95.0, 0.0, std::nan("") };
    ASSERT_EQ(pe_projcs_forward_points(system.get(), 4, points), 4);
    // False offsets are in the system's own unit: 100 km is added as 100000 m and the sum divided
    // by 1000. For longitude 20 this gives (1113194.9 + 100000) / 1000, about 1213.195.
    EXPECT_NEAR(points[0], (a * 10.0 * degree + 100000.0) / 1000.0, 1e-9);
    EXPECT_NEAR(points[1], (a * 45.0 * degree + 200000.0) / 1000.0, 1e-9);
    EXPECT_NEAR(points[3], (a * PE_PI2 + 200000.0) / 1000.0, 1e-9); // clamped to the pole
    // 400 - 10 = 390° goes to the method as it stands; wrapping it to 30° would move x by a full
    // turn.
    EXPECT_NEAR(points[4], (a * 390.0 * degree + 100000.0) / 1000.0, 1e-6); // not wrapped
    EXPECT_NEAR(points[5], (-a * PE_PI2 + 200000.0) / 1000.0, 1e-9);
    // The NaN passes through the clamp unchanged, and its point is still part of the returned
    // count of 4.
    EXPECT_TRUE(std::isnan(points[7]));

    // Count 0 still goes to the method; a negative count does not.
    double none[2] = {};
    const int calls = plate_carree_double::forward_calls;
    EXPECT_EQ(pe_projcs_forward_points(system.get(), 0, none), 0);
    EXPECT_EQ(plate_carree_double::forward_calls, calls + 1);
    EXPECT_EQ(pe_projcs_forward_points(system.get(), -1, none), -1);
    EXPECT_EQ(plate_carree_double::forward_calls, calls + 1);
    EXPECT_EQ(pe_projcs_forward_points(system.get(), 1, nullptr), -1);
    EXPECT_EQ(pe_projcs_forward_points(nullptr, 1, none), -1);

    // A failing method: the points come back in the caller's unit, clamped
    // latitudes clamped.
    double failing[] = { 20.0, 95.0 };
    // The request is used up by the next call of the method, so it has to be set right before the
    // call that should fail.
    plate_carree_double::fail_next = true;
    EXPECT_EQ(pe_projcs_forward_points(system.get(), 1, failing), 0);
    // The method saw radians and left them there, so getting 20 back shows that the engine undoes
    // its conversion on failure. The tolerance allows for the rounding of that round trip.
    EXPECT_NEAR(failing[0], 20.0, 1e-12);
    EXPECT_NEAR(failing[1], 90.0, 1e-12);

    // A list method that cannot work with its parameters (antipodal control
    // points of the two-point equidistant) converts nothing either way: the
    // points come back as given.
    Projcs listed = read(projcs_text("Grid",
        "PARAMETER[\"Latitude_Of_1st_Point\",30.0],PARAMETER[\"Longitude_Of_1st_Point\",10.0],"
        "PARAMETER[\"Latitude_Of_2nd_Point\",-30.0],PARAMETER[\"Longitude_Of_2nd_Point\",-170.0],",
        wgs84, "Two_Point_Equidistant"));
    ASSERT_NE(listed, nullptr);
    double untouched[] = { 20.0, 45.0 };
    EXPECT_EQ(pe_projcs_forward_points(listed.get(), 1, untouched), 0);
    EXPECT_NEAR(untouched[0], 20.0, 1e-12);
    EXPECT_NEAR(untouched[1], 45.0, 1e-12);
    EXPECT_EQ(pe_projcs_inverse_points(listed.get(), 1, 0.0, untouched), 0);
    EXPECT_NEAR(untouched[1], 45.0, 1e-12);
}

// The context gathered once gives what each forward call gathers itself,
// bit for bit, point by point; a method that cannot work with its
// parameters gives the points back as given through it too.
TEST(Pe_projcs_points, prepared_forward_matches_the_gathering_call)
{
    Projcs system = read(projcs_text("Grid",
        "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",100.0],"
        "PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",0.9996],"
        "PARAMETER[\"Latitude_Of_Origin\",0.0],"));
    ASSERT_NE(system, nullptr);
    pe_projcs_forward_context context;
    ASSERT_EQ(pe_projcs_forward_prepare(system.get(), &context), 1);
    // The last latitude, 95, lies past the pole, so the comparison also covers clamping along the
    // prepared path.
    const double points[] = { 9.0, 0.0, 12.5, 47.25, 3.0, -33.0, 10.0, 95.0 };
    double batch[8];
    std::copy(std::begin(points), std::end(points), batch);
    ASSERT_EQ(pe_projcs_forward_points(system.get(), 4, batch), 4);
    for (int i = 0; i < 4; ++i) {
        // Each call overwrites its points, so every single point is copied from the untouched
        // input and not from the batch.
        double one[2] = { points[2 * i], points[2 * i + 1] };
        ASSERT_EQ(pe_projcs_forward_prepared(context, 1, one), 1);
        EXPECT_EQ(one[0], batch[2 * i]) << i;
        EXPECT_EQ(one[1], batch[2 * i + 1]) << i;
    }
    double none[2] = {};
    EXPECT_EQ(pe_projcs_forward_prepared(context, -1, none), -1);
    // A context that was never prepared is refused with -1, like a negative count, and differs
    // from the 0 of a method that fails.
    EXPECT_EQ(pe_projcs_forward_prepared(pe_projcs_forward_context {}, 1, none), -1);
    EXPECT_EQ(pe_projcs_forward_prepare(nullptr, &context), -1);

    Projcs listed = read(projcs_text("Grid",
        "PARAMETER[\"Latitude_Of_1st_Point\",30.0],PARAMETER[\"Longitude_Of_1st_Point\",10.0],"
        "PARAMETER[\"Latitude_Of_2nd_Point\",-30.0],PARAMETER[\"Longitude_Of_2nd_Point\",-170.0],",
        wgs84, "Two_Point_Equidistant"));
    ASSERT_NE(listed, nullptr);
    // Preparing succeeds even though the control points are antipodal; the failure shows only when
    // points are projected, as a count of 0.
    ASSERT_EQ(pe_projcs_forward_prepare(listed.get(), &context), 1);
    double untouched[] = { 20.0, 45.0 };
    EXPECT_EQ(pe_projcs_forward_prepared(context, 1, untouched), 0);
    EXPECT_NEAR(untouched[0], 20.0, 1e-12);
    EXPECT_NEAR(untouched[1], 45.0, 1e-12);
}

TEST(Pe_projcs_points, inverse_wraps_around_the_centre)
{
    Projcs system(plate_carree_double::system(0.0, 100.0, 200.0));
    const double a = 6378137.0;
    // This x stands for longitude -175 about the central meridian 0, with the false easting of 100
    // added.
    double points[] = { a * -175.0 * degree + 100.0, a * 10.0 * degree + 200.0 };
    double unwrapped[] = { points[0], points[1] };
    // About centre 170 the result has to lie within half a turn, between -10 and 350, so -175
    // becomes -175 + 360 = 185. About centre 0 the same input stays -175.
    ASSERT_EQ(pe_projcs_inverse_points(system.get(), 1, 170.0, points), 1);
    EXPECT_NEAR(points[0], 185.0, 1e-9);
    EXPECT_NEAR(points[1], 10.0, 1e-9);
    ASSERT_EQ(pe_projcs_inverse_points(system.get(), 1, 0.0, unwrapped), 1);
    EXPECT_NEAR(unwrapped[0], -175.0, 1e-9);

    // A failing inverse gives the caller's projected points back.
    double failing[] = { 1000.0, 2000.0 };
    // The double returns before it touches the points, so what comes back shows the engine
    // restoring the offsets and the unit it had removed.
    plate_carree_double::fail_next = true;
    EXPECT_EQ(pe_projcs_inverse_points(system.get(), 1, 0.0, failing), 0);
    EXPECT_NEAR(failing[0], 1000.0, 1e-9);
    EXPECT_NEAR(failing[1], 2000.0, 1e-9);
}

TEST(Pe_projcs_points, properties_need_a_hook)
{
    // The double passes no properties hook to its projection, so a valid system gives null just as
    // a null system does. Freeing null has to be harmless.
    Projcs system(plate_carree_double::system(0.0, 0.0, 0.0));
    EXPECT_EQ(pe_projcs_properties(system.get(), 1), nullptr);
    EXPECT_EQ(pe_projcs_properties(nullptr, 0), nullptr);
    pe_projcs_properties_free(nullptr);
}

} // namespace pe_projcs_points_test

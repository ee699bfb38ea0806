// Moving points through a geographic transformation: the conversions around
// the method's functions (units, prime meridians, ellipsoids, converted
// parameters, direction, clamps), checked with recording methods and, for a
// geocentric translation in grads from Paris, against PROJ's cs2cs.

#include "geocentric_translation_double.h"

#include "projection/objects/pe_geogtran_points.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_parameter_slots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pe_geogtran_points_test {

// Transformations are held by their own type here, so they go through their own free function and
// need no cast from the general object.
struct Free_transformation
{
    void operator()(pe_geogtran* transformation) const { pe_geogtran_free(transformation); }
};
using Transformation = std::unique_ptr<pe_geogtran, Free_transformation>;

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180.0;
// One second of arc in radians, pi/648000. Tests compare converted parameters exactly with
// multiples of it, so it has to be the very double the conversion uses; a rounded value would
// break them.
constexpr double arc_second = 4.84813681109536e-6;
// PROJ's Paris meridian, 2°20'14.025".
constexpr double paris = 2.337229166666667;

// Builds the text of a system whose datum is named after it, so two systems with different names
// also have different datums. The meridian is given in degrees whatever the unit is.
std::string geogcs(const std::string& name, const std::string& spheroid, double meridian, const std::string& unit)
{
    std::ostringstream text;
    // 17 significant digits carry a double through text without change. The default of 6 would
    // turn the Paris meridian into 2.33723.
    text.precision(17);
    text << "GEOGCS[\"" << name << "\",DATUM[\"D_" << name << "\"," << spheroid << "],PRIMEM[\"M\"," << meridian << "],"
         << unit << "]";
    return text.str();
}

const std::string clarke = "SPHEROID[\"Clarke_1866\",6378206.4,294.9786982]";
const std::string wgs_spheroid = "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]";
const std::string degrees = "UNIT[\"Degree\",0.0174532925199433]";
const std::string grads = "UNIT[\"Grad\",0.01570796326794897]";
// Built at run time from the strings above, so it has to stay below them: strings in one file are
// initialised in the order of their definition.
const std::string wgs84 = geogcs("WGS_1984", wgs_spheroid, 0.0, degrees);

// The transformation of the text, with a method of the same list name
// carrying the given functions (so the list code selects the conversions).
Transformation with_functions(const std::string& text, pe_opaque_hook forward, pe_opaque_hook inverse,
    pe_opaque_hook setup = nullptr, pe_opaque_hook cleanup = nullptr)
{
    pe_err err {};
    // Reading the text first lets the library fill the parameter slots and check the method's
    // name. Only then is the method replaced.
    Transformation read(pe_geogtran_from_string_errext(text.c_str(), &err));
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned for the caller to assert on.
    EXPECT_NE(read, nullptr) << err.code << " " << err.message << " in " << text;
    if (read == nullptr)
        return nullptr;
    // The new transformation takes over what it is given, and the one that was read still frees
    // its own parts on return, so systems and parameters have to be cloned.
    pe_parameter* slots[PE_PARM_MAX] = {};
    pe_parameter_slots_clone(read->parameters, slots);
    return Transformation(
        pe_geogtran_new_errext(read->name, pe_geogcs_clone(read->geogcs1), pe_geogcs_clone(read->geogcs2),
            pe_method_new_extended(read->method->name, forward, inverse, setup, cleanup), slots, nullptr));
}

const std::string no_translation = ",PARAMETER[\"X_Axis_Translation\",0.0],PARAMETER[\"Y_Axis_Translation\",0.0],"
                                   "PARAMETER[\"Z_Axis_Translation\",0.0]";

// The parameters are appended directly after the method, so a text that is not empty must begin
// with a comma.
std::string geogtran(
    const std::string& first, const std::string& second, const std::string& method, const std::string& parameters = "")
{
    return "GEOGTRAN[\"T\"," + first + "," + second + ",METHOD[\"" + method + "\"]" + parameters + "]";
}

// A method that records what it is handed and moves every longitude by
// slot 5 (the way a longitude rotation does).
struct Recording
{
    // The hooks are plain function pointers with no room for a context, so what they see is kept
    // in static members. These are shared by the tests, and a value stays until the next call
    // overwrites it.
    static inline bool inverse_called = false;
    static inline double spheroid1[2];
    static inline double spheroid2[2];
    static inline double values[PE_PARM_MAX];
    static inline std::vector<double> seen;
    static inline double latitude_out = 0.0;
    static inline bool set_latitude = false;

    // The points arrive as longitude and latitude pairs and are changed in place, so they are
    // copied before anything is moved. With a count of 0 the copy is empty, which a later test
    // uses to prove that the call took place.
    static int record(const double* s1, const double* s2, const double* v, int count, double* points)
    {
        std::copy(s1, s1 + 2, spheroid1);
        std::copy(s2, s2 + 2, spheroid2);
        // Copies the whole slot array whatever the method uses, so the caller has to hand over
        // PE_PARM_MAX values.
        std::copy(v, v + PE_PARM_MAX, values);
        seen.assign(points, points + 2 * count);
        for (int i = 0; i < count; ++i) {
            // In a seven-parameter method slot 5 is the Z rotation, so longitudes move there too.
            // Those tests look at the recorded values and not at the resulting points.
            points[2 * i] += v[5];
            if (set_latitude)
                points[2 * i + 1] = latitude_out;
        }
        // The count returned here is what the transformation reports as the number of points done.
        return count;
    }
    static int forward(
        const pe_geogtran*, const double* s1, const double* s2, const double* v, int count, double* points, double*)
    {
        inverse_called = false;
        return record(s1, s2, v, count, points);
    }
    // Does the same as forward apart from the flag: it adds slot 5 and does not subtract it. A
    // reverse rotation therefore works only if the caller changes the sign of the value.
    static int inverse(
        const pe_geogtran*, const double* s1, const double* s2, const double* v, int count, double* points, double*)
    {
        inverse_called = true;
        return record(s1, s2, v, count, points);
    }
    static Transformation make(const std::string& text)
    {
        // Has to be turned off here, because the units test turns it on halfway and then makes
        // another transformation.
        set_latitude = false;
        seen.clear();
        return with_functions(
            text, reinterpret_cast<pe_opaque_hook>(&forward), reinterpret_cast<pe_opaque_hook>(&inverse));
    }
};

TEST(Pe_geogtran_transform_points, longitude_rotation_moves_by_the_meridian_difference_only)
{
    // Same name and spheroid in both systems, hence the same datum. The prime meridian is their
    // only difference.
    const std::string on_paris = geogcs("NTF", clarke, paris, degrees);
    const std::string on_greenwich = geogcs("NTF", clarke, 0.0, degrees);
    Transformation rotation = Recording::make(geogtran(on_paris, on_greenwich, "Longitude_Rotation"));
    ASSERT_NE(rotation, nullptr);
    double points[] = { 1.0, 45.0, -3.0, 10.0 };
    EXPECT_EQ(pe_geogtran_transform_points(rotation.get(), 2, points, 0, PE_TRANSFORM_1_TO_2), 2);
    // The method saw the points unshifted, in radians.
    EXPECT_NEAR(Recording::seen[0], 1.0 * degree, 1e-15);
    // A point at 1° from Paris lies at 1 + 2.337229 = 3.337229° from Greenwich. The difference
    // reaches the method in slot 5, and the usual shift to Greenwich must be left out or it would
    // be counted twice.
    EXPECT_NEAR(points[0], 1.0 + paris, 1e-12);
    EXPECT_NEAR(points[1], 45.0, 1e-12);
    EXPECT_NEAR(points[2], -3.0 + paris, 1e-12);
    // The recording inverse adds slot 5 as well, so getting 1.0 back shows that the reverse
    // direction hands over the negative difference.
    EXPECT_EQ(pe_geogtran_transform_points(rotation.get(), 2, points, 0, PE_TRANSFORM_2_TO_1), 2);
    EXPECT_NEAR(points[0], 1.0, 1e-12);

    // A rotation makes sense only within one datum. With two of them no point is done and the
    // result is 0, unlike the -1 given for bad arguments.
    Transformation two_datums
        = Recording::make(geogtran(on_paris, geogcs("Other", wgs_spheroid, 0.0, degrees), "Longitude_Rotation"));
    ASSERT_NE(two_datums, nullptr);
    EXPECT_EQ(pe_geogtran_transform_points(two_datums.get(), 2, points, 0, PE_TRANSFORM_1_TO_2), 0);
}

// Rotations come in arc-seconds and the scale in parts per million; the
// methods get radians and a plain factor, in both directions alike.
TEST(Pe_geogtran_transform_points, seven_parameter_values_are_converted)
{
    // The values 1 to 7 are all different, so a parameter that lands in the wrong slot shows up.
    // Translations go to slots 0 to 2, rotations to 3 to 5 and the scale to 6.
    const std::string seven = ",PARAMETER[\"X_Axis_Translation\",1.0],PARAMETER[\"Y_Axis_Translation\",2.0],"
                              "PARAMETER[\"Z_Axis_Translation\",3.0],PARAMETER[\"X_Axis_Rotation\",4.0],"
                              "PARAMETER[\"Y_Axis_Rotation\",5.0],PARAMETER[\"Z_Axis_Rotation\",6.0],"
                              "PARAMETER[\"Scale_Difference\",7.0],"
                              "PARAMETER[\"X_Coordinate_of_Rotation_Origin\",0.0],"
                              "PARAMETER[\"Y_Coordinate_of_Rotation_Origin\",0.0],"
                              "PARAMETER[\"Z_Coordinate_of_Rotation_Origin\",0.0]";
    const std::string nad27 = geogcs("NAD27", clarke, 0.0, degrees);
    for (const char* method : { "Position_Vector", "Coordinate_Frame", "Molodensky_Badekas", "Bursa_Wolf" }) {
        SCOPED_TRACE(method);
        Transformation transformation = Recording::make(geogtran(nad27, wgs84, method, seven));
        ASSERT_NE(transformation, nullptr);
        // The expected values do not depend on the direction: going back means calling the inverse
        // function with the same parameters, not with negated ones.
        for (int direction : { PE_TRANSFORM_1_TO_2, PE_TRANSFORM_2_TO_1 }) {
            double point[] = { 0.0, 0.0 };
            EXPECT_EQ(pe_geogtran_transform_points(transformation.get(), 1, point, 0, direction), 1);
            EXPECT_EQ(Recording::inverse_called, direction == PE_TRANSFORM_2_TO_1);
            EXPECT_EQ(Recording::values[0], 1.0);
            EXPECT_EQ(Recording::values[2], 3.0);
            EXPECT_EQ(Recording::values[3], 4.0 * arc_second);
            EXPECT_EQ(Recording::values[5], 6.0 * arc_second);
            // Written as a product because the comparison is exact, and 7e-6 might be a different
            // double.
            EXPECT_EQ(Recording::values[6], 7.0 * 1e-6);
            // First system first, whatever the direction.
            EXPECT_EQ(Recording::spheroid1[0], 6378206.4);
            EXPECT_EQ(Recording::spheroid2[0], 6378137.0);
            const double f = 1.0 / 298.257223563;
            // The second number of a spheroid is the squared eccentricity, (2 - f)·f, not the
            // flattening.
            EXPECT_EQ(Recording::spheroid2[1], (2.0 - f) * f);
        }
    }

    // The offsets are arc-seconds too and arrive in slots 10 and 11: 3.6 seconds is 0.001 degrees,
    // and -1.8 is -0.0005.
    Transformation offset = Recording::make(geogtran(nad27, wgs84, "Geographic_2D_Offset",
        ",PARAMETER[\"Longitude_Offset\",3.6],PARAMETER[\"Latitude_Offset\",-1.8]"));
    ASSERT_NE(offset, nullptr);
    double point[] = { 0.0, 0.0 };
    EXPECT_EQ(pe_geogtran_transform_points(offset.get(), 1, point, 0, PE_TRANSFORM_1_TO_2), 1);
    EXPECT_EQ(Recording::values[10], 3.6 * arc_second);
    EXPECT_EQ(Recording::values[11], -1.8 * arc_second);
}

// Units to radians, meridians to Greenwich for the other methods, and
// latitudes clamped on both sides of the method.
TEST(Pe_geogtran_transform_points, units_meridians_and_clamps)
{
    const std::string paris_grads = geogcs("NTF", clarke, paris, grads);
    Transformation transformation
        = Recording::make(geogtran(paris_grads, wgs84, "Geocentric_Translation", no_translation));
    ASSERT_NE(transformation, nullptr);
    // 120 grads is 108 degrees, beyond the pole, so the method must be handed pi/2 instead.
    double points[] = { 10.0, 120.0 };
    EXPECT_EQ(pe_geogtran_transform_points(transformation.get(), 1, points, 0, PE_TRANSFORM_1_TO_2), 1);
    // 10 grads from Paris is 9 degrees, and with the meridian's 2.337229 the method gets 11.337229
    // degrees from Greenwich, in radians.
    EXPECT_NEAR(Recording::seen[0], 10.0 * pi / 200.0 + paris * degree, 1e-15);
    EXPECT_EQ(Recording::seen[1], pi / 2.0);

    // Makes the method itself return a latitude of -2 radians, about -114.6 degrees, to test the
    // clamp on its output.
    Recording::set_latitude = true;
    Recording::latitude_out = -2.0;
    double reverse[] = { 5.0, 0.0 };
    EXPECT_EQ(pe_geogtran_transform_points(transformation.get(), 1, reverse, 0, PE_TRANSFORM_2_TO_1), 1);
    EXPECT_NEAR(Recording::seen[0], 5.0 * degree, 1e-15);
    // The way back runs in the opposite order: 5 degrees from Greenwich, less 2.337229 for Paris,
    // divided by 0.9, is about 2.9586 grads.
    EXPECT_NEAR(reverse[0], (5.0 * degree - paris * degree) * 200.0 / pi, 1e-12);
    // The clamped -pi/2 is the south pole, which is -100 in grads.
    EXPECT_NEAR(reverse[1], -100.0, 1e-12);

    // No shifts for the null method.
    Transformation null_method = Recording::make(geogtran(paris_grads, wgs84, "Null"));
    ASSERT_NE(null_method, nullptr);
    double still[] = { 10.0, 20.0 };
    EXPECT_EQ(pe_geogtran_transform_points(null_method.get(), 1, still, 0, PE_TRANSFORM_1_TO_2), 1);
    EXPECT_NEAR(Recording::seen[0], 10.0 * pi / 200.0, 1e-15);
}

TEST(Pe_geogtran_transform_points, arguments_and_methods_without_functions)
{
    Transformation transformation = Recording::make(geogtran(wgs84, wgs84, "Geocentric_Translation", no_translation));
    ASSERT_NE(transformation, nullptr);
    double point[] = { 1.0, 2.0 };
    // Bad arguments give -1, which stays distinct from 0, the proper result for an empty set of
    // points.
    EXPECT_EQ(pe_geogtran_transform_points(nullptr, 1, point, 0, 0), -1);
    EXPECT_EQ(pe_geogtran_transform_points(transformation.get(), 1, nullptr, 0, 0), -1);
    EXPECT_EQ(pe_geogtran_transform_points(transformation.get(), -1, point, 0, 0), -1);
    // Filled beforehand, so that finding it empty can only come from a call with no points and not
    // from no call at all.
    Recording::seen.assign(4, 1.0);
    EXPECT_EQ(pe_geogtran_transform_points(transformation.get(), 0, point, 0, 0), 0);
    EXPECT_TRUE(Recording::seen.empty()); // the method was called with no points

    Transformation listed(pe_geogtran_from_string_errext(
        geogtran(wgs84, wgs84, "Geocentric_Translation", no_translation).c_str(), nullptr));
    ASSERT_NE(listed, nullptr);
    // The list's own method: a zero translation between equal ellipsoids.
    EXPECT_EQ(pe_geogtran_transform_points(listed.get(), 1, point, 0, 0), 1);
    // The point still holds 1 and 2 at this point, since the calls before it were refused or had
    // no points to move.
    EXPECT_NEAR(point[0], 1.0, 1e-12);
    EXPECT_NEAR(point[1], 2.0, 1e-12);
}

// A grid method is prepared before its first use: with flag 1 when the
// dataset parameter's value is 0; a failed preparation is never retried.
struct Grid
{
    static inline int result = 1;
    static inline int setups = 0;
    static inline int last_flag = -1;
    static inline std::string last_dataset;

    // Stands in for loading a grid. It counts its calls and returns what the test has chosen: 1 is
    // taken as success and -2 as failure.
    static int setup(pe_coef_block*, const char* dataset, int flag, const double*)
    {
        ++setups;
        last_flag = flag;
        last_dataset = dataset;
        return result;
    }
};

TEST(Pe_geogtran_transform_points, grid_methods_are_set_up_first)
{
    const std::string nad27 = geogcs("NAD27", clarke, paris, degrees);
    // Runs once with the dataset value 0, which must give flag 1, and once with 1, which must give
    // flag 0.
    for (double dataset_value : { 0.0, 1.0 }) {
        Grid::setups = 0;
        Grid::result = 1;
        const std::string dataset = ",PARAMETER[\"Dataset_conus\"," + std::to_string(dataset_value) + "]";
        Recording::seen.clear();
        Transformation grid = with_functions(geogtran(nad27, wgs84, "NADCON", dataset),
            reinterpret_cast<pe_opaque_hook>(&Recording::forward),
            reinterpret_cast<pe_opaque_hook>(&Recording::inverse), reinterpret_cast<pe_opaque_hook>(&Grid::setup));
        ASSERT_NE(grid, nullptr);
        double point[] = { 1.0, 2.0 };
        EXPECT_EQ(pe_geogtran_transform_points(grid.get(), 1, point, 0, PE_TRANSFORM_1_TO_2), 1);
        EXPECT_EQ(pe_geogtran_transform_points(grid.get(), 1, point, 0, PE_TRANSFORM_1_TO_2), 1);
        // Two transformations and one set-up: the prepared state is kept with the transformation
        // and reused.
        EXPECT_EQ(Grid::setups, 1);
        EXPECT_EQ(Grid::last_flag, dataset_value == 0.0 ? 1 : 0);
        EXPECT_EQ(Grid::last_dataset, "Dataset_conus");
        // No meridian shift and empty slots for grids.
        EXPECT_NEAR(Recording::seen[0], 1.0 * degree, 1e-15);
        // Holds in the second pass as well, where the dataset parameter has the value 1.
        EXPECT_EQ(Recording::values[15], 0.0);
    }

    Grid::setups = 0;
    Grid::result = -2;
    Transformation broken = with_functions(geogtran(nad27, wgs84, "NTv2", ",PARAMETER[\"Dataset_x\",0]"),
        reinterpret_cast<pe_opaque_hook>(&Recording::forward), reinterpret_cast<pe_opaque_hook>(&Recording::inverse),
        reinterpret_cast<pe_opaque_hook>(&Grid::setup));
    ASSERT_NE(broken, nullptr);
    double point[] = { 1.0, 2.0 };
    // The set-up's own -2 is not passed on; the caller gets the general -1. The second call fails
    // the same way without another set-up, so the failure has to be remembered.
    EXPECT_EQ(pe_geogtran_transform_points(broken.get(), 1, point, 0, PE_TRANSFORM_1_TO_2), -1);
    EXPECT_EQ(pe_geogtran_transform_points(broken.get(), 1, point, 0, PE_TRANSFORM_1_TO_2), -1);
    EXPECT_EQ(Grid::setups, 1);
    // The point is still in its own unit, so a failed set-up must not leave coordinates converted
    // to radians.
    EXPECT_EQ(point[0], 1.0);
}

// PROJ's cs2cs applies the same translation (+towgs84) from Clarke 1866 on
// the Paris meridian to WGS 84; cs2cs reads and writes degrees.
std::vector<double> cs2cs(const std::vector<double>& degrees_in, bool inverse)
{
    // Builds a shell command in which printf feeds the points to cs2cs, one per line with a height
    // of 0. The precision of 17 keeps the input from being rounded on the way.
    std::ostringstream command;
    command.precision(17);
    command << "printf '";
    for (std::size_t i = 0; i < degrees_in.size(); i += 2)
        command << degrees_in[i] << ' ' << degrees_in[i + 1] << " 0\\n";
    // With -I the same definition is run backwards, so both directions are checked against one set
    // of parameters.
    command << "' | cs2cs " << (inverse ? "-I " : "")
            << "-f %.12f +proj=longlat +ellps=clrk66 +pm=paris +towgs84=-8,160,176 +no_defs +to +proj=longlat "
               "+ellps=WGS84 +towgs84=0,0,0 +no_defs";
    std::vector<double> out;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe == nullptr)
        return out;
    double lon = 0.0;
    double lat = 0.0;
    double height = 0.0;
    // The height is read only to stay in step with the lines. Reading stops at the first thing
    // that is not a number, so a point cs2cs could not convert leaves the list short, and the
    // caller's size check catches it.
    while (std::fscanf(pipe, "%lf %lf %lf", &lon, &lat, &height) == 3) {
        out.push_back(lon);
        out.push_back(lat);
    }
    pclose(pipe);
    return out;
}

TEST(Pe_geogtran_transform_points, geocentric_translation_agrees_with_cs2cs)
{
    // Without the program there is nothing to compare with, so the test is skipped instead of
    // failing.
    if (std::system("command -v cs2cs > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "PROJ's cs2cs (Debian proj-bin) is not installed";
    const std::string source = geogcs("NTF_like", clarke, paris, grads);
    Transformation transformation = with_functions(geogtran(source, wgs84, "Geocentric_Translation",
                                                       ",PARAMETER[\"X_Axis_Translation\",-8.0],PARAMETER["
                                                       "\"Y_Axis_Translation\",160.0],PARAMETER[\"Z_Axis_Translation\","
                                                       "176.0]"),
        reinterpret_cast<pe_opaque_hook>(&geocentric_translation_forward),
        reinterpret_cast<pe_opaque_hook>(&geocentric_translation_inverse));
    ASSERT_NE(transformation, nullptr);

    // Four longitude and latitude pairs in grads from Paris, on both sides of the meridian and
    // including the origin.
    const std::vector<double> in_grads = { 2.2, 53.3, -5.5, 48.0, 10.0, 60.0, 0.0, 0.0 };
    // Points are transformed in place, so the input is copied and stays available for cs2cs.
    std::vector<double> forward = in_grads;
    ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 4, forward.data(), 0, PE_TRANSFORM_1_TO_2), 4);
    std::vector<double> in_degrees;
    // A grad is 0.9 degrees, so the first point, 2.2 and 53.3, goes to cs2cs as 1.98 and 47.97.
    for (double value : in_grads)
        in_degrees.push_back(value * 0.9);
    const std::vector<double> expected = cs2cs(in_degrees, false);
    ASSERT_EQ(expected.size(), forward.size());
    // 1e-9 degrees is about a tenth of a millimetre on the ground.
    for (std::size_t i = 0; i < forward.size(); ++i)
        EXPECT_NEAR(forward[i], expected[i], 1e-9) << i;

    const std::vector<double> in_wgs84 = { 4.3, 47.9, -1.0, 45.0 };
    std::vector<double> back = in_wgs84;
    ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 2, back.data(), 0, PE_TRANSFORM_2_TO_1), 2);
    const std::vector<double> expected_back = cs2cs(in_wgs84, true);
    ASSERT_EQ(expected_back.size(), back.size());
    // The reverse result is in grads while cs2cs prints degrees, both counted from Paris, so only
    // the factor 0.9 is needed before comparing.
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i] * 0.9, expected_back[i], 1e-9) << i;
}

} // namespace pe_geogtran_points_test

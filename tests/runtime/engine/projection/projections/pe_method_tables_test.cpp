// The method tables and the slot functions many entries share: parameter
// checks through the reading of projected systems, the world horizon, the
// property words and the parameter lists.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace projection_fixture;

namespace {

constexpr double pi = 3.141592653589793;
constexpr double seam = 2e-7;

TEST(Pe_method_tables, both_lists_hold_the_76_entries_in_the_same_order)
{
    int n = 0;
    for (; pe_projlist[n] != nullptr; ++n) {
        ASSERT_NE(pe_projinfolist[n], nullptr) << n;
        EXPECT_EQ(pe_projinfolist[n]->code, pe_projlist[n]->code) << pe_projlist[n]->name;
        if (n > 0) {
            EXPECT_LT(std::strcmp(pe_projlist[n - 1]->name, pe_projlist[n]->name), 0);
        }
    }
    EXPECT_EQ(n, 76);
    EXPECT_EQ(pe_projinfolist[n], nullptr);
}

TEST(Pe_method_tables, shared_slots_are_installed_by_the_table_of_the_part)
{
    struct Row
    {
        const char* name;
        unsigned flags;
        int parameters;
        bool has_extent;
    };
    const Row rows[] = {
        { "Aitoff", 0x1655, 3, true },
        { "Eckert_IV", 0x1e99, 3, true },
        { "Behrmann", 0x11699, 3, true },
        { "Cylindrical_Equal_Area", 0x11699, 4, false },
        { "Mollweide_Auxiliary_Sphere", 0x1655, 4, true },
        { "Winkel_Tripel", 0, 4, true },
        { "Polyconic", 0x1655, 0, false },
    };
    for (const Row& row : rows) {
        const Method m(row.name);
        ASSERT_NE(m.info, nullptr) << row.name;
        EXPECT_NE(m.info->horizon_gcs, nullptr) << row.name;
        EXPECT_EQ(m.info->extent != nullptr, row.has_extent) << row.name;
        if (row.flags != 0) {
            pe_proj_properties record {};
            double values[16] = {};
            values[2] = pi / 2;
            ASSERT_NE(m.info->properties, nullptr) << row.name;
            EXPECT_EQ(m.info->properties(&record, nullptr, nullptr, pi / 180, values), 0);
            EXPECT_EQ(record.flags, row.flags) << row.name;
            EXPECT_DOUBLE_EQ(record.value, 90.0) << row.name;
        }
        if (row.parameters != 0) {
            pe_parameter* list[16] = {};
            ASSERT_NE(m.info->parameters, nullptr) << row.name;
            EXPECT_EQ(m.info->parameters(list), row.parameters) << row.name;
            const int last = std::strstr(row.name, "Auxiliary") != nullptr ? 12 : 3;
            EXPECT_STREQ(list[0]->name, "False_Easting");
            EXPECT_STREQ(list[1]->name, "False_Northing");
            EXPECT_STREQ(list[2]->name, "Central_Meridian");
            if (row.parameters == 4) {
                EXPECT_STREQ(list[last]->name, last == 12 ? "Auxiliary_Sphere_Type" : "Standard_Parallel_1");
            }
            for (pe_parameter* p : list)
                pe_parameter_free(p);
        }
    }
}

TEST(Pe_method_tables, world_envelope_runs_east_from_the_seam_opposite_the_central_meridian)
{
    struct Case
    {
        double lon0;
        double west;
        int edges;
    };
    const Case cases[] = {
        { 0.0, -pi, 3 },
        { 90.0, -pi / 2, 3 },
        { 180.0, 0.0, 1 },
        { -180.0, 0.0, 1 },
        { -90.0, -3 * pi / 2, 3 },
    };
    const Method m("Aitoff");
    for (const Case& c : cases) {
        std::vector<double> values = values_from_degrees({ 0, 0, c.lon0 });
        pe_horizon* h = m.info->horizon_gcs(nullptr, values.data());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h[0].count, 1);
        EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h[0].inclusive, 1);
        EXPECT_EQ(h[0].edges, c.edges) << c.lon0;
        ASSERT_EQ(h[0].npoints, 2);
        EXPECT_NEAR(h[0].points[0], c.west + seam, 1e-15) << c.lon0;
        EXPECT_EQ(h[0].points[1], -pi / 2);
        EXPECT_NEAR(h[0].points[2], c.west + 2 * pi - seam, 1e-15) << c.lon0;
        EXPECT_EQ(h[0].points[3], pi / 2);
        pe_horizon_array_free(h);
    }
}

TEST(Pe_method_tables, reading_a_projected_system_runs_the_check_of_its_method)
{
    struct Case
    {
        const char* method;
        std::vector<std::pair<std::string, double>> parameters;
        bool accepted;
        int severity;
        const char* message;
    };
    const Case cases[] = {
        { "Mercator", { { "False_Northing", 0 }, { "Central_Meridian", 0 }, { "Standard_Parallel_1", 0 } }, true, 2,
            "Missing parameter: False_Easting" },
        { "Mercator", { { "False_Easting", 0 }, { "False_Northing", 0 } }, false, 4,
            "Missing parameter: Central_Meridian" },
        { "Mercator", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 } }, false, 4,
            "Missing parameter: Standard_Parallel_1" },
        { "Sinusoidal", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 } }, true, 0, "" },
        { "Mollweide_Auxiliary_Sphere", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 } },
            false, 4, "Missing parameter: Auxiliary_Sphere_Type" },
        { "Mercator_Auxiliary_Sphere",
            { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", 0 } },
            true, 2, "Missing parameter: Auxiliary_Sphere_Type" },
        { "Vertical_Near_Side_Perspective", { { "False_Easting", 0 }, { "False_Northing", 0 } }, false, 4,
            "Missing parameter: Longitude_Of_Center" },
    };
    for (const Case& c : cases) {
        pe_err err {};
        Projcs projcs = read(projcs_text(c.method, c.parameters), &err);
        EXPECT_EQ(projcs != nullptr, c.accepted) << c.method << " " << err.message;
        if (c.severity == 2) {
            EXPECT_EQ(err.code, 347);
            EXPECT_EQ(err.category, 8);
            EXPECT_EQ(err.severity, 2);
            EXPECT_EQ(std::string(err.function), "Test_" + std::string(c.method));
        }
        if (c.severity != 0) {
            EXPECT_NE(std::strstr(err.message, c.message), nullptr) << c.method << ": " << err.message;
        } else
            EXPECT_EQ(err.severity, 0) << c.method << ": " << err.message;
    }
}

TEST(Pe_method_tables, checks_name_the_system_and_keep_the_first_report_of_the_highest_severity)
{
    pe_parameter* parameters[16] = {};
    pe_err err {};
    const Method m("Mercator");
    EXPECT_EQ(m.def->valid(parameters, "Grid", &err), 0);
    EXPECT_EQ(err.code, 347);
    EXPECT_EQ(err.severity, 4);
    EXPECT_STREQ(err.function, "Grid");
    EXPECT_STREQ(err.message, "Missing parameter: Central_Meridian");
}

TEST(Pe_method_tables, methods_still_to_come_convert_nothing_and_keep_the_points)
{
    Projcs projcs = make("Times", { { "False_Easting", 10 }, { "False_Northing", 0 }, { "Central_Meridian", 0 } });
    ASSERT_NE(projcs, nullptr);
    std::vector<double> points { 10.0, 20.0 };
    EXPECT_EQ(forward(projcs.get(), points), 0);
    EXPECT_DOUBLE_EQ(points[0], 10.0);
    EXPECT_DOUBLE_EQ(points[1], 20.0);
}

TEST(Pe_method_tables, cylindrical_and_pseudocylindrical_extents_project_through_the_system)
{
    // The extent slots run a copy with central meridian 0: Behrmann's box
    // is its projected horizon, whatever the system's own meridian; a
    // method without a forward of its own leaves the points in degrees.
    Projcs projcs = make("Behrmann", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 45 } });
    ASSERT_NE(projcs, nullptr);
    const Method m("Behrmann");
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
    const double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    double values[16] = {};
    pe_horizon* box = m.info->horizon_pcs(spheroid, values);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(min[0], box[0].points[0] - 1e-6, 1e-6);
    EXPECT_NEAR(max[1], box[0].points[3], 1e-6);
    pe_horizon_array_free(box);
    EXPECT_DOUBLE_EQ(pe_parameter_value(projcs->parameters[2]), 45.0);
    Projcs times = make("Times", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 45 } });
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(Method("Times").info->extent(times.get(), min, max), 1);
    EXPECT_DOUBLE_EQ(min[0], -180.0);
    EXPECT_DOUBLE_EQ(max[1], 90.0);
}

} // namespace

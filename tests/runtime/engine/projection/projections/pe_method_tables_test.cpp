// The method tables and the slot functions many entries share: parameter
// checks through the reading of projected systems, the world horizon, the
// property words and the parameter lists; every row fills the slots its
// table gives it.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace pe_method_tables_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
// Radians by which the world box is drawn in at its west and east edges, about 1.3 m along the
// equator of the WGS84 ellipsoid.
constexpr double seam = 2e-7;

TEST(Pe_method_tables, both_lists_hold_the_76_entries_in_the_same_order)
{
    int n = 0;
    // The lists are parallel and end with a null entry. A method is paired with its info by index,
    // so an entry added to one list needs its partner at the same place in the other.
    for (; pe_projlist[n] != nullptr; ++n) {
        ASSERT_NE(pe_projinfolist[n], nullptr) << n;
        EXPECT_EQ(pe_projinfolist[n]->code, pe_projlist[n]->code) << pe_projlist[n]->name;
        if (n > 0) {
            // Strictly smaller in strcmp order means sorted by bytes and without duplicate names;
            // a new method has to go in at its sorted place.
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
    // A zero in flags or parameters skips that check for the row. It does not say that the slot is
    // empty: Winkel_Tripel has a properties slot and Polyconic a parameters slot.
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
            // Index 2 is the central meridian in radians. The slot divides it by the unit factor
            // it is handed, so π/2 over π/180 must give a value of 90.
            values[2] = pi / 2;
            ASSERT_NE(m.info->properties, nullptr) << row.name;
            EXPECT_EQ(m.info->properties(&record, nullptr, nullptr, pi / 180, values), 0);
            EXPECT_EQ(record.flags, row.flags) << row.name;
            EXPECT_DOUBLE_EQ(record.value, 90.0) << row.name;
        }
        if (row.parameters != 0) {
            // The slot puts each parameter at its fixed index and returns how many it made, not
            // the highest index in use. Mollweide_Auxiliary_Sphere fills 0, 1, 2 and 12 and
            // returns 4.
            pe_parameter* list[16] = {};
            ASSERT_NE(m.info->parameters, nullptr) << row.name;
            EXPECT_EQ(m.info->parameters(list), row.parameters) << row.name;
            // The fourth parameter sits at index 12 for the auxiliary sphere type and at index 3
            // for the standard parallel.
            const int last = std::strstr(row.name, "Auxiliary") != nullptr ? 12 : 3;
            EXPECT_STREQ(list[0]->name, "False_Easting");
            EXPECT_STREQ(list[1]->name, "False_Northing");
            EXPECT_STREQ(list[2]->name, "Central_Meridian");
            if (row.parameters == 4) {
                EXPECT_STREQ(list[last]->name, last == 12 ? "Auxiliary_Sphere_Type" : "Standard_Parallel_1");
            }
            // The parameters in the list belong to the caller, so the whole array is released
            // here, with its unfilled places.
            for (pe_parameter* p : list)
                pe_parameter_free(p);
        }
    }
}

// The slots of a row as bits, so that a row's filled slots compare at once.
enum Slot : unsigned {
    // The bit positions double as indexes into slot_names, so the two must keep the same order and
    // length.
    forward_slot = 1u << 0,
    inverse_slot = 1u << 1,
    constants_slot = 1u << 2,
    valid_slot = 1u << 3,
    equal_slot = 1u << 4,
    adjust_slot = 1u << 5,
    horizon_gcs_slot = 1u << 6,
    horizon_pcs_slot = 1u << 7,
    facets_gcs_slot = 1u << 8,
    facets_pcs_slot = 1u << 9,
    properties_slot = 1u << 10,
    parameters_slot = 1u << 11,
    extent_slot = 1u << 12,
};

// Entry i names bit i of Slot. An entry out of place would make a failing row report the wrong
// slot, though the comparison itself would still be right.
const char* const slot_names[] = { "forward", "inverse", "constants", "valid", "equal", "adjust", "horizon_gcs",
    "horizon_pcs", "facets_gcs", "facets_pcs", "properties", "parameters", "extent" };

std::string slot_list(unsigned slots)
{
    // Turns a bit set into readable names for failure messages: 0x6 has bits 1 and 2 and gives
    // "inverse, constants", while 0 gives an empty string.
    std::string list;
    for (int i = 0; i < 13; ++i)
        if ((slots & (1u << i)) != 0)
            list += std::string(list.empty() ? "" : ", ") + slot_names[i];
    return list;
}

// Both pointers are dereferenced without a check, so the caller must have made sure that the
// method is in both lists.
unsigned filled_slots(const pe_projection_def* def, const pe_projinfo_def* info)
{
    // The first six slots live in the projection definition and the other seven in the info
    // record. A slot added to either needs a pair here, a bit in Slot and a name in slot_names.
    const std::pair<bool, Slot> slots[] = { { def->forward != nullptr, forward_slot },
        { def->inverse != nullptr, inverse_slot }, { def->constants != nullptr, constants_slot },
        { def->valid != nullptr, valid_slot }, { def->equal != nullptr, equal_slot },
        { def->adjust != nullptr, adjust_slot }, { info->horizon_gcs != nullptr, horizon_gcs_slot },
        { info->horizon_pcs != nullptr, horizon_pcs_slot }, { info->facets_gcs != nullptr, facets_gcs_slot },
        { info->facets_pcs != nullptr, facets_pcs_slot }, { info->properties != nullptr, properties_slot },
        { info->parameters != nullptr, parameters_slot }, { info->extent != nullptr, extent_slot } };
    unsigned filled = 0;
    for (const auto& [present, slot] : slots)
        if (present)
            filled |= slot;
    return filled;
}

// Which of the optional slots each row fills, as the table of the methods
// gives them; every row fills the others, and only Cube and Fuller the
// facets.
struct Table_row
{
    // Also used as the name of the generated test, so it has to be unique and hold only letters,
    // digits and underscores.
    const char* name;
    bool constants;
    bool equal;
    bool adjust;
    bool extent;
};

// The flags follow the field order constants, equal, adjust, extent, so Krovak's 1, 0, 1, 0 means
// constants and adjust. Rows are looked up by name, which makes their order here a matter of
// reading only.
const Table_row table_rows[] = {
    { "Aitoff", 0, 0, 0, 1 },
    { "Albers", 1, 1, 0, 0 },
    { "Azimuthal_Equidistant", 1, 0, 0, 0 },
    { "Azimuthal_Equidistant_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Behrmann", 1, 0, 0, 1 },
    { "Berghaus_Star", 0, 0, 0, 1 },
    { "Bonne", 1, 0, 0, 0 },
    { "Cassini", 1, 0, 0, 1 },
    { "Craster_Parabolic", 1, 0, 0, 1 },
    { "Cube", 0, 0, 0, 1 },
    { "Cylindrical_Equal_Area", 1, 0, 0, 0 },
    { "Double_Stereographic", 1, 0, 0, 0 },
    { "Eckert_I", 0, 0, 0, 1 },
    { "Eckert_II", 0, 0, 0, 1 },
    { "Eckert_III", 0, 0, 0, 1 },
    { "Eckert_IV", 0, 0, 0, 1 },
    { "Eckert_IV_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Eckert_V", 0, 0, 0, 1 },
    { "Eckert_VI", 0, 0, 0, 1 },
    { "Eckert_VI_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Equidistant_Conic", 1, 1, 0, 1 },
    { "Equidistant_Cylindrical", 0, 0, 0, 1 },
    { "Equidistant_Cylindrical_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Equidistant_Cylindrical_Ellipsoidal", 1, 0, 0, 1 },
    { "Flat_Polar_Quartic", 1, 0, 0, 1 },
    { "Fuller", 0, 0, 0, 1 },
    { "Gall_Stereographic", 1, 0, 0, 1 },
    { "Gauss_Kruger", 1, 0, 0, 1 },
    { "Gnomonic", 1, 0, 0, 1 },
    { "Gnomonic_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Goode_Homolosine", 1, 0, 0, 1 },
    { "Hammer_Aitoff", 0, 0, 0, 1 },
    { "Hotine_Oblique_Mercator_Azimuth_Center", 1, 0, 0, 0 },
    { "Hotine_Oblique_Mercator_Azimuth_Natural_Origin", 1, 0, 0, 0 },
    { "Hotine_Oblique_Mercator_Two_Point_Center", 1, 0, 0, 0 },
    { "Hotine_Oblique_Mercator_Two_Point_Natural_Origin", 1, 0, 0, 0 },
    { "IGAC_Plano_Cartesiano", 1, 0, 0, 0 },
    { "Krovak", 1, 0, 1, 0 },
    { "Laborde_Oblique_Mercator", 1, 0, 0, 0 },
    { "Lambert_Azimuthal_Equal_Area", 1, 0, 0, 1 },
    { "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Lambert_Conformal_Conic", 1, 1, 1, 1 },
    { "Local", 1, 0, 0, 0 },
    { "Loximuthal", 0, 0, 0, 1 },
    { "Mercator", 1, 1, 0, 1 },
    { "Mercator_Auxiliary_Sphere", 1, 1, 0, 1 },
    { "Miller_Cylindrical", 0, 0, 0, 1 },
    { "Miller_Cylindrical_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Mollweide", 1, 0, 0, 1 },
    { "Mollweide_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "New_Zealand_Map_Grid", 0, 0, 0, 0 },
    { "Ney_Modified_Conic", 1, 1, 0, 1 },
    { "Orthographic", 1, 0, 0, 1 },
    { "Orthographic_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Plate_Carree", 0, 0, 0, 1 },
    { "Polyconic", 1, 0, 0, 0 },
    { "Quartic_Authalic", 0, 0, 0, 1 },
    { "Rectified_Skew_Orthomorphic_Center", 1, 0, 0, 0 },
    { "Rectified_Skew_Orthomorphic_Natural_Origin", 1, 0, 0, 0 },
    { "Robinson", 1, 0, 0, 1 },
    { "Robinson_BRINDLE", 0, 0, 0, 1 },
    { "Sinusoidal", 1, 0, 0, 1 },
    { "Stereographic", 1, 0, 0, 0 },
    { "Stereographic_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Stereographic_North_Pole", 1, 0, 0, 1 },
    { "Stereographic_South_Pole", 1, 0, 0, 1 },
    { "Times", 1, 0, 0, 1 },
    { "Transverse_Mercator", 1, 0, 0, 1 },
    { "Transverse_Mercator_Complex", 1, 0, 0, 0 },
    { "Two_Point_Equidistant", 0, 0, 0, 0 },
    { "Van_der_Grinten_I", 0, 0, 0, 1 },
    { "Van_der_Grinten_I_Auxiliary_Sphere", 1, 0, 0, 1 },
    { "Vertical_Near_Side_Perspective", 1, 0, 0, 0 },
    { "Winkel_I", 0, 0, 0, 1 },
    { "Winkel_II", 0, 0, 0, 1 },
    { "Winkel_Tripel", 1, 0, 0, 1 },
};

unsigned expected_slots(const Table_row& row)
{
    // These seven slots are expected of every row. Mercator, with 1, 1, 0, 1, adds constants,
    // equal and extent and comes to ten.
    unsigned slots = forward_slot | inverse_slot | valid_slot | horizon_gcs_slot | horizon_pcs_slot | properties_slot
        | parameters_slot;
    slots |= row.constants ? constants_slot : 0u;
    slots |= row.equal ? equal_slot : 0u;
    slots |= row.adjust ? adjust_slot : 0u;
    slots |= row.extent ? extent_slot : 0u;
    const std::string name = row.name;
    // Facets have no column in the table and are keyed by name, so another method that fills them
    // has to be added to this condition.
    if (name == "Cube" || name == "Fuller")
        slots |= facets_gcs_slot | facets_pcs_slot;
    return slots;
}

// Carries no state of its own; it exists to hand one table row to each generated test.
class Pe_method_table_row : public testing::TestWithParam<Table_row>
{
};

TEST_P(Pe_method_table_row, fills_exactly_the_slots_the_table_gives_it)
{
    const Table_row& row = GetParam();
    const Method m(row.name);
    // These stop the test for a name that is in neither or only one of the lists, before
    // filled_slots reads through the pointers.
    ASSERT_NE(m.def, nullptr) << row.name;
    ASSERT_NE(m.info, nullptr) << row.name;
    const unsigned expected = expected_slots(row);
    // The exclusive or keeps just the slots where the two sets disagree, whether missing or
    // unexpected. A row that fills adjust against its table leaves 0x20 and is reported as
    // "adjust"; the column in the table tells which way it went.
    const unsigned differ = filled_slots(m.def, m.info) ^ expected;
    EXPECT_EQ(differ, 0u) << row.name << " differs in: " << slot_list(differ);
}

// Naming each instance after its method puts that name, such as Krovak, in the test output and in
// filters, where gtest would otherwise show an index.
INSTANTIATE_TEST_SUITE_P(Pe_method_tables, Pe_method_table_row, testing::ValuesIn(table_rows),
    [](const testing::TestParamInfo<Table_row>& info) { return std::string(info.param.name); });

TEST(Pe_method_tables, the_table_of_slots_names_every_row_of_both_lists)
{
    int n = 0;
    for (; pe_projlist[n] != nullptr; ++n) {
        const char* name = pe_projlist[n]->name;
        bool found = false;
        for (const Table_row& row : table_rows)
            found = found || std::strcmp(row.name, name) == 0;
        EXPECT_TRUE(found) << name;
    }
    // Together with the search above, equal counts rule out surplus rows: the names in the list
    // are distinct and each was found, so a stale or doubled row would make the table longer.
    EXPECT_EQ(n, static_cast<int>(std::size(table_rows)));
}

TEST(Pe_method_tables, world_envelope_runs_east_from_the_seam_opposite_the_central_meridian)
{
    struct Case
    {
        double lon0;
        double west;
        int edges;
    };
    // The west edge is lon0 - π: a meridian of 90 runs from -90 to 270 degrees. For -180 the
    // difference would be -360, yet the box is expected from 0 as for 180, while -90 keeps its
    // -270. The edge code is 1 in the cases that start at 0 and 3 in the others.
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
        // No spheroid is passed: this horizon is a box in longitude and latitude and follows from
        // the central meridian alone.
        pe_horizon* h = m.info->horizon_gcs(nullptr, values.data());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h[0].count, 1);
        EXPECT_EQ(h[0].kind, PE_HORIZON_ENVELOPE);
        EXPECT_EQ(h[0].inclusive, 1);
        EXPECT_EQ(h[0].edges, c.edges) << c.lon0;
        ASSERT_EQ(h[0].npoints, 2);
        // Both edges move inwards by the seam, so the box is 2π - 4e-7 wide and its two sides
        // never fall on the same meridian. The latitudes reach the poles exactly.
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
    // Severity 2 is a warning and the system is still read, 4 refuses it, and 0 means no report at
    // all. The same gap can count differently by method: a missing sphere type refuses
    // Mollweide_Auxiliary_Sphere but only warns for Mercator_Auxiliary_Sphere.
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
        // Zeroed for each case, so that a severity of 0 afterwards means nothing was reported and
        // not that an earlier case left its record behind.
        pe_err err {};
        Projcs projcs = read(projcs_text(c.method, c.parameters), &err);
        EXPECT_EQ(projcs != nullptr, c.accepted) << c.method << " " << err.message;
        if (c.severity == 2) {
            EXPECT_EQ(err.code, 347);
            EXPECT_EQ(err.category, 8);
            EXPECT_EQ(err.severity, 2);
            // The function field holds the name of the system being read, here Test_ and the
            // method, and not the name of a function in the code.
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
    // With an empty list, the warning of severity 2 for False_Easting gives way to the 4 for
    // Central_Meridian. Standard_Parallel_1 is missing too, but an equal severity does not replace
    // the report already there.
    EXPECT_EQ(m.def->valid(parameters, "Grid", &err), 0);
    EXPECT_EQ(err.code, 347);
    EXPECT_EQ(err.severity, 4);
    EXPECT_STREQ(err.function, "Grid");
    EXPECT_STREQ(err.message, "Missing parameter: Central_Meridian");
}

TEST(Pe_method_tables, cylindrical_and_pseudocylindrical_extents_project_through_the_system)
{
    // The extent slots run a copy with central meridian 0: Behrmann's box
    // is its projected horizon, whatever the system's own meridian; Times's
    // is the box of its equator's ends and its pole lines.
    Projcs projcs = make("Behrmann", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 45 } });
    ASSERT_NE(projcs, nullptr);
    const Method m("Behrmann");
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
    const double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    // All zeros, so this horizon has its central meridian at 0 like the copy used by the extent
    // slot, and the two boxes can be compared despite the system's 45.
    double values[16] = {};
    pe_horizon* box = m.info->horizon_pcs(spheroid, values);
    ASSERT_NE(box, nullptr);
    // The projected horizon is drawn in by 1e-6 on the west, and the subtraction takes that back
    // to reach the full width.
    EXPECT_NEAR(min[0], box[0].points[0] - 1e-6, 1e-6);
    EXPECT_NEAR(max[1], box[0].points[3], 1e-6);
    pe_horizon_array_free(box);
    // The extent slot must zero the meridian on its copy only; changing the system itself would
    // shift every later projection by 45 degrees.
    EXPECT_DOUBLE_EQ(pe_parameter_value(projcs->parameters[2]), 45.0);
    Projcs times = make("Times", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 45 } });
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(Method("Times").info->extent(times.get(), min, max), 1);
    // The expected box uses the mean of the two semi-axes, (6378137 + 6356752.3) / 2 ≈ 6367444.7
    // m, as radius. With the semi-major axis instead, both sides would miss by kilometres.
    const double r = (6378137.0 + 6378137.0 * std::sqrt(1.0 - 0.0066943799901413165)) / 2.0;
    EXPECT_NEAR(min[0], -2.33246 * r, 1e-6);
    EXPECT_NEAR(max[1], 1.7071067811865475 * r, 1e-6);
}

} // namespace pe_method_tables_test

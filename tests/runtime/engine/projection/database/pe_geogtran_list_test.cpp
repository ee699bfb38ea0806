/*
 * Exercises the search for transformation paths between two geographic systems over an area, and
 * the extent arithmetic such a search needs. Systems come from the factory by code, go into the
 * list function with an optional area and a count, and come back as an array of paths that the
 * helpers check for connection and rank or turn into text. Comparing those texts before and after
 * a caller alters its list shows whether one request can disturb the next. The smart pointers free
 * lists and systems; the ownership test frees its list and the parts it detaches by hand.
 */
#include "projection/database/pe_extent.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_geogtran_list.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_text_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Radians in one degree, the sixth value of each extent here. The first four are west, south, east
// and north in that unit; a west greater than the east means the extent crosses the 180° meridian.
constexpr double degree = PE_PI / 180.0;
// The conterminous United States.
constexpr double conus[6] = { -124.79, 24.41, -66.91, 49.38, 0.0, degree };

struct Gcs_deleter
{
    void operator()(pe_geogcs* gcs) const { pe_geogcs_free(gcs); }
};
using Gcs = std::unique_ptr<pe_geogcs, Gcs_deleter>;

struct List_deleter
{
    // Frees the transformations the steps still point to along with the array, so a step must be
    // set to null before its transformation can outlive the list.
    void operator()(pe_geogtran_path* list) const { pe_geogtran_list_free(list); }
};
using List = std::unique_ptr<pe_geogtran_path, List_deleter>;

// A geographic system with no area of use of its own and no code to find
// one by.
Gcs without_extent(int code)
{
    Gcs gcs(pe_factory_geogcs(code));
    if (gcs != nullptr) {
        gcs->code = 0;
        pe_metadata_free(gcs->metadata);
        // The system is still freed later by its deleter, so the pointer to the freed metadata
        // must not stay behind.
        gcs->metadata = nullptr;
    }
    return gcs;
}

// Path a ranks before or equal to path b by the rule (ties on the codes
// are not pinned).
bool ranks_no_later(const pe_geogtran_path& a, const pe_geogtran_path& b)
{
    // Code 1, no area information, counts as 10 and so comes before 4, which in turn comes before
    // 3.
    const int a_overlap = a.overlap == 1 ? 10 : a.overlap;
    const int b_overlap = b.overlap == 1 ? 10 : b.overlap;
    if (a_overlap != b_overlap)
        return a_overlap > b_overlap;
    // A coverage of zero counts as full: 0 against 60 is compared as 100 against 60 and ranks
    // first.
    const double a_coverage = a.coverage == 0.0 ? 100.0 : a.coverage;
    const double b_coverage = b.coverage == 0.0 ? 100.0 : b.coverage;
    // Figures within PE_EPS count as equal and leave the decision to the next key, so rounding
    // noise cannot decide the order.
    if (std::fabs(a_coverage - b_coverage) > PE_EPS)
        return a_coverage > b_coverage;
    if (std::fabs(a.accuracy - b.accuracy) > PE_EPS)
        return a.accuracy < b.accuracy;
    if (a.steps != b.steps)
        return a.steps < b.steps;
    return a.step[0].transformation->code <= b.step[0].transformation->code;
}

// Each path leads from the first name to the second, step by step.
void expect_connects(const pe_geogtran_path* list, const char* from, const char* to)
{
    // Stops at the closing entry with no steps instead of taking a count. The list must not be
    // null, as its first entry is read at once.
    for (const pe_geogtran_path* path = list; path->steps != 0; ++path) {
        std::string at = from;
        for (int i = 0; i < path->steps; ++i) {
            const pe_geogtran* step = path->step[i].transformation;
            const std::string one = pe_geogtran_geogcs1(step)->name;
            const std::string two = pe_geogtran_geogcs2(step)->name;
            // A reversed step is entered at its second system and left at its first, so the names
            // swap roles. Each step must start where the one before it ended.
            const bool reverse = path->step[i].direction == 1;
            EXPECT_EQ(at, reverse ? two : one) << step->name;
            at = reverse ? one : two;
        }
        EXPECT_EQ(at, to);
    }
}

// A transformation in full: its header and its text with every extra.
std::string described(const pe_geogtran* transformation)
{
    const int everything = PE_STR_AUTH_ALL | PE_STR_AUTH_VERSION | PE_STR_DISPNAME_ALL | PE_STR_UNIT_TEXTS;
    char text[PE_BUFFER_MAX * 2];
    // A failed write gives a fixed text, so it shows up in a comparison instead of leaving the
    // buffer unset.
    if (pe_geogtran_to_string(transformation, nullptr, everything, sizeof text, text) != 0)
        return "<not written>";
    std::ostringstream out;
    out << transformation->code << ' ' << transformation->status << ' ' << transformation->database_id << ' '
        << transformation->authority_name << ' ' << transformation->alias_name << ' ' << text;
    return out.str();
}

// Each path of a list: its figures and each step's direction and
// transformation.
std::vector<std::string> described(const pe_geogtran_path* list, int count)
{
    std::vector<std::string> paths;
    // With a count of 0 the list is not touched, so a null list gives an empty vector.
    for (int i = 0; i < count; ++i) {
        std::ostringstream out;
        // Seventeen significant digits tell any two different doubles apart, so equal texts mean
        // equal figures.
        out.precision(17);
        out << list[i].steps << ' ' << list[i].overlap << ' ' << list[i].coverage << ' ' << list[i].accuracy;
        for (int s = 0; s < list[i].steps; ++s)
            out << " | " << list[i].step[s].direction << ' ' << described(list[i].step[s].transformation);
        paths.push_back(out.str());
    }
    return paths;
}

std::vector<std::string> listed(const pe_object* cs1, const pe_object* cs2, const double* area)
{
    // The count goes in as well as out: 0 here, while the ranking test passes 1 to get a single
    // path.
    int count = 0;
    List list(pe_geogtran_list_for_area(cs1, cs2, area, &count));
    return described(list.get(), count);
}

const pe_object* as_object(const Gcs& gcs)
{
    return reinterpret_cast<const pe_object*>(gcs.get());
}

} // namespace

TEST(Extent, intersections_give_their_overlap_codes)
{
    struct Case
    {
        double a[4];
        double b[4];
        int code;
    };
    // The codes in order: the strip 170 to -170 meets both ends of -175 to 175, giving two pieces
    // (2); a lies inside b (4); a sticks out to the west (3); the latitudes are apart (0); the
    // longitudes are apart (0); a has no width (1); both cross the 180° meridian with a inside b
    // (4).
    const Case cases[] = {
        { { 170, -10, -170, 10 }, { -175, -20, 175, 20 }, 2 },
        { { -100, 30, -90, 40 }, { -125, 24, -66, 50 }, 4 },
        { { -130, 30, -90, 40 }, { -125, 24, -66, 50 }, 3 },
        { { -100, 60, -90, 70 }, { -125, 24, -66, 50 }, 0 },
        { { 10, 0, 20, 10 }, { 30, 0, 40, 10 }, 0 },
        { { -100, 30, -100, 40 }, { -125, 24, -66, 50 }, 1 },
        { { 175, -10, -175, 10 }, { 170, -20, -170, 20 }, 4 },
    };
    for (const Case& c : cases) {
        const double a[6] = { c.a[0], c.a[1], c.a[2], c.a[3], 0.0, degree };
        const double b[6] = { c.b[0], c.b[1], c.b[2], c.b[3], 0.0, degree };
        // Room for two extents of six values, as an intersection can fall into two pieces.
        double pieces[12] = {};
        EXPECT_EQ(pe_extent_intersect(a, b, pieces), c.code) << c.a[0] << " " << c.b[0];
    }
    const double a[6] = { 170, -10, -170, 10, 0.0, degree };
    const double b[6] = { -175, -20, 175, 20, 0.0, degree };
    double pieces[12] = {};
    ASSERT_EQ(pe_extent_intersect(a, b, pieces), 2);
    // The shared strips are 170 to 175 and -175 to -170, both cut to the latitudes -10 to 10.
    // Either order is accepted.
    const double west_piece[6] = { -175, -10, -170, 10, 0.0, degree };
    const double east_piece[6] = { 170, -10, 175, 10, 0.0, degree };
    EXPECT_TRUE(pe_extent_equal(pieces, east_piece) || pe_extent_equal(pieces, west_piece));
    EXPECT_TRUE(pe_extent_equal(pieces + 6, east_piece) || pe_extent_equal(pieces + 6, west_piece));
    double one[6];
    ASSERT_TRUE(pe_extent_intersect_one(a, b, one));
    // Asked for one extent, the two pieces become a band over all longitudes, still between
    // latitudes -10 and 10.
    const double around[6] = { -180, -10, 180, 10, 0.0, degree };
    EXPECT_TRUE(pe_extent_equal(one, around));
    // A quarter of the sphere's longitudes between the equator and 10°N.
    const double quarter[6] = { 0, 0, 90, 10, 0.0, degree };
    const double whole[6] = { -180, 0, 180, 10, 0.0, degree };
    // Between the same parallels the area grows with the width in longitude, and 90 is a quarter
    // of 360.
    EXPECT_NEAR(pe_extent_area(quarter) * 4.0, pe_extent_area(whole), 1.0);
    EXPECT_EQ(pe_extent_area(nullptr), 0.0);
}

TEST(Geogtran_list, same_geographic_system_gives_nothing)
{
    Gcs wgs84(pe_factory_geogcs(4326));
    // A second object with the same code, so the two must be matched by what they hold and not by
    // their address.
    Gcs again(pe_factory_geogcs(4326));
    ASSERT_NE(wgs84, nullptr);
    int count = 0;
    EXPECT_EQ(pe_geogtran_list_for_area(wgs84.get(), again.get(), nullptr, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(Geogtran_list, nad27_to_wgs84_over_the_conterminous_states_connects_and_ranks)
{
    Gcs nad27(pe_factory_geogcs(4267));
    Gcs wgs84(pe_factory_geogcs(4326));
    ASSERT_NE(nad27, nullptr);
    ASSERT_NE(wgs84, nullptr);
    int count = 0;
    List list(pe_geogtran_list_for_area(nad27.get(), wgs84.get(), conus, &count));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(count, 0);
    // The entry after the last path has no steps; expect_connects relies on it to stop.
    EXPECT_EQ(list.get()[count].steps, 0);
    expect_connects(list.get(), nad27->name, wgs84->name);
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        inside = inside || list.get()[i].overlap == 4;
        if (i > 0) {
            EXPECT_TRUE(ranks_no_later(list.get()[i - 1], list.get()[i])) << i;
        }
    }
    EXPECT_TRUE(inside);
    // Given the ranking, this also shows that no path has code 1, which would come before 4.
    EXPECT_EQ(list.get()[0].overlap, 4);

    // Asking for one path must give the best of the full list. Ranking no later both ways holds
    // only when overlap, coverage, accuracy, steps and the first step's code all agree.
    int best_count = 1;
    List best(pe_geogtran_list_for_area(nad27.get(), wgs84.get(), conus, &best_count));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best_count, 1);
    EXPECT_EQ(best.get()[1].steps, 0);
    EXPECT_TRUE(ranks_no_later(best.get()[0], list.get()[0]));
    EXPECT_TRUE(ranks_no_later(list.get()[0], best.get()[0]));
}

TEST(Geogtran_list, without_areas_every_path_has_code_one_and_ranks_by_accuracy)
{
    Gcs nad27 = without_extent(4267);
    Gcs wgs84 = without_extent(4326);
    ASSERT_NE(nad27, nullptr);
    int count = 0;
    List list(pe_geogtran_list_for_area(nad27.get(), wgs84.get(), nullptr, &count));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(list.get()[i].overlap, 1);
        if (i > 0) {
            const pe_geogtran_path& a = list.get()[i - 1];
            const pe_geogtran_path& b = list.get()[i];
            EXPECT_LE(a.accuracy, b.accuracy + PE_EPS) << i;
            // The number of steps decides only between paths of equal accuracy; a longer path may
            // come first when it is more accurate.
            if (std::fabs(a.accuracy - b.accuracy) <= PE_EPS) {
                EXPECT_LE(a.steps, b.steps) << i;
            }
        }
    }
    expect_connects(list.get(), nad27->name, wgs84->name);
}

// What a list gives is the caller's own, however much of it the databases'
// cache keeps: changing its transformations, keeping some of their parts
// past the list and freeing others alone leave the next lists as the
// first (the one that built the cache).
TEST(Geogtran_list, what_a_list_gives_is_the_callers_own)
{
    Gcs nad27(pe_factory_geogcs(4267));
    Gcs wgs84(pe_factory_geogcs(4326));
    ASSERT_NE(nad27, nullptr);
    ASSERT_NE(wgs84, nullptr);
    const std::vector<std::string> first = listed(as_object(wgs84), as_object(nad27), conus);
    // Paths 0, 1 and 2 are each altered in a different way below.
    ASSERT_GE(first.size(), 3U);

    int count = 0;
    pe_geogtran_path* list = pe_geogtran_list_for_area(as_object(wgs84), as_object(nad27), conus, &count);
    ASSERT_EQ(described(list, count), first);
    // The changes go down to the spheroid and the parameters, so any part shared with the cache
    // would show in the next list.
    pe_geogtran* changed = list[0].step[0].transformation;
    std::strcpy(changed->name, "Changed");
    changed->code = 1;
    changed->geogcs1->datum->spheroid->axis = 1.0;
    for (pe_parameter* parameter : changed->parameters)
        if (parameter != nullptr)
            parameter->value = 42.0;
    // Taken out of the list: the null left in its place keeps the list's free away from it.
    pe_geogtran* kept = list[1].step[0].transformation;
    list[1].step[0].transformation = nullptr;
    const std::string kept_text = described(kept);
    // The same one level deeper: one system is kept and the other freed early, and both pointers
    // are cleared so that neither is freed twice.
    pe_geogcs* kept_system = list[2].step[0].transformation->geogcs2;
    list[2].step[0].transformation->geogcs2 = nullptr;
    const std::string kept_name = kept_system->name;
    pe_geogcs_free(list[2].step[0].transformation->geogcs1);
    list[2].step[0].transformation->geogcs1 = nullptr;
    pe_geogtran_list_free(list);

    EXPECT_EQ(described(kept), kept_text);
    EXPECT_EQ(listed(as_object(wgs84), as_object(nad27), conus), first);
    // The kept transformation goes first, then the kept system is read once more: neither may
    // depend on the other or on the list.
    pe_geogtran_free(kept);
    EXPECT_EQ(kept_system->name, kept_name);
    pe_geogcs_free(kept_system);
    EXPECT_EQ(listed(as_object(wgs84), as_object(nad27), conus), first);
}

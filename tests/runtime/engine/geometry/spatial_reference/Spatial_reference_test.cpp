/*
 * Checks spatial references end to end: they are made from ids, texts, engine objects and units,
 * and their ids, hashes, tolerances, extents and horizons are compared with known numbers. Most
 * tests work on the public handle and go through impl() to the precision record and to the
 * coordinate system value behind it. Values are shared through a process-wide cache, so two
 * references to one system are compared by the pointer of their value, and the test that counts
 * cache entries needs a process of its own. Refused arguments are told apart by message through
 * argument_error().
 */
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/spatial_reference/Unit.h"
#include "geometry/spatial_reference/coord_sys_cache.h"
#include "geometry/spatial_reference/pe_object_helpers.h"

#include "common/errors/Common_exceptions.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/projecting/pe_projcs_points.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Spatial_reference_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

constexpr double pi = 3.141592653589793;

// The cast is unchecked and the result borrows from the handle. Called on a temporary, it is valid
// only until the end of that full expression, so such callers finish their work in one statement.
const Spatial_reference_impl& impl(const std::shared_ptr<Spatial_reference>& sr)
{
    return static_cast<const Spatial_reference_impl&>(*sr);
}

// Other exception types pass through and fail the test. The fallback text makes a missing throw
// readable in the failed comparison, and one test expects it as proof that nothing was thrown.
template <typename Call>
std::string argument_error(Call call)
{
    try {
        call();
    } catch (const Common::Invalid_argument_exception& e) {
        return e.message();
    }
    return "no Invalid_argument_exception";
}

std::string wgs84_text()
{
    return Spatial_reference::create(4326)->get_text();
}

TEST(Spatial_reference, ids_below_one_are_refused_or_empty)
{
    // A negative id and a null text give an empty handle, while 0 throws. Id 1 passes the range
    // check and fails only in the lookup, hence the other message.
    EXPECT_EQ(Spatial_reference::create(-1), nullptr);
    EXPECT_EQ(Spatial_reference::create(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(argument_error([] { Spatial_reference::create(0); }), "wkid <= 0");
    EXPECT_EQ(argument_error([] { Spatial_reference::create(1); }), "unknown wkid");
    EXPECT_EQ(argument_error([] { Spatial_reference::create_from_wkt(std::string()); }), "wkt.size() == 0");
    EXPECT_EQ(argument_error([] { Spatial_reference::create_from_wkt(static_cast<const char*>(nullptr)); }),
        "wkt == nullptr");
    EXPECT_EQ(argument_error([] { Spatial_reference::create("GEOGCS[nonsense"); }), "unknown wkt");
    EXPECT_EQ(
        argument_error([] { Spatial_reference_impl::create_from_pe(nullptr, nullptr, 1, true); }), "!PE_coord_sys");
}

TEST(Spatial_reference, an_alias_id_shares_the_value_of_its_system_and_keeps_the_requested_id)
{
    auto web_mercator = Spatial_reference::create(3857);
    auto alias = Spatial_reference::create(102100);
    // Both sides are pointers, so equality means one shared value, not two equal copies.
    EXPECT_EQ(impl(alias).get_coord_sys_value(), impl(web_mercator).get_coord_sys_value());
    // Only the requested id remembers the alias; the other two ids come from the shared value.
    EXPECT_EQ(alias->get_requested_wkid(), 102100);
    EXPECT_EQ(alias->get_wkid(), 3857);
    EXPECT_EQ(alias->get_latest_wkid(), 3857);
    EXPECT_TRUE(alias->same_coord_sys(*web_mercator));
    // The alias now hits the id map: the same value again.
    EXPECT_EQ(get_coord_sys_value(102100), impl(web_mercator).get_coord_sys_value());
}

TEST(Spatial_reference, a_text_naming_a_known_system_gives_the_value_of_its_code)
{
    auto by_id = Spatial_reference::create(4326);
    // The text carries no id, so the 4326 expected below can only come from recognising the system
    // it describes.
    auto by_text = Spatial_reference::create(
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
    ASSERT_NE(by_text, nullptr);
    EXPECT_EQ(impl(by_text).get_coord_sys_value(), impl(by_id).get_coord_sys_value());
    EXPECT_EQ(by_text->get_requested_wkid(), 4326);
    EXPECT_TRUE(by_text->equals(*by_id));
    EXPECT_EQ(by_text->get_hash(), by_id->get_hash());
    // A horizontal text holds no vertical system: none, and no error.
    EXPECT_FALSE(by_text->has_vertical());
    EXPECT_EQ(by_text->get_vertical_unit(), nullptr);
}

TEST(Spatial_reference, the_last_holder_destroys_the_value_and_dead_entries_are_purged_in_batches)
{
    // The counts below cover the whole process, so systems cached by other tests would change
    // them.
    if (run_in_fresh_process())
        return;
    // The temporary reference is the sole holder and dies at the end of this statement. The weak
    // pointer is then expired, which shows that the cache itself does not keep a value alive.
    std::weak_ptr<PE_coord_sys_value> watched = impl(Spatial_reference::create(4267)).get_coord_sys_value();
    EXPECT_TRUE(watched.expired());
    // Ten more systems made and dropped leave eleven dead entries; the next
    // insertion purges them all.
    const int codes[] = { 4269, 4230, 4258, 4283, 4322, 4612, 4617, 4618, 4619, 4624 };
    // Each result is dropped at once and leaves a dead entry: 4267 and these ten make eleven.
    for (int code : codes)
        Spatial_reference::create(code);
    EXPECT_EQ(coord_sys_cache_text_entries(), 11u);
    // This handle must stay in a variable: the insertion clears the eleven dead entries, and the
    // one entry left in each map is the system still held here.
    auto survivor = Spatial_reference::create(4167);
    EXPECT_EQ(coord_sys_cache_text_entries(), 1u);
    EXPECT_EQ(coord_sys_cache_id_entries(), 1u);
    // The entry of 4267 was purged, so its value has to be built anew.
    auto again = Spatial_reference::create(4267);
    EXPECT_EQ(again->get_wkid(), 4267);
}

TEST(Spatial_reference, default_precision_of_a_geographic_system)
{
    auto sr = Spatial_reference::create(4326);
    Spatial_reference_precision precision = impl(sr).get_precision();
    EXPECT_EQ(precision.precision, 1);
    EXPECT_EQ(precision.falsex, -400);
    EXPECT_EQ(precision.falsey, -400);
    // The xyunits field counts grid cells per unit, so its reciprocal is the cell size, here 1e-9
    // degrees.
    EXPECT_DOUBLE_EQ(1 / precision.xyunits, 1e-9);
    // One millimetre along the equator in degrees: 0.001 / (6378137 · π / 180).
    EXPECT_DOUBLE_EQ(precision.xy_tolerance, 8.983152841195214e-9);
    EXPECT_EQ(precision.z_tolerance, 0.001);
    EXPECT_EQ(precision.zunits, 10000);
    // The query gives at least ten grid cells.
    EXPECT_DOUBLE_EQ(sr->get_tolerance(0), 1e-8);
    // Index 1 asks for z, where ten cells of 1/10000 equal the stored 0.001. Index 3 yields 0 and
    // no error.
    EXPECT_EQ(sr->get_tolerance(1), 0.001);
    EXPECT_EQ(sr->get_tolerance(3), 0);
}

TEST(Spatial_reference, default_tolerance_of_a_projected_system_in_feet_is_a_millimetre)
{
    // NAD83 / Arizona East (ft): the international foot.
    auto sr = Spatial_reference::create(2222);
    // The numbers below hold for the foot of 0.3048 m only, so a system in another unit ends the
    // test here.
    ASSERT_EQ(sr->get_unit()->get_wkid(), 9002);
    // A millimetre is 0.001 / 0.3048, about 0.00328 feet; the grid cell is a tenth of that.
    EXPECT_DOUBLE_EQ(impl(sr).get_precision().xy_tolerance, 0.001 / 0.3048);
    EXPECT_DOUBLE_EQ(1 / impl(sr).get_precision().xyunits, 1e-4 / 0.3048);
}

TEST(Spatial_reference, floating_mode_keeps_the_stored_tolerances)
{
    auto wgs84 = Spatial_reference::create(4326);
    pe_object* object = wgs84->clone_pe_coordsys();
    ASSERT_NE(object, nullptr);
    // The 2 selects floating mode, where create() by id gave precision 1. The engine object is
    // released right after, so the new reference must not depend on it.
    auto floating = Spatial_reference_impl::create_from_pe(object, nullptr, 2, true);
    release_coordsys(object);
    Spatial_reference_precision precision = impl(floating).get_precision();
    EXPECT_EQ(precision.falsex, std::numeric_limits<double>::lowest());
    EXPECT_EQ(floating->get_tolerance(1), 0.001);
    // A hundred times the double epsilon of 2.22e-16, returned as stored.
    EXPECT_EQ(floating->get_tolerance(2), 2.220446049250313e-14);
    // Same value, other precision: not equal.
    EXPECT_TRUE(floating->same_coord_sys(*wgs84));
    EXPECT_FALSE(floating->equals(*wgs84));
    // Takes the system of the first argument and the precision of the second. Equality with wgs84
    // shows that the precision was the only difference.
    auto copy = Spatial_reference_impl::create_with_precision(impl(floating), impl(wgs84).get_precision());
    EXPECT_TRUE(copy->equals(*wgs84));
}

TEST(Spatial_reference, local_systems_span_a_fixed_grid_of_their_unit)
{
    auto metres = Spatial_reference::create_local();
    Spatial_reference_precision precision = impl(metres).get_precision();
    // The grid reaches 2^52 - 1 cells of 1e-5 to each side of zero, about 4.5e10 metres.
    double b = 4503599627370495 * 1e-5;
    EXPECT_EQ(precision.falsex, -b);
    // The full width is 2^53 - 2 cells, which allows about 100000 cells per metre. The test sets
    // only an upper bound, so a slightly coarser grid also passes.
    EXPECT_LE(precision.xyunits, 9007199254740990.0 / (2 * b));
    EXPECT_EQ(precision.xy_tolerance, 10 / precision.xyunits);
    // A local system has an empty text, so its hash is that of its unit.
    EXPECT_EQ(metres->get_hash(), static_cast<std::uint32_t>(metres->get_unit()->get_hash()));
    EXPECT_EQ(metres->get_coordinate_system_type(), Spatial_reference::local);
    EXPECT_EQ(metres->get_text(), "");
    // Asking for a geographic system or a spheroid is an invalid call, while the extent and the
    // convergence angle report an invalid argument.
    EXPECT_THROW(metres->get_gcs(), Common::Invalid_call_exception);
    EXPECT_THROW(metres->get_spheroid(), Common::Invalid_call_exception);
    EXPECT_EQ(argument_error([&] { metres->get_valid_extent(); }), "Cannot use with the local coordinate system");
    EXPECT_EQ(argument_error([&] { metres->convergence_angle({ 0, 0 }); }), "convergence_angle for local CS");
    // Without an argument the unit is the metre, 9001; the unit alone tells two local systems
    // apart here.
    EXPECT_TRUE(metres->equals(*Spatial_reference::create_local(Unit::create(9001))));
    EXPECT_FALSE(metres->equals(*Spatial_reference::create_local(Unit::create(9002))));
}

TEST(Spatial_reference, fit_to_grid_shrinks_the_resolution_of_a_large_origin)
{
    Spatial_reference_precision precision;
    precision.precision = 0;
    precision.falsex = 1e12;
    precision.falsey = 0;
    precision.xyunits = 1e-3;
    double before = precision.xyunits;
    precision.fit_to_grid();
    EXPECT_LE(precision.xyunits, before);
    // Adding the origin and taking it away again shows the rounding a far coordinate suffers: near
    // 3.1e12, neighbouring doubles are about 0.0005 apart. Even so, the far end must not land
    // beyond cell 2147483645, which is 2^31 - 3.
    double span = (precision.falsex + 2147483645.0 / precision.xyunits) - precision.falsex;
    EXPECT_LE(std::trunc(span * precision.xyunits), 2147483645.0);
}

TEST(Spatial_reference, comparisons_of_doubles)
{
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(equal_within_tolerance(nan, nan, 0));
    // A single NaN differs from a number under even a huge tolerance, while two NaNs match at
    // tolerance 0.
    EXPECT_FALSE(equal_within_tolerance(nan, 1, 1e300));
    // The tolerance is inclusive: the difference is exactly 0.5.
    EXPECT_TRUE(equal_within_tolerance(1, 1.5, 0.5));
    EXPECT_FALSE(equal_within_tolerance(1, 1.5, 0.4));
    EXPECT_TRUE(equal_or_both_nan(0.0, -0.0));
    EXPECT_TRUE(equal_or_both_nan(nan, nan));
    EXPECT_FALSE(equal_or_both_nan(nan, 0));
    Spatial_reference_precision a;
    Spatial_reference_precision b;
    EXPECT_TRUE(a == b);
    // Precision records compare their fields as plain doubles, so a NaN in both makes them
    // unequal, unlike with the two helpers above.
    a.falsez = nan;
    b.falsez = nan;
    EXPECT_FALSE(a == b);
}

TEST(Spatial_reference, texts_and_ids)
{
    auto sr = Spatial_reference::create(4326);
    // Verbosity runs from -1 to 1; the values just outside are refused.
    EXPECT_EQ(argument_error([&] { sr->get_text(2); }), "verbosity");
    EXPECT_EQ(argument_error([&] { sr->get_text(-2); }), "verbosity");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(sr->get_text().rfind("GEOGCS[\"GCS_WGS_1984\"", 0), 0u);
    EXPECT_GE(sr->get_text(1).size(), sr->get_text(-1).size());
    // With no vertical system, the hash is that of the default text alone.
    EXPECT_EQ(sr->get_hash(), static_cast<std::uint32_t>(hash_text(sr->get_text())));
    EXPECT_EQ(sr->get_wkid(), 4326);
    EXPECT_EQ(sr->get_latest_wkid(), 4326);
    EXPECT_EQ(sr->get_vcs_wkid(), 0);
    EXPECT_EQ(sr->get_unit()->get_wkid(), 9102);
}

TEST(Spatial_reference, a_vertical_system_joins_the_text_and_the_hash)
{
    auto sr = Spatial_reference::create_from_wkid(4326, 5703);
    ASSERT_TRUE(sr->has_vertical());
    EXPECT_EQ(sr->get_requested_vcs_wkid(), 5703);
    EXPECT_EQ(sr->get_vcs_wkid(), 5703);
    EXPECT_EQ(sr->get_vertical_unit()->get_wkid(), 9001);
    EXPECT_NE(sr->get_text().find("VERTCS"), std::string::npos);
    std::uint32_t h = impl(Spatial_reference::create(4326)).get_coord_sys_value()->get_text_hash();
    // Takes the constant and the two shifts of the horizontal hash back out of the joined one.
    // Unsigned arithmetic wraps, so a borrow does no harm. What remains is the vertical part,
    // which must have its top bit clear.
    std::uint32_t v = sr->get_hash() - 0x9E3779B9u - (h << 6) - (h >> 2);
    EXPECT_LE(v, 0x7FFFFFFFu);
    EXPECT_FALSE(sr->equals(*Spatial_reference::create(4326)));
    // The copy belongs to the caller, and vertical systems have a release function of their own.
    pe_vertcs* copy = sr->clone_pe_vertcs();
    ASSERT_NE(copy, nullptr);
    release_vertcs(copy);
    // A vertical id of 0 means none: neither the creation nor the query throws, so the helper's
    // fallback text is the expected result.
    EXPECT_EQ(argument_error([] { Spatial_reference::create_from_wkid(4326, 0)->get_vcs_wkid(); }),
        "no Invalid_argument_exception");
}

TEST(Spatial_reference, geographic_system_of_projected_and_geographic_systems)
{
    auto wgs84 = Spatial_reference::create(4326);
    // A geographic system returns its own handle, not an equal copy.
    EXPECT_EQ(wgs84->get_gcs(), wgs84);
    auto mercator = Spatial_reference::create(3857);
    EXPECT_EQ(mercator->get_coordinate_system_type(), Spatial_reference::projected);
    auto gcs = mercator->get_gcs();
    // Repeated calls give the same object, although it is only equivalent to the separately
    // created wgs84.
    EXPECT_EQ(gcs, mercator->get_gcs());
    EXPECT_TRUE(gcs->same_coord_sys(*wgs84));
    auto spheroid = mercator->get_spheroid();
    // The order is semi-major axis, squared eccentricity, semi-minor axis, flattening. With f = 1
    // / 298.257223563 these are 6378137, about 0.0066944, 6356752.3 and 0.0033528.
    EXPECT_EQ(spheroid[0], 6378137.0);
    double f = 1 / 298.257223563;
    EXPECT_DOUBLE_EQ(spheroid[1], (2 - f) * f);
    EXPECT_DOUBLE_EQ(spheroid[2], (1 - f) * 6378137.0);
    EXPECT_DOUBLE_EQ(spheroid[3], f);
}

TEST(Spatial_reference, geographic_extents_follow_the_angular_unit)
{
    auto degrees = Spatial_reference::create(4326);
    EXPECT_TRUE(degrees->is_pannable());
    Envelope_2D extent = degrees->get_pannable_extent();
    EXPECT_DOUBLE_EQ(extent.xmin, -180);
    EXPECT_DOUBLE_EQ(extent.ymin, -90);
    EXPECT_DOUBLE_EQ(extent.xmax, 180);
    EXPECT_DOUBLE_EQ(extent.ymax, 90);
    EXPECT_TRUE(degrees->get_valid_extent().equals(extent));
    EXPECT_EQ(degrees->convergence_angle({ 10, 20 }), 0);

    std::string text = wgs84_text();
    // Runs from the last UNIT to the end of the text and so includes the bracket that closes
    // GEOGCS. The replacement therefore ends in two brackets.
    std::string degree_unit = text.substr(text.rfind("UNIT["));
    text.replace(text.rfind("UNIT["), degree_unit.size(), "UNIT[\"Grad\",0.01570796326794897]]");
    // A name of the factory would bring back the factory's degrees.
    text.replace(0, std::string("GEOGCS[\"GCS_WGS_1984\"").size(), "GEOGCS[\"WGS_1984_in_grads\"");
    auto grads = Spatial_reference::create(text.c_str());
    ASSERT_NE(grads, nullptr);
    Envelope_2D grad_extent = grads->get_pannable_extent();
    // A grad is π / 200, so 180 degrees become 200 grads and 90 become 100.
    EXPECT_DOUBLE_EQ(grad_extent.xmin, -200);
    EXPECT_DOUBLE_EQ(grad_extent.ymin, -100);
    EXPECT_DOUBLE_EQ(grad_extent.xmax, 200);
    EXPECT_DOUBLE_EQ(grad_extent.ymax, 100);
    EXPECT_FALSE(grads->same_coord_sys(*degrees));
}

TEST(Spatial_reference, raw_copies_are_the_callers)
{
    auto sr = Spatial_reference::create(3857);
    pe_object* copy = sr->clone_pe_coordsys();
    ASSERT_NE(copy, nullptr);
    char text[PE_BUFFER_MAX];
    EXPECT_EQ(sr->get_text(), coordsys_to_text(copy, text));
    release_coordsys(copy);
    // A missing part is reported as null, not as an error: no vertical system here, no engine
    // object for a local system below.
    EXPECT_EQ(sr->clone_pe_vertcs(), nullptr);
    EXPECT_EQ(Spatial_reference::create_local()->clone_pe_coordsys(), nullptr);
}

TEST(Spatial_reference, projected_systems_take_their_domain_from_the_projection_extent)
{
    // Web Mercator, its alias, world Mercator, UTM 31N, Lambert 93, polar
    // stereographic, and systems whose extent may still be unknown.
    for (int wkid : { 3857, 102100, 3395, 32631, 2154, 3031, 3035, 5070 }) {
        auto sr = Spatial_reference::create(wkid);
        SCOPED_TRACE(wkid);
        EXPECT_TRUE(sr->equals(*Spatial_reference::create(wkid)));
        // The text alone must lead back to an equal reference, precision included.
        EXPECT_TRUE(sr->equals(*Spatial_reference::create(sr->get_text().c_str())));
        const pe_proj_properties* record = get_coord_sys_value(wkid)->get_horizon_record(true);
        // Systems without a known extent skip only the domain checks; the equality checks above
        // have already run.
        if (record == nullptr || (record->flags & PE_PROPERTIES_EXTENT) == 0)
            continue;
        Envelope_2D domain = sr->get_valid_extent();
        // The limits must match the record bit for bit, and the lower left corner then serves as
        // the grid origin.
        EXPECT_EQ(domain.xmin, record->xmin);
        EXPECT_EQ(domain.ymin, record->ymin);
        EXPECT_EQ(domain.xmax, record->xmax);
        EXPECT_EQ(domain.ymax, record->ymax);
        Spatial_reference_precision precision = impl(sr).get_precision();
        EXPECT_EQ(precision.falsex, domain.xmin);
        EXPECT_EQ(precision.falsey, domain.ymin);
        EXPECT_TRUE(std::isfinite(precision.xyunits));
    }
    // The web Mercator domain: ±π·a widened by 100 m and rounded out to 100 m
    // in x, the horizon box of 89° likewise in y.
    Envelope_2D web = Spatial_reference::create(3857)->get_valid_extent();
    // π · 6378137 is 20037508.3; 100 m more gives 20037608.3, rounded out to 20037700. In y,
    // 30240973 becomes 30241073 and then 30241100.
    EXPECT_EQ(web.xmin, -20037700);
    EXPECT_EQ(web.xmax, 20037700);
    EXPECT_EQ(web.ymin, -30241100);
    EXPECT_EQ(web.ymax, 30241100);
    // A domain of a different projection is a different spatial reference.
    EXPECT_FALSE(Spatial_reference::create(3857)->equals(*Spatial_reference::create(3395)));
}

TEST(Spatial_reference, web_mercator_pans_across_the_antimeridian_and_utm_does_not)
{
    auto web = Spatial_reference::create(3857);
    const double a = 6378137;
    // Mercator's y is a · ln(tan(45° + φ / 2)), so a latitude of 89° gives the 89.5° used here.
    const double top = a * std::log(std::tan(89.5 * pi / 180));
    ASSERT_TRUE(web->is_pannable());
    Envelope_2D extent = web->get_pannable_extent();
    EXPECT_NEAR(extent.xmin, -pi * a, 1e-6);
    EXPECT_NEAR(extent.xmax, pi * a, 1e-6);
    EXPECT_NEAR(extent.ymin, -top, 1e-6);
    EXPECT_NEAR(extent.ymax, top, 1e-6);

    auto utm = Spatial_reference::create(32631);
    EXPECT_FALSE(utm->is_pannable());
    // The message is the text of the refused condition; for UTM its second half applies.
    EXPECT_EQ(argument_error([&] { utm->get_pannable_extent(); }),
        "get_coordinate_system_type() == Spatial_reference::local || !is_pannable");
}

TEST(Spatial_reference, horizons_of_projected_systems)
{
    auto web = Spatial_reference::create(3857);
    Envelope_2D box;
    impl(web).get_projected_horizon()->query_envelope_2D(box);
    EXPECT_NEAR(box.ymax, 6378137 * std::log(std::tan(89.5 * pi / 180)), 1e-6);
    Envelope_2D band;
    impl(web).get_gcs_horizon()->query_envelope_2D(band);
    EXPECT_NEAR(band.ymin, -89, 1e-9);
    EXPECT_NEAR(band.ymax, 89, 1e-9);
    // The polygon is kept after the first call, so both calls return the same object.
    EXPECT_EQ(impl(web).get_gcs_horizon(), impl(web).get_gcs_horizon());

    // The transverse Mercator's projected horizon is a ring, not a box.
    auto utm = Spatial_reference::create(32631);
    auto ring = impl(utm).get_projected_horizon();
    ASSERT_EQ(ring->get_path_count(), 1);
    // A box would have exactly four points.
    EXPECT_GT(ring->get_point_count(), 4);
    Envelope_2D ring_box;
    ring->query_envelope_2D(ring_box);
    // UTM puts its central meridian at x = 500000, so the ring must reach to both sides of it.
    EXPECT_LT(ring_box.xmin, 500000);
    EXPECT_GT(ring_box.xmax, 500000);

    // Where a horizon does not apply, the result is an empty polygon and never null in these two
    // cases.
    EXPECT_TRUE(impl(Spatial_reference::create(4326)).get_projected_horizon()->is_empty());
    EXPECT_TRUE(impl(Spatial_reference::create_local()).get_gcs_horizon()->is_empty());
}

TEST(Spatial_reference, poles_only_where_the_projection_shows_them)
{
    // South polar stereographic: the south pole at the false origin, the
    // north one not shown.
    auto south_polar = get_coord_sys_value(3031);
    // The argument true asks for the south pole, false for the north one; a pole that is not shown
    // comes back as NaN.
    Point_2D south = south_polar->get_pole_coordinates(true);
    EXPECT_NEAR(south.x, 0, 1e-6);
    EXPECT_NEAR(south.y, 0, 1e-6);
    EXPECT_TRUE(std::isnan(south_polar->get_pole_coordinates(false).x));
    // Mercator has no poles to show; a geographic system asks for none.
    EXPECT_TRUE(std::isnan(get_coord_sys_value(3857)->get_pole_coordinates(false).y));
    EXPECT_TRUE(std::isnan(get_coord_sys_value(4326)->get_pole_coordinates(true).x));
}

} // namespace Spatial_reference_test

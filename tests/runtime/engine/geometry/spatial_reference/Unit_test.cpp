/*
 * Checks units of length, angle and area made by code: their factors, names, equality and hashes.
 * A unit's factor is its size in the base unit of its kind, and conversion, comparison and hash
 * all build on it. The first test also pins down when the projection engine starts, which holds
 * only in a process where nothing has started it yet.
 */
#include "geometry/spatial_reference/Area_unit_impl.h"
#include "geometry/spatial_reference/Unit.h"
#include "geometry/spatial_reference/pe_initialization.h"

#include "common/errors/Exception.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

namespace Unit_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

std::string message_of(int code)
{
    try {
        Unit::create(code);
    } catch (const Common::Exception& e) {
        return e.message();
    }
    return "no exception";
}

// Runs in a process of its own, so the engine has not been started.
TEST(Unit, metre_before_the_engine_starts_needs_no_engine_until_named)
{
    if (run_in_fresh_process())
        return;
    std::shared_ptr<Unit> metre = Unit::create(9001);
    EXPECT_FALSE(is_pe_initialized());
    EXPECT_EQ(metre->get_wkid(), 9001);
    EXPECT_EQ(metre->get_factor(), 1.0);
    EXPECT_EQ(metre->get_unit_type(), Unit::linear);
    EXPECT_FALSE(is_pe_initialized());
    // Code, factor and kind are known without the engine; asking for the name is what starts it.
    EXPECT_EQ(metre->get_name(), "Meter");
    EXPECT_TRUE(is_pe_initialized());
}

TEST(Unit, conversion_factors_between_units_of_one_kind)
{
    auto foot = Unit::create(9002);
    auto metre = Unit::create(9001);
    EXPECT_EQ(foot->get_wkid(), 9002);
    EXPECT_EQ(foot->get_name(), "Foot");
    // The factor of the source over that of the target: 0.3048 / 1 here, 1 / 0.3048 the other way.
    EXPECT_EQ(foot->get_conversion_factor(*metre), 0.3048);
    EXPECT_EQ(metre->get_conversion_factor(*foot), 1 / 0.3048);
    auto degree = Unit::create(9102);
    EXPECT_EQ(degree->get_unit_type(), Unit::angular);
    try {
        metre->get_conversion_factor(*degree);
        // Reached only if the conversion did not throw.
        FAIL();
    } catch (const Common::Exception& e) {
        EXPECT_EQ(e.message(), "dstUnit");
    }
}

TEST(Unit, equality_needs_the_same_kind_not_only_the_same_factor)
{
    auto metre = Unit::create(9001);
    auto radian = Unit::create(9101);
    EXPECT_EQ(metre->get_factor(), radian->get_factor());
    // The hash sees only the factor, 1.0 for both, so equal hashes do not imply equal units.
    EXPECT_EQ(metre->get_hash(), radian->get_hash());
    EXPECT_FALSE(metre->equals(*radian));
    EXPECT_TRUE(metre->equals(*Unit::create(9001)));
}

TEST(Unit, area_codes_give_area_units_and_other_codes_fail)
{
    auto acre = Unit::create(109402);
    ASSERT_NE(dynamic_cast<Area_unit_impl*>(acre.get()), nullptr);
    EXPECT_EQ(acre->get_unit_type(), Unit::area);
    EXPECT_EQ(acre->get_factor(), 4046.8564224);
    EXPECT_EQ(acre->get_wkid(), 109402);
    // A code that is no length or angle ends in the area lookup, which explains the message even
    // for a coordinate system id.
    EXPECT_EQ(message_of(4326), "peAreaUnit");
    EXPECT_EQ(message_of(-5), "peAreaUnit");
    EXPECT_THROW(Unit::create_from_pe(nullptr), Common::Exception);
}

TEST(Unit, hash_folds_the_factor_bits)
{
    // 0.3048 = 0x3FD381D7DBF487FD.
    EXPECT_EQ(Unit::create(9002)->get_hash(), static_cast<int>((0x3FD381D7u ^ 5381u ^ 0xDBF487FDu) & 0x7FFFFFFFu));
}

} // namespace Unit_test

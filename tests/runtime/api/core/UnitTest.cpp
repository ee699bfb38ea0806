/*
 * Checks which well-known ids become linear, angular or area units, how units convert, copy and
 * fail, and how map unit names translate. The id ranges at the top are the common reference: the
 * creation test expands them into single ids and also probes the gaps, and the PROJ test uses them
 * to choose what to compare. Unit values come from the library's own tables, so the last test
 * measures them against an outside database. Units created without a parent are held in scoped
 * pointers.
 */
#include "core/AngularUnit.h"
#include "core/AreaUnit.h"
#include "core/Exception.h"
#include "core/LinearUnit.h"
#include "core/Unit_impl.h"
#include "core/VexaUnit.h"

#include <gtest/gtest.h>

#include <proj.h>

#include <QScopedPointer>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;

namespace UnitTest {

constexpr double pi = 3.14159265358979323846;

// Both ends are included, so a single id is written with first equal to last.
struct Range
{
    int first;
    int last;
};

// Gaps are deliberate parts of the expectation: 9004, for example, is not a linear unit here, and
// the tests below require it to be refused.
const std::vector<Range> linear_ranges = { { 9001, 9003 }, { 9005, 9005 }, { 9014, 9014 }, { 9030, 9031 },
    { 9033, 9043 }, { 9050, 9053 }, { 9060, 9063 }, { 9070, 9070 }, { 9080, 9087 }, { 9093, 9099 }, { 9300, 9302 },
    { 109002, 109002 }, { 109005, 109013 }, { 109030, 109031 } };
const std::vector<Range> angular_ranges = { { 9101, 9106 }, { 9109, 9109 }, { 9112, 9114 } };
const std::vector<Range> area_ranges = { { 109401, 109461 } };

std::vector<int> wkids(const std::vector<Range>& ranges)
{
    std::vector<int> ids;
    for (const Range& range : ranges) {
        for (int id = range.first; id <= range.last; ++id)
            ids.push_back(id);
    }
    return ids;
}

// create answers by the lists alone: every listed id gives its class, with
// the engine agreeing on the kind, and the ids around and between give null.
TEST(UnitCreate, KnowsExactlyTheListedIds)
{
    const struct
    {
        std::vector<int> ids;
        const char* class_name;
        UnitType type;
    } kinds[] = {
        { wkids(linear_ranges), "VexaRuntimeQt::LinearUnit", UnitTypeLinear },
        { wkids(angular_ranges), "VexaRuntimeQt::AngularUnit", UnitTypeAngular },
        { wkids(area_ranges), "VexaRuntimeQt::AreaUnit", UnitTypeArea },
    };
    // The sizes guard the lists themselves, so a mistyped range fails here first. The angular
    // ranges, for example, give 6 + 1 + 3 = 10.
    ASSERT_EQ(kinds[0].ids.size(), 57u);
    ASSERT_EQ(kinds[1].ids.size(), 10u);
    ASSERT_EQ(kinds[2].ids.size(), 61u);
    // Collects the ids of all three kinds, because the windows probed below span several lists: an
    // id missing from one list may belong to another.
    std::map<int, const char*> listed;
    for (const auto& kind : kinds) {
        for (int id : kind.ids) {
            listed[id] = kind.class_name;
            QScopedPointer<Unit> unit(Unit::create(id));
            ASSERT_TRUE(unit) << id;
            EXPECT_STREQ(unit->metaObject()->className(), kind.class_name) << id;
            EXPECT_EQ(unit->unitType(), kind.type) << id;
            EXPECT_EQ(unit->wkid(), id);
            EXPECT_FALSE(unit->name().isEmpty()) << id;
            EXPECT_GT(unit->baseFactor(), 0.0) << id;
        }
    }
    // The two windows reach past the listed ids on both sides and include every gap between them,
    // such as 9004 and 9100.
    for (const Range& around : { Range { 8990, 9320 }, Range { 108990, 109475 } }) {
        for (int id = around.first; id <= around.last; ++id) {
            if (listed.count(id) == 0) {
                EXPECT_EQ(Unit::create(id), nullptr) << id;
            }
        }
    }
    EXPECT_EQ(Unit::create(-1), nullptr);
}

TEST(Unit, ConvertsWithinAKindOnly)
{
    QObject owner;
    // The parent owns this unit, so unlike the ones below it needs no scoped pointer.
    Unit* foot = Unit::create(9002, &owner);
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->parent(), &owner);
    const LinearUnit meter(9001);
    // The factor multiplies a value of the called unit to give the argument's unit: one foot is
    // 0.3048 meters, so 10 feet are 3.048. The reverse factor is its reciprocal.
    EXPECT_DOUBLE_EQ(foot->conversionFactor(&meter), 0.3048);
    EXPECT_DOUBLE_EQ(meter.conversionFactor(foot), 1.0 / 0.3048);
    EXPECT_DOUBLE_EQ(Unit::convert(10.0, foot, &meter), 3.048);

    QScopedPointer<Unit> degree(Unit::create(9102));
    // The runtime type is asserted first, which makes the static casts below valid.
    ASSERT_TRUE(qobject_cast<AngularUnit*>(degree.data()));
    EXPECT_DOUBLE_EQ(static_cast<AngularUnit*>(degree.data())->convertToRadians(180.0), pi);
    EXPECT_DOUBLE_EQ(static_cast<AngularUnit*>(degree.data())->convertFromRadians(pi), 180.0);

    QScopedPointer<Unit> square_kilometer(Unit::create(109414));
    ASSERT_TRUE(qobject_cast<AreaUnit*>(square_kilometer.data()));
    // One square kilometer is 1000000 square meters, so 2 give 2e6.
    EXPECT_DOUBLE_EQ(static_cast<AreaUnit*>(square_kilometer.data())->convertToSquareMeters(2.0), 2e6);
    EXPECT_DOUBLE_EQ(meter.convertFromMeters(0.3048), 0.3048);

    // Units of different kinds, and null on either side, give 0.0 instead of an exception. A
    // caller must treat that factor as "no conversion", which is why it is compared exactly.
    EXPECT_EQ(meter.conversionFactor(degree.data()), 0.0);
    EXPECT_EQ(Unit::convert(5.0, &meter, degree.data()), 0.0);
    EXPECT_EQ(meter.conversionFactor(nullptr), 0.0);
    EXPECT_EQ(Unit::convert(5.0, nullptr, &meter), 0.0);
    EXPECT_EQ(Unit::convert(5.0, &meter, nullptr), 0.0);
}

TEST(Unit, CloneKeepsThePublicClass)
{
    const AreaUnit acre(109402);
    QObject owner;
    // Cloning through the class's own method must yield an AreaUnit again, not a bare Unit, so
    // that later casts by class keep working.
    Unit* copy = acre.clone(&owner);
    EXPECT_STREQ(copy->metaObject()->className(), "VexaRuntimeQt::AreaUnit");
    EXPECT_EQ(copy->parent(), &owner);
    EXPECT_EQ(copy->wkid(), 109402);
    EXPECT_EQ(copy->name(), acre.name());
    EXPECT_EQ(copy->displayName(), acre.displayName());
    EXPECT_EQ(copy->pluralDisplayName(), acre.pluralDisplayName());
    EXPECT_EQ(copy->abbreviation(), acre.abbreviation());

    // Built directly on an implementation, the object is a plain Unit although 9036 is a linear
    // id. The kind comes from the implementation and the class from the object, and cloning keeps
    // both.
    const Unit plain(new Unit_impl(9036));
    QScopedPointer<Unit> plain_copy(plain.clone());
    EXPECT_STREQ(plain_copy->metaObject()->className(), "VexaRuntimeQt::Unit");
    EXPECT_EQ(plain_copy->wkid(), 9036);
    EXPECT_EQ(plain_copy->unitType(), UnitTypeLinear);

    // A unit without an implementation answers fixed values.
    const Unit none(nullptr);
    EXPECT_EQ(none.wkid(), -1);
    EXPECT_EQ(none.unitType(), UnitTypeNoType);
    EXPECT_TRUE(none.name().isEmpty());
    // The factor is NaN, which equals nothing, itself included, so it takes isnan to test it.
    EXPECT_TRUE(std::isnan(none.baseFactor()));
    EXPECT_EQ(none.conversionFactor(&plain), 0.0);
    // Cloning works without an implementation too and gives another unit that answers -1.
    QScopedPointer<Unit> none_copy(none.clone());
    EXPECT_EQ(none_copy->wkid(), -1);
}

TEST(Unit, UnknownIdThrowsThePublicException)
{
    try {
        // 9004 falls in the gap between 9003 and 9005. The constructor cannot return null as
        // create does, so it throws.
        LinearUnit unit(9004);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "peAreaUnit");
    }
}

TEST(VexaUnit, NamesAreExactAndCaseSensitive)
{
    // The position in the list is the enum's numeric value, from 0 to 12, so the loop below checks
    // names and numbers together in both directions.
    const char* names[] = { "vexaUnknownUnits", "vexaInches", "vexaPoints", "vexaFeet", "vexaYards", "vexaMiles",
        "vexaNauticalMiles", "vexaMillimeters", "vexaCentimeters", "vexaMeters", "vexaKilometers", "vexaDecimalDegrees",
        "vexaDecimeters" };
    for (int value = 0; value <= 12; ++value) {
        EXPECT_EQ(units_to_string(VexaUnit(value)), QLatin1String(names[value]));
        EXPECT_EQ(string_to_units(QLatin1String(names[value])), VexaUnit(value));
    }
    EXPECT_EQ(string_to_units(QStringLiteral("vexaMeters")), VexaUnitMeters);
    // Matching respects case, and text that is not a known name, a null string included, becomes
    // the unknown unit.
    EXPECT_EQ(string_to_units(QStringLiteral("VEXAMETERS")), VexaUnitUnknown);
    EXPECT_EQ(string_to_units(QStringLiteral("VexaMeters")), VexaUnitUnknown);
    EXPECT_EQ(string_to_units(QString()), VexaUnitUnknown);
    // The values just outside the enum, 13 and -1, give an empty name.
    EXPECT_TRUE(units_to_string(VexaUnit(13)).isEmpty());
    EXPECT_TRUE(units_to_string(VexaUnit(-1)).isEmpty());
}

// PROJ's unit database, an independent source of the EPSG factors, agrees
// with the engine's tables on every EPSG code of the lists.
TEST(Unit, BaseFactorsAgreeWithProj)
{
    std::map<int, double> proj_factors;
    for (const char* category : { "linear", "angular" }) {
        int count = 0;
        // The null context is PROJ's default one, and the 1 admits deprecated units as well. The
        // list belongs to the caller and is released after the factors are copied out.
        PROJ_UNIT_INFO** units = proj_get_units_from_database(nullptr, "EPSG", category, 1, &count);
        ASSERT_TRUE(units) << category;
        for (int i = 0; i < count; ++i)
            proj_factors[std::stoi(units[i]->code)] = units[i]->conv_factor;
        proj_unit_list_destroy(units);
    }
    int compared = 0;
    // Area units are left out: their ids start at 109401, above the range of EPSG codes compared
    // here.
    for (const auto& ranges : { linear_ranges, angular_ranges }) {
        for (int id : wkids(ranges)) {
            if (id >= 100000)
                continue; // not an EPSG code
            ASSERT_EQ(proj_factors.count(id), 1u) << id;
            QScopedPointer<Unit> unit(Unit::create(id));
            const double expected = proj_factors[id];
            // The tolerance is relative because the factors differ widely in size; a fixed one
            // would be too loose for small angles or too strict for long units.
            EXPECT_NEAR(unit->baseFactor(), expected, 1e-12 * expected) << id << " " << unit->name().toStdString();
            ++compared;
        }
    }
    // 57 linear ids less the 12 from 109002 upward leave 45, plus 10 angular ones. The count
    // proves that the loop did compare them all.
    EXPECT_EQ(compared, 45 + 10);
}

} // namespace UnitTest

/*
 * Creates units from well-known ids and converts between units of one kind. Fixed lists of ids
 * decide which class create() makes, while names, kind and factor come from the engine unit behind
 * the implementation. Every query first fetches that engine unit, which may be null, and then has
 * a fallback answer. Conversions go through the factor to the base unit of the kind.
 */
#include "core/Unit.h"

#include "core/AngularUnit.h"
#include "core/AreaUnit.h"
#include "core/LinearUnit.h"
#include "core/Unit_impl.h"

#include "geometry/spatial_reference/Unit.h"

#include <limits>

namespace VexaRuntimeQt {

namespace {

using Engine_unit = Vexa_runtimecore::Geometry::Unit;

// A run of consecutive ids, both ends included; a single id has the same first and last.
struct Wkid_range
{
    int first;
    int last;
};

// The well-known ids Unit::create knows, by kind.
constexpr Wkid_range linear_wkids[] = {
    { 9001, 9003 },
    { 9005, 9005 },
    { 9014, 9014 },
    { 9030, 9031 },
    { 9033, 9043 },
    { 9050, 9053 },
    { 9060, 9063 },
    { 9070, 9070 },
    { 9080, 9087 },
    { 9093, 9099 },
    { 9300, 9302 },
    { 109002, 109002 },
    { 109005, 109013 },
    { 109030, 109031 },
};
constexpr Wkid_range angular_wkids[] = {
    { 9101, 9106 },
    { 9109, 9109 },
    { 9112, 9114 },
};
constexpr Wkid_range area_wkids[] = {
    { 109401, 109461 },
};

// Takes the array by reference so its length is deduced and lists of any size work. For the linear
// list, 9005 matches { 9005, 9005 }, while 9004 lies between two ranges and gives false.
template <std::size_t N>
bool listed(const Wkid_range (&ranges)[N], int wkid)
{
    for (const Wkid_range& range : ranges) {
        if (wkid >= range.first && wkid <= range.last)
            return true;
    }
    return false;
}

// Lets the queries below treat a missing implementation and a missing engine unit alike.
const Engine_unit* engine_unit_of(const Unit_impl* impl)
{
    return impl ? impl->engine_unit() : nullptr;
}

} // namespace

Unit::Unit(Unit_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    if (m_impl)
        m_impl->setParent(this);
}

Unit::~Unit() = default;

Unit* Unit::create(int wkid, QObject* parent)
{
    // The three lists do not overlap, so the order of these tests does not affect the result; 9102
    // is found in the angular list. Keep it so when adding ids.
    if (listed(linear_wkids, wkid))
        return new LinearUnit(wkid, parent);
    if (listed(angular_wkids, wkid))
        return new AngularUnit(wkid, parent);
    if (listed(area_wkids, wkid))
        return new AreaUnit(wkid, parent);
    return nullptr;
}

double Unit::convert(double value, const Unit* from, const Unit* to)
{
    if (!from || !to)
        return 0.0;
    // A factor of 0, for units of different kinds or without an engine unit, makes the result 0,
    // which looks the same as a converted zero.
    return value * from->conversionFactor(to);
}

Unit* Unit::clone(QObject* parent) const
{
    // The new engine unit is looked up from the id, not shared; a unit without an implementation
    // gives a clone without one.
    return new Unit(m_impl ? new Unit_impl(wkid()) : nullptr, parent);
}

int Unit::wkid() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    return unit ? unit->get_wkid() : -1;
}

UnitType Unit::unitType() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    if (!unit)
        return UnitTypeNoType;
    switch (unit->get_unit_type()) {
    case Engine_unit::linear:
        return UnitTypeLinear;
    case Engine_unit::angular:
        return UnitTypeAngular;
    case Engine_unit::area:
        return UnitTypeArea;
    default:
        return UnitTypeNoType;
    }
}

QString Unit::name() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    return unit ? QString::fromStdString(unit->get_name()) : QString();
}

QString Unit::displayName() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    return unit ? QString::fromStdString(unit->get_display_name()) : QString();
}

QString Unit::pluralDisplayName() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    return unit ? QString::fromStdString(unit->get_plural_display_name()) : QString();
}

QString Unit::abbreviation() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    return unit ? QString::fromStdString(unit->get_abbreviation()) : QString();
}

double Unit::baseFactor() const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    return unit ? unit->get_factor() : std::numeric_limits<double>::quiet_NaN();
}

double Unit::conversionFactor(const Unit* destination) const
{
    const Engine_unit* unit = engine_unit_of(m_impl);
    const Engine_unit* target = destination ? engine_unit_of(destination->m_impl) : nullptr;
    // The null tests must come first, as the kinds are read through both pointers.
    if (!unit || !target || unit->get_unit_type() != target->get_unit_type())
        return 0.0;
    // Dividing the two base factors goes through the base unit: from 1000 metres per unit to
    // 0.3048 metres per unit gives about 3280.84.
    return unit->get_factor() / target->get_factor();
}

double Unit::toBase(double value) const
{
    // Without an engine unit the factor is NaN, and so is the result here and in fromBase().
    return value * baseFactor();
}

double Unit::fromBase(double value) const
{
    // The inverse of toBase(): with a factor of 1000, 2500 in the base unit becomes 2.5.
    return value / baseFactor();
}

} // namespace VexaRuntimeQt

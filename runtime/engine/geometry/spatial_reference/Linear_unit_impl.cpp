/*
 * Answers a length unit's questions from its own copy of an engine unit. Where that copy has no
 * engine object, the names come from one process-wide metre and the code is the metre's too.
 * Conversion, equality and hashing go through helpers shared with other units.
 */
#include "geometry/spatial_reference/Linear_unit_impl.h"

#include "geometry/spatial_reference/pe_initialization.h"
#include "projection/core/pe_object.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_unit.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The metre's names for a unit made before the engine was started: one engine
// unit per process, made at first use and kept to the end.
const Engine_unit& default_metre()
{
    // Comes before the static below, whose initializer already asks the engine's factory for a
    // unit.
    ensure_pe_initialized();
    // The language runs this initializer once even with several threads; the object is never
    // deleted, so it stays usable during process exit.
    static const Engine_unit& metre = *[] {
        pe_unit* unit = pe_factory_linunit_meter();
        auto* kept = new Engine_unit(unit, PE_TYPE_UNIT);
        // Engine_unit has taken its own copy, so the factory's unit is released here.
        if (unit != nullptr)
            pe_unit_free(unit);
        return kept;
    }();
    return metre;
}

} // namespace

Linear_unit_impl::Linear_unit_impl(const pe_unit* unit)
    : engine_unit_(unit, PE_TYPE_UNIT)
{ }

std::string Linear_unit_impl::get_name() const
{
    return engine_unit_.object() != nullptr ? engine_unit_.name() : default_metre().name();
}

int Linear_unit_impl::get_wkid() const
{
    // 9001 matches the metre whose names the other getters fall back on.
    return engine_unit_.object() != nullptr ? engine_unit_.code() : 9001;
}

std::string Linear_unit_impl::get_display_name() const
{
    return engine_unit_.object() != nullptr ? engine_unit_.display_name() : default_metre().display_name();
}

std::string Linear_unit_impl::get_plural_display_name() const
{
    return engine_unit_.object() != nullptr ? engine_unit_.plural_display_name()
                                            : default_metre().plural_display_name();
}

std::string Linear_unit_impl::get_abbreviation() const
{
    return engine_unit_.object() != nullptr ? engine_unit_.abbreviation() : default_metre().abbreviation();
}

double Linear_unit_impl::get_conversion_factor(const Unit& target) const
{
    return unit_conversion_factor(*this, target);
}

bool Linear_unit_impl::equals(const Unit& other) const
{
    return units_equal(*this, other);
}

int Linear_unit_impl::get_hash() const
{
    // Hashes the factor alone: units with different names but the same factor get the same hash.
    return unit_hash(get_factor());
}

} // namespace Vexa_runtimecore::Geometry

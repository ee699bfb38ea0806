/*
 * Turns factory codes and engine unit objects into shared Unit instances. Linear and angular units
 * go through create_from_pe, which picks the class by the resolved kind, while area units are
 * built directly in create. Engine objects obtained here sit in a Unit_holder on the stack, so
 * they are freed once the Unit is built and also when an exception leaves the function.
 */
#include "geometry/spatial_reference/Unit.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Angular_unit_impl.h"
#include "geometry/spatial_reference/Area_unit_impl.h"
#include "geometry/spatial_reference/Linear_unit_impl.h"
#include "geometry/spatial_reference/pe_initialization.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/core/pe_errors.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_vertcs.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The unit kind of an engine unit: a generic unit (both bits) is resolved
// through its code, angular first.
int resolved_unit_type(const pe_unit* unit)
{
    // Objects that are no unit yield 0, which create_from_pe rejects.
    if (!pe_object_is(unit, PE_TYPE_UNIT | PE_TYPE_AREAUNIT))
        return 0;
    int kind = static_cast<int>(unit->kind);
    // Only a kind with all bits of PE_TYPE_UNIT set is ambiguous; a linear, angular or area unit
    // already names its kind.
    if ((kind & PE_TYPE_UNIT) != PE_TYPE_UNIT)
        return kind;
    if (pe_code_valid_for_type(PE_TYPE_ANGUNIT, unit->code) != 0)
        return PE_TYPE_ANGUNIT;
    if (pe_code_valid_for_type(PE_TYPE_LINUNIT, unit->code) != 0)
        return PE_TYPE_LINUNIT;
    // The code fits neither range, so the kind stays generic and create_from_pe throws.
    return kind;
}

// Frees an engine object the factory or a copy handed over.
struct Unit_holder
{
    // The holder owns this pointer, which may be null. It must not be copied, or the object would
    // be freed twice; area selects the matching release function.
    pe_unit* unit;
    bool area;
    ~Unit_holder()
    {
        if (unit == nullptr)
            return;
        if (area)
            pe_areaunit_free(unit);
        else
            pe_unit_free(unit);
    }
};

} // namespace

std::shared_ptr<Unit> Unit::create(int code)
{
    // This one code is served without starting the engine. Once the engine is initialized, the
    // same code takes the factory path below.
    if (code == 9001 && !is_pe_initialized())
        return std::make_shared<Linear_unit_impl>(nullptr);
    ensure_pe_initialized();
    pe_err err {};
    pe_unit* found = nullptr;
    if (pe_code_valid_for_type(PE_TYPE_UNIT, code) != 0)
        found = static_cast<pe_unit*>(pe_factory_create_by_type(PE_TYPE_UNIT, code, nullptr));
    else
        pe_err_arg(&err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 201, "pe_factory_by_type_errext", 'd', code);
    if (found != nullptr) {
        Unit_holder holder { found, false };
        return create_from_pe(found);
    }
    // Reached when the code is outside the unit ranges and also when the factory returned nothing
    // for a valid one, so the area lookup is the last attempt before the exception.
    Unit_holder area { pe_factory_create_areaunit(code, &err), true };
    if (area.unit == nullptr)
        throw_invalid_argument("peAreaUnit");
    return std::make_shared<Area_unit_impl>(area.unit);
}

std::shared_ptr<Unit> Unit::create_from_pe(const pe_unit* unit)
{
    switch (resolved_unit_type(unit)) {
    case PE_TYPE_LINUNIT:
        return std::make_shared<Linear_unit_impl>(unit);
    case PE_TYPE_ANGUNIT:
        return std::make_shared<Angular_unit_impl>(unit);
    default:
        throw_invalid_argument("peUnit");
    }
}

std::shared_ptr<Unit> Unit::create_for_coordinate_system(const pe_object* coordsys)
{
    // The unit is cloned, so the coordinate system keeps its own. A projected system gives its
    // linear unit, a geographic one its angular unit; for other objects the copy stays null and
    // the holder frees nothing.
    pe_unit* copy = nullptr;
    if (pe_object_is(coordsys, PE_TYPE_PROJCS))
        copy = pe_linunit_clone(static_cast<const pe_projcs*>(coordsys)->linunit);
    else if (pe_object_is(coordsys, PE_TYPE_GEOGCS))
        copy = pe_angunit_clone(static_cast<const pe_geogcs*>(coordsys)->angunit);
    Unit_holder holder { copy, false };
    return create_from_pe(copy);
}

std::shared_ptr<Unit> Unit::create_for_vertical_coordinate_system(const pe_object* vertcs)
{
    // Only a vertical system fills the copy, and always with its linear unit.
    pe_unit* copy = nullptr;
    if (pe_object_is(vertcs, PE_TYPE_VERTCS))
        copy = pe_linunit_clone(static_cast<const pe_vertcs*>(vertcs)->linunit);
    Unit_holder holder { copy, false };
    return create_from_pe(copy);
}

} // namespace Vexa_runtimecore::Geometry

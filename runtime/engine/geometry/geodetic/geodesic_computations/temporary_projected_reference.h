#pragma once

#include <initializer_list>
#include <memory>

struct pe_unit;

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Slots of the parameters in a projected system's parameter array.
enum Projection_parameter_slot : int {
    false_easting_slot = 0,
    false_northing_slot = 1,
    central_meridian_slot = 2,
    standard_parallel_1_slot = 3,
    standard_parallel_2_slot = 4,
    latitude_of_origin_slot = 6,
};

// Precision modes of the spatial reference made: a grid of 2^53 - 2 cells,
// or none.
enum Temporary_reference_precision : int {
    high_precision = 1,
    floating_precision = 2,
};

struct Projection_parameter
{
    Projection_parameter_slot slot;
    const char* name;
    double value;
};

// A projected system made for one computation: the projection with the
// given code and parameters, in metres, on a copy of gcs's geographic system,
// with the given precision and outside the shared coordinate-system cache.
// Invalid_argument when gcs has no geographic system or a part cannot be
// made; every engine object made on the way is freed on failure.
std::shared_ptr<Spatial_reference> make_temporary_projected_reference(const std::shared_ptr<Spatial_reference>& gcs,
    const char* name, int projection_code, std::initializer_list<Projection_parameter> parameters,
    Temporary_reference_precision precision);

// The unit of the kind (PE_TYPE_LINUNIT, PE_TYPE_ANGUNIT) with the factory
// code, or null when the code names no such unit. The caller frees it.
pe_unit* unit_by_code(int kind, int code);

} // namespace Vexa_runtimecore::Geometry

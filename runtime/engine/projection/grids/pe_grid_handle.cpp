#include "projection/grids/pe_grid_handle.h"

#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_verttran.h"

namespace {

void* grid_of(const pe_coef_setup& setup)
{
    // The state is read first so that a ready block is seen whole.
    if (pe_coef_setup_state(setup) != PE_COEF_READY || setup.block == nullptr)
        return nullptr;
    return setup.block->fourth;
}

} // namespace

void* pe_geogtran_grid(const pe_geogtran* transformation)
{
    return pe_object_is(transformation, PE_TYPE_GEOGTRAN) ? grid_of(transformation->setup) : nullptr;
}

void* pe_verttran_grid(const pe_verttran* transformation)
{
    return pe_object_is(transformation, PE_TYPE_VERTTRAN) ? grid_of(transformation->setup) : nullptr;
}

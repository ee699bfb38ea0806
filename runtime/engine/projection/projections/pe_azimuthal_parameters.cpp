#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/projections/pe_method_support.h"

// The checks and lists that Lambert's azimuthal equal-area map, the
// azimuthal equidistant and the polyconic share (an origin latitude that may
// be missing), and those of the two azimuthal auxiliary-sphere variants.

int pe_azimuthal_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    const int meridian = pe_require_parameter(parameters, 2, 100010, PE_ERR_SEVERITY_ERROR, name, err);
    pe_require_parameter(parameters, 6, 100021, PE_ERR_SEVERITY_WARNING, name, err);
    return meridian;
}

int pe_azimuthal_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 2, 100010);
    pe_store_parameter(parameters, 6, 100021);
    return 4;
}

int pe_azimuthal_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    const int meridian = pe_azimuthal_valid(parameters, name, err);
    const int type = pe_require_parameter(parameters, 12, 100035, PE_ERR_SEVERITY_ERROR, name, err);
    return meridian & type;
}

int pe_azimuthal_aux_parameters(pe_parameter** parameters)
{
    pe_azimuthal_parameters(parameters);
    pe_store_parameter(parameters, 12, 100035);
    return 5;
}

#include "projection/lists/pe_method_slots.h"
#include "projection/transformations/pe_method_parameters.h"

// The one parameter of the grid methods (Dataset_, slot 15), and the
// interpolation type VTGridFile takes beside it.

namespace {

constexpr int dataset_codes[] = { 100047 };
constexpr int vtgridfile_codes[] = { 100065, 100047 };

} // namespace

int pe_dataset_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, dataset_codes, 1);
}

int pe_dataset_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, dataset_codes, 1, name, err);
}

int pe_vtgridfile_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, vtgridfile_codes, 2);
}

int pe_vtgridfile_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, vtgridfile_codes, 2, name, err);
}

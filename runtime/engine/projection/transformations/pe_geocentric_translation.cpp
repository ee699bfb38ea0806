/*
 * Shifts Earth-centred coordinates by the three offsets in values[0] to values[2], leaving the
 * geodetic conversions on both sides to the shared pipeline. Forward adds the offsets going from
 * spheroid1 to spheroid2; inverse swaps the spheroids and subtracts. Storing and checking the
 * parameters use one code list, so both cover the same three.
 */
#include "projection/lists/pe_method_slots.h"
#include "projection/transformations/pe_geocentric_pipeline.h"
#include "projection/transformations/pe_method_parameters.h"

// Geocentric_Translation, and the translation parameters it shares with the
// Molodensky methods.

namespace {

constexpr int translation_codes[] = { 100040, 100041, 100042 };

} // namespace

int pe_translation_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, translation_codes, 3);
}

int pe_translation_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, translation_codes, 3, name, err);
}

int pe_geocentric_translation_forward(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    if (points == nullptr || count <= 0)
        return 0;
    return pe_geocentric_pipeline(spheroid1, spheroid2, count, points, heights, [values](double* xyz) {
        xyz[0] += values[0];
        xyz[1] += values[1];
        xyz[2] += values[2];
    });
}

int pe_geocentric_translation_inverse(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    if (points == nullptr || count <= 0)
        return 0;
    // The input now lies on spheroid2, so it must become Earth-centred with that ellipsoid's a and
    // e2 before the offsets come off.
    return pe_geocentric_pipeline(spheroid2, spheroid1, count, points, heights, [values](double* xyz) {
        xyz[0] -= values[0];
        xyz[1] -= values[1];
        xyz[2] -= values[2];
    });
}

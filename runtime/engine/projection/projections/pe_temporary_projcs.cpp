/*
 * Builds a projected coordinate system bottom-up, from units and spheroid to datum, geographic
 * system and projection. A failed step returns early with projcs_ still null, leaving the
 * destructor to free whatever the members still hold.
 */
#include "projection/projections/pe_temporary_projcs.h"

#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"

Pe_temporary_projcs::Pe_temporary_projcs(double a, double f, int code, const Pe_slot_value* parameters, int count)
{
    angunit_ = pe_angunit_new_errext("Radian", nullptr, nullptr, nullptr, 1.0, nullptr);
    primem_ = pe_primem_new_errext("Greenwich", 0.0, nullptr);
    spheroid_ = pe_spheroid_new_errext("tmp_spheroid", a, f, nullptr);
    if (angunit_ == nullptr || primem_ == nullptr || spheroid_ == nullptr)
        return;
    datum_ = pe_datum_new_errext("tmp_datum", spheroid_, nullptr);
    if (datum_ == nullptr)
        return;
    // The datum now holds the spheroid; keeping the pointer here would make the destructor free it
    // twice.
    spheroid_ = nullptr;
    geogcs_ = pe_geogcs_new_errext("tmp_geogcs", datum_, primem_, angunit_, nullptr);
    if (geogcs_ == nullptr)
        return;
    // Cleared only after success: had the geographic system failed, these three would still need
    // freeing here, the spheroid going with its datum.
    datum_ = nullptr;
    primem_ = nullptr;
    angunit_ = nullptr;
    // Slots index the array unchecked, so each must lie in 0 to 15 and appear once; a repeat would
    // lose the earlier parameter's pointer.
    for (int i = 0; i < count; ++i) {
        parameters_[parameters[i].slot] = pe_parameter_new_errext(parameters[i].name, parameters[i].value, nullptr);
        if (parameters_[parameters[i].slot] == nullptr)
            return;
    }
    linunit_ = pe_linunit_new_errext("Meter", nullptr, nullptr, nullptr, 1.0, nullptr);
    // The code is one of the list's own: a miss is reported into no record.
    projection_ = pe_projlist_projection_from_code(code, nullptr);
    if (linunit_ == nullptr || projection_ == nullptr)
        return;
    projcs_ = pe_projcs_new_errext("tmp_projcs", geogcs_, projection_, parameters_, linunit_, nullptr);
    if (projcs_ == nullptr)
        return;
    geogcs_ = nullptr;
    projection_ = nullptr;
    linunit_ = nullptr;
    for (pe_parameter*& parameter : parameters_)
        parameter = nullptr;
}

Pe_temporary_projcs::~Pe_temporary_projcs()
{
    // After full success only projcs_ is non-null, so the remaining calls receive null.
    pe_projcs_free(projcs_);
    pe_linunit_free(linunit_);
    for (pe_parameter* parameter : parameters_)
        pe_parameter_free(parameter);
    pe_projection_free(projection_);
    pe_geogcs_free(geogcs_);
    pe_datum_free(datum_);
    pe_spheroid_free(spheroid_);
    pe_primem_free(primem_);
    pe_angunit_free(angunit_);
}

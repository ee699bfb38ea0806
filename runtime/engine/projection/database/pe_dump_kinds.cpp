#include "projection/database/pe_dump.h"

namespace {

constexpr pe_dump_kind kinds[] = {
    { PE_TYPE_GEOGCS, 16, true },
    { PE_TYPE_PROJCS, 272, true },
    { PE_TYPE_VERTCS, 272, true },
    { PE_TYPE_GEOXYZCS, 12, true },
    { PE_TYPE_HVCOORDSYS, 12, true },
    { PE_TYPE_DATUM, 8, true },
    { PE_TYPE_VDATUM, 4, true },
    { PE_TYPE_GEOGTRAN, 352, true },
    { PE_TYPE_VERTTRAN, 360, true },
    { PE_TYPE_ANGUNIT, 368, true },
    { PE_TYPE_LINUNIT, 376, true },
    { PE_TYPE_AREAUNIT, 376, true },
    { PE_TYPE_PRIMEM, 16, true },
    { PE_TYPE_SPHEROID, 24, true },
    { PE_TYPE_METADATA, 72, true },
    { PE_TYPE_AREAINFO, 680, true },
    { PE_TYPE_METHOD, 0, false },
    { PE_TYPE_HTMETHOD, 0, false },
    { PE_TYPE_VTMETHOD, 0, false },
    { PE_TYPE_PROJECTION, 0, false },
    { PE_TYPE_PARAMETER, 0, false },
    { 0, 0, false },
};

} // namespace

const pe_dump_kind* pe_dump_kinds()
{
    return kinds;
}

int pe_dump_row_size(int kind)
{
    for (const pe_dump_kind* row = kinds; row->kind != 0; ++row)
        if (row->kind == kind)
            return row->row_size;
    return -1;
}

#pragma once

#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_record_extras.h"

// The parts a transformation owns, walked as its free walks them: each
// non-null slot is given to visit(slot, kind mask the free accepts there),
// which may replace it and says whether to go on into the part the slot
// then holds.

template <class Record, class Visit>
void pe_record_extras_walk(Record* record, Visit& visit)
{
    if (record->authority != nullptr)
        visit(record->authority, PE_TYPE_AUTHORITY);
    if (record->dispname != nullptr)
        visit(record->dispname, PE_TYPE_DISPNAME);
    if constexpr (pe_has_metadata<Record>::value) {
        if (record->metadata != nullptr && visit(record->metadata, PE_TYPE_METADATA)
            && record->metadata->authority != nullptr)
            visit(record->metadata->authority, PE_TYPE_AUTHORITY);
    }
}

template <class Part, class Visit>
void pe_record_part_walk(Part*& slot, int kind, Visit& visit)
{
    if (slot != nullptr && visit(slot, kind))
        pe_record_extras_walk(slot, visit);
}

template <class Visit>
void pe_geogcs_parts_walk(pe_geogcs* geogcs, Visit& visit)
{
    pe_record_extras_walk(geogcs, visit);
    if (geogcs->datum != nullptr && visit(geogcs->datum, PE_TYPE_DATUM)) {
        pe_record_extras_walk(geogcs->datum, visit);
        pe_record_part_walk(geogcs->datum->spheroid, PE_TYPE_SPHEROID, visit);
    }
    pe_record_part_walk(geogcs->primem, PE_TYPE_PRIMEM, visit);
    pe_record_part_walk(geogcs->angunit, PE_TYPE_ANGUNIT, visit);
}

template <class Visit>
void pe_geogtran_parts_walk(pe_geogtran* geogtran, Visit& visit)
{
    pe_record_extras_walk(geogtran, visit);
    if (geogtran->geogcs1 != nullptr && visit(geogtran->geogcs1, PE_TYPE_GEOGCS))
        pe_geogcs_parts_walk(geogtran->geogcs1, visit);
    if (geogtran->geogcs2 != nullptr && visit(geogtran->geogcs2, PE_TYPE_GEOGCS))
        pe_geogcs_parts_walk(geogtran->geogcs2, visit);
    pe_record_part_walk(geogtran->method, PE_TYPE_METHOD, visit);
    for (pe_parameter*& parameter : geogtran->parameters)
        pe_record_part_walk(parameter, PE_TYPE_PARAMETER, visit);
}

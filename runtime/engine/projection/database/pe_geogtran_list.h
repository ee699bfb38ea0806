#pragma once

struct pe_geogtran;
struct pe_object;

// The geographic transformations between two coordinate systems for an
// area, as paths of one or two steps ranked best first.

struct pe_geogtran_step
{
    pe_geogtran* transformation; // owned
    int direction; // 0 forward, 1 reverse
};

struct pe_geogtran_path
{
    int steps; // 1 or 2; 0 ends the list
    int overlap; // 1 no area information, 2 two pieces, 3 one piece, 4 inside
    double coverage; // percent of the area of interest
    double accuracy; // sum of the steps' accuracies
    pe_geogtran_step* step;
};

// cs1, cs2: geographic or projected systems (null allowed: no name); area:
// a box of pe_extent.h or null; count: on entry the most paths wanted (0
// or less: all), on return the number given (may be null). Null when
// nothing qualifies, when a system is of another kind, or when the two
// geographic systems have the same name.
pe_geogtran_path* pe_geogtran_list_for_area(const pe_object* cs1, const pe_object* cs2, const double* area, int* count);
void pe_geogtran_list_free(pe_geogtran_path* list);

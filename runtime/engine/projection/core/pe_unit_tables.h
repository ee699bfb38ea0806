#pragma once

// The known units, searched in order by the snapping of read factors.

struct pe_known_unit
{
    int code;
    const char* name;
    double factor;
};

// Angular units in radians per unit, linear units in metres per unit.
const pe_known_unit* pe_angunit_table(int* count);
const pe_known_unit* pe_linunit_table(int* count);

// The table's exact factor for the first row whose factor matches (within
// ((|a|+|b|)/2+1)·2^-48) and, when a name is given, whose name matches
// loosely; otherwise the factor as given.
double pe_angunit_snap(const char* name, double factor);
double pe_linunit_snap(const char* name, double factor);
// The angular, then the linear table, the name required: a hit sets kind to
// 0x200 or 0x100 and gives the row's factor; else kind 0x300.
double pe_unit_kind_snap(const char* name, double factor, int* kind);

#pragma once

// The known spheroids: (factory code, name, semi-major axis in metres,
// flattening), 277 rows sorted by name under the loose name comparison.

struct pe_known_spheroid
{
    int code; // 0 and values 0 while not yet known
    const char* name;
    double axis;
    double flattening;
};

const pe_known_spheroid* pe_spheroid_table(int* count);
// The row of a name (loose comparison, binary search), or null.
const pe_known_spheroid* pe_spheroid_find(const char* name);
// Replaces axis and flattening by the named row's values when the axis
// matches within ((|a| + |b|)/2 + 1)·2^-29 and the flattening within the same
// form at 2^-28; otherwise, or for a row without values, nothing changes.
void pe_spheroid_snap(const char* name, double* axis, double* flattening);

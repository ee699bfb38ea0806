#pragma once

// The code ranges of each kind: every factory code lies in 1024..210099 and
// takes the authority of the range that holds it.

struct pe_code_range
{
    int low;
    int high;
    const char* authority_name;
    const char* authority_version; // "" for CUSTOM ranges
};

// The ranges of a kind (one bit) in ascending order, their number in count;
// null with count 0 for a kind without ranges.
const pe_code_range* pe_code_ranges_of(int kind, int* count);
// The range of the kind (one bit) that holds the code, or null.
const pe_code_range* pe_code_range_find(int kind, int code);
// Composite kinds: 3 geographic or projected, 0x60 datum or vertical datum,
// 0x300 linear or angular unit. Geocentric systems have no ranges, so no
// code is valid for them.
int pe_code_valid_for_type(int kind, int code);
// True when the code lies in 1024..210099, the span of every range.
bool pe_code_in_factory_span(int code);
// The OR of every kind of 0x418ffff with a range holding the code.
int pe_kind_of_code(int code);
// True when the code lies in a CUSTOM range of any kind.
bool pe_code_is_custom(int code);

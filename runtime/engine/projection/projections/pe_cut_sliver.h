#pragma once

#include "projection/projecting/pe_horizon.h"

// The thin excluded ring round an interruption of an interrupted map: a
// sliver 4e-7 radians wide along the cut meridian c, from the equator to the
// pole on one side (towards −1 south, +1 north), 722 points 0.25° apart. The
// record must hold room for 722 points; its kind, inclusive flag (0) and
// edge flags (the side of the zero meridian the cut lies on) are set.
constexpr int PE_CUT_SLIVER_SIZE = 722;
void pe_cut_sliver(pe_horizon* record, double c, int towards);

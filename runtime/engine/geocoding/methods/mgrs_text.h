#pragma once

#include <string>

namespace Vexa_runtimecore::Geocoding {

// The pieces of an MGRS text as a request gives them, each without white
// space at its ends.
struct Mgrs_pieces
{
    std::u16string zone;
    std::u16string band;
    std::u16string square;
    std::u16string location;
    bool polar = false; // a polar (UPS) text, which has no zone number
};

// Zone (left out when polar), band, square, then easting and northing of five
// digits each, upper-cased. The location is split at its first blank, or else
// into halves (an odd length padded with a 0 first); each half is padded on the
// right with zeros or cut to five digits. Empty when the location has fewer
// than 2 characters.
std::u16string build_mgrs_text(const Mgrs_pieces& pieces);

} // namespace Vexa_runtimecore::Geocoding

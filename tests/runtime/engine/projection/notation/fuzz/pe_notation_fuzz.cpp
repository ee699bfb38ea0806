// Fuzz entry: the input as an angle text, a GARS text, a GEOREF text, an
// MGRS or USNG text and a UTM text. Whatever reads lies in range and writes
// back within the longest text.

#include "projection/notation/pe_angle_notation.h"
#include "projection/notation/pe_area_reference.h"
#include "projection/notation/pe_grid_notation.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check_point(const double* point, double lon_limit)
{
    if (!(std::fabs(point[0]) <= lon_limit) || !(std::fabs(point[1]) <= 90.0))
        std::abort();
    char text[64];
    char* strings[] = { text };
    for (int p = 0; p <= 16; p += 8) {
        if (pe_lonlat_to_dms(nullptr, 1, point, p, strings) == 1
            && std::strlen(text) > static_cast<std::size_t>(pe_angle_dms_length(p)))
            std::abort();
    }
    if (pe_lonlat_to_gars(nullptr, 1, point, strings) == 1 && std::strlen(text) != PE_GARS_LENGTH)
        std::abort();
    if (pe_lonlat_to_georef(nullptr, 1, point, 9, 1, strings) == 1
        && std::strlen(text) != static_cast<std::size_t>(pe_georef_length(9)))
        std::abort();
}

// A point read from a grid text writes back within the documented room.
void check_grid_point(const double* point)
{
    if (!(std::fabs(point[0]) <= 180.0) || !(std::fabs(point[1]) <= 90.0))
        std::abort();
    char text[PE_MGRS_TEXT_SIZE];
    char* strings[] = { text };
    const int spaced = PE_MGRS_SPACES | PE_MGRS_USNG;
    if (pe_lonlat_to_mgrs(nullptr, 1, point, 8, 1, spaced, strings) == 1
        && std::strlen(text) >= static_cast<std::size_t>(PE_MGRS_TEXT_SIZE))
        std::abort();
    if (pe_lonlat_to_utm(nullptr, 1, point, PE_UTM_SPACES, strings) == 1 && std::strlen(text) != 18)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* text = input.c_str();
    double point[2];
    char normal[256];
    pe_angle_text_normalize(text, normal);
    if (pe_angle_text_to_lonlat(nullptr, 1, &text, point) == 1)
        check_point(point, 360.0);
    for (int mode = 0; mode < 2; ++mode)
        if (pe_gars_to_lonlat(nullptr, 1, &text, mode, point) == 1)
            check_point(point, 180.0);
    if (pe_georef_to_lonlat(nullptr, 1, &text, point) == 1)
        check_point(point, 180.0);
    for (int mode : { 0, PE_MGRS_USNG })
        if (pe_mgrs_to_lonlat(nullptr, 1, &text, mode, point) == 1)
            check_grid_point(point);
    for (int mode : { 0, PE_UTM_HEMISPHERE })
        if (pe_utm_to_lonlat(nullptr, 1, &text, mode, point) == 1 && !std::isnan(point[0]))
            check_grid_point(point);
    return 0;
}

#pragma once

struct pe_geogcs;

// Points as area references: GARS (30-minute cells, quadrants, 5-minute
// keypad cells) and GEOREF (15-degree and 1-degree letters, then minutes).
// Points are (longitude, latitude) pairs in the angular unit of the
// optional geographic system (degrees without one). Each function returns
// the number of points or texts converted; a null array or a negative count
// gives 0. Writers leave an empty text, not counted, for a point with a NaN
// or infinite coordinate; readers leave NaN for a text they reject.

constexpr int PE_GARS_LENGTH = 7;
// 4 + 2 × digits, digits clamped to 2..9.
constexpr int pe_georef_length(int digits)
{
    return 4 + 2 * (digits < 2 ? 2 : (digits > 9 ? 9 : digits));
}

int pe_lonlat_to_gars(const pe_geogcs* gcs, int count, const double* points, char** strings);
// mode 1 gives the centre of the cell the text names, any other its
// south-west corner.
int pe_gars_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, int mode, double* points);
// digits per coordinate (clamped to 2..9); round non-zero rounds to the
// last digit, zero truncates.
int pe_lonlat_to_georef(const pe_geogcs* gcs, int count, const double* points, int digits, int round, char** strings);
// The south-west corner of the referenced cell.
int pe_georef_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, double* points);

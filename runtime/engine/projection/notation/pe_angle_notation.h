#pragma once

struct pe_geogcs;

// Points as latitude-longitude text: decimal degrees, degrees and decimal
// minutes, degrees, minutes and decimal seconds; and the reverse in a
// forgiving free format. Points are (longitude, latitude) pairs in the
// angular unit of the optional geographic system (degrees without one);
// latitude is written and read first. Each function returns the number of
// points or texts converted; a null array or a negative count gives 0.

// The longest texts for a precision p (clamped to 0..16), terminator
// excluded: what callers allocate (plus one).
constexpr int pe_angle_dd_length(int p)
{
    return 2 * p + 10;
}
constexpr int pe_angle_ddm_length(int p)
{
    return 2 * p + 16;
}
constexpr int pe_angle_dms_length(int p)
{
    return 2 * p + 22;
}

// One text per point whose string pointer is not null; a point with a NaN
// or infinite coordinate gets an empty text and is not counted.
int pe_lonlat_to_dd(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings);
int pe_lonlat_to_ddm(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings);
int pe_lonlat_to_dms(const pe_geogcs* gcs, int count, const double* points, int precision, char** strings);

// Every pair starts as NaN; null and empty texts are skipped and texts that
// do not read leave NaN.
int pe_angle_text_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, double* points);
// The normalised form the reader splits (out: 256 bytes): latitude and
// longitude parts separated by "|", components by single spaces, "^" after a
// component with a degree mark. 0, or -1 for a text that cannot be one.
int pe_angle_text_normalize(const char* text, char* out);

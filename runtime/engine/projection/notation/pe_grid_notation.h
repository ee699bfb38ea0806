#pragma once

struct pe_geogcs;
struct pe_spheroid;
struct pe_datum;

// Points as grid texts: MGRS (and its civil profile USNG) and plain UTM.
// Points are (longitude, latitude) pairs in the angular unit of the optional
// geographic system (WGS 1984 in degrees without one). Each function returns
// the number of points or texts converted; a null array or a negative count
// gives 0. Writers first empty each text (a null pointer is skipped) and
// leave an empty text, not counted, for a point they cannot write; readers
// preset each pair to NaN and leave it so for a text they reject.

// Room that always suffices for an MGRS or USNG text and its terminator:
// 24 characters, the 9 of the USNG datum suffix and the terminator.
constexpr int PE_MGRS_TEXT_SIZE = 34;

// Mode bits.
constexpr int PE_MGRS_NEW_LETTERING = 0x100;
constexpr int PE_MGRS_OLD_LETTERING = 0x200;
constexpr int PE_MGRS_180_IN_ZONE_01 = 0x1000;
constexpr int PE_MGRS_USNG = 0x4000;
constexpr int PE_MGRS_SPACES = 0x8000;
constexpr int PE_UTM_SPACES = 1;
constexpr int PE_UTM_HEMISPHERE = 2;

// The low 13 bits; the enumeration values 1, 2, 9, 10, 11 and 12 as 0x100,
// 0x200, 0, 0x1000, 0x1100 and 0x1200.
int pe_notation_mode_normalize(int mode);
// 1 when the older MGRS lettering applies: by the mode bits, else when the
// spheroid and datum are one of the older-scheme datums; *spheroid_0 (when
// given) is set when that datum lies on Clarke 1866.
int pe_mgrs_old_lettering(const pe_spheroid* spheroid, const pe_datum* datum, int mode, int* spheroid_0);

// digits per coordinate 0 to 8 (more is 8); round non-zero rounds to the
// precision, zero truncates.
int pe_lonlat_to_mgrs(
    const pe_geogcs* gcs, int count, const double* points, int digits, int round, int mode, char** strings);
int pe_mgrs_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, int mode, double* points);
int pe_lonlat_to_utm(const pe_geogcs* gcs, int count, const double* points, int mode, char** strings);
int pe_utm_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, int mode, double* points);

/*
 * Turns longitude and latitude pairs into MGRS, USNG or UTM text, and reads such text back. A
 * converter builds one Grid per call and sends its points through it one after another, so
 * neighbouring points in the same zone share a projection that is already set up. Writing goes
 * from angles to a zone, then to projected metres, then to letters and digits; reading takes the
 * same path backwards. Grid::set_up must succeed before forward or inverse is called, because both
 * use the coefficient block it creates. The choice between older and newer row letters is made
 * once, when the Grid is built.
 */
#include "projection/notation/pe_grid_notation.h"

#include "projection/core/pe_memory.h"
#include "projection/core/pe_number_text.h"
#include "projection/curves/geodesic.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_spheroid.h"
#include "projection/objects/pe_unit.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr const char* bands = "CDEFGHJKLMNPQRSTUVWX";
// Three sets of eight column letters, each after a star. The star takes index 0 of its set because
// the letters start at easting 100000: 500000 gives index 5, which is E in the first set and N in
// the second.
constexpr const char* utm_columns = "*ABCDEFGH*JKLMNPQR*STUVWXYZ";
// The twenty row letters A to V, followed by fifteen of them again. The largest row offset is 15
// and the largest row number 19, so the highest index used is 34, the last letter here.
constexpr const char* utm_rows = "ABCDEFGHJKLMNPQRSTUVABCDEFGHJKLMNPQ";
constexpr const char* letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// Twelve columns west of easting 2000000, then twelve east of it. J, K, L, P, Q and R stand in
// both halves, so a reader needs the band letter A or B to tell them apart.
constexpr const char* south_columns = "JKLPQRSTUXYZABCFGHJKLPQR";
constexpr const char* north_columns = "RSTUXYZABCFGHJ";
constexpr const char* north_rows = "ABCDEFGHJKLMNP";
constexpr double to_degrees = 57.29577951308232;
constexpr int transverse_mercator = 43006;
constexpr int stereographic = 43026;
// Polar areas have no zone number; these negative values take its place, and set_up picks the
// stereographic method for any zone below 0.
constexpr int north_polar = -2;
constexpr int south_polar = -1;

// The order matters: the Old_datum tables refer to these entries by index, and
// pe_mgrs_old_lettering groups them as 0, 1 to 2, and 3 to 5.
constexpr const char* old_spheroids[] = {
    "SPHEROID[\"Clarke_1866\",6378206.4,294.9786982]",
    "SPHEROID[\"Bessel_1841\",6377397.155,299.1528128]",
    "SPHEROID[\"Bessel_Namibia\",6377483.865,299.1528128]",
    "SPHEROID[\"Clarke_1880_Arc\",6378249.145,293.466307656]",
    "SPHEROID[\"Clarke_1880_IGN\",6378249.2,293.46602]",
    "SPHEROID[\"Clarke_1880_RGS\",6378249.145,293.465]",
};

struct Old_datum
{
    const char* name;
    // Index into old_spheroids, needed because datums of one table can lie on different spheroids.
    int spheroid;
};

constexpr Old_datum clarke_1866_datums[] = { { "D_Old_Hawaiian", 0 }, { "D_Puerto_Rico", 0 },
    { "D_American_Samoa_1962", 0 }, { "D_Bermuda_1957", 0 }, { "D_Luzon_1911", 0 }, { "D_North_American_1927", 0 },
    { "D_Guam_1963", 0 }, { "D_Cape_Canaveral", 0 }, { "D_LC5_1961", 0 } };
constexpr Old_datum bessel_datums[]
    = { { "D_Batavia", 1 }, { "D_Bukit_Rimpah", 1 }, { "D_Massawa", 1 }, { "D_Schwarzeck", 2 }, { "D_Tokyo", 1 },
          { "D_Gunung_Segara", 1 }, { "D_Estonia_1937", 1 }, { "D_Hermannskogel", 1 } };
constexpr Old_datum clarke_1880_datums[] = { { "D_Dabola_1981", 5 }, { "D_Adindan", 5 }, { "D_Arc_1950", 3 },
    { "D_Arc_1960", 5 }, { "D_Cape", 3 }, { "D_Carthage", 4 }, { "D_Leigon", 5 }, { "D_Liberia_1964", 5 },
    { "D_Mahe_1971", 5 }, { "D_Merchich", 4 }, { "D_Minna", 5 }, { "D_Mporaloko", 4 }, { "D_Nahrwan_1967", 5 },
    { "D_Pointe_Noire", 4 }, { "D_Voirol_1875", 4 }, { "D_Voirol_Unifie_1960", 5 }, { "D_Nord_Sahara_1959", 5 },
    { "D_Antigua_1943", 5 }, { "D_Montserrat_1958", 5 }, { "D_Point_58", 5 }, { "D_Voirol_1879", 4 },
    { "D_Ayabelle", 5 }, { "D_Viti_Levu_1916", 5 }, { "D_Deception_Island", 5 }, { "D_Sierra_Leone_1960", 5 },
    { "D_Oman", 5 }, { "D_Fort_Thomas_1955", 5 } };

// Builds a full datum from each table entry and compares it with the given one, so the spheroid
// counts as well as the name. Stops at the first match.
bool datum_in(const Old_datum* group, std::size_t n, const pe_datum* datum)
{
    for (std::size_t i = 0; i < n; ++i) {
        pe_spheroid* spheroid = pe_spheroid_from_string_errext(old_spheroids[group[i].spheroid], nullptr);
        pe_datum* candidate = pe_datum_new_errext(group[i].name, spheroid, nullptr);
        // A datum that was created takes over the spheroid, so the spheroid is freed separately
        // only when creation failed.
        if (candidate == nullptr)
            pe_spheroid_free(spheroid);
        const bool same = candidate != nullptr && pe_datum_equal(candidate, datum) != 0;
        pe_datum_free(candidate);
        if (same)
            return true;
    }
    return false;
}

// What one call works with: the system's numbers, the lettering, and the
// projection set up for the zone and hemisphere of the last point.
class Grid
{
public:
    // Without a geographic system the member defaults stay in force. The flattening f is turned
    // into the squared eccentricity (2 - f) * f: an f of about 0.0033528 gives about 0.0066944.
    Grid(const pe_geogcs* gcs, int normalized_mode)
    {
        if (pe_object_is(gcs, PE_TYPE_GEOGCS)) {
            const double unit = pe_angunit_factor(pe_geogcs_angunit(gcs));
            // A unit factor that is zero or negative is ignored and degrees are kept, since the
            // readers later divide by this value.
            factor = unit > 0.0 ? unit : factor;
            const pe_datum* datum = pe_geogcs_datum(gcs);
            const pe_spheroid* spheroid = pe_datum_spheroid(datum);
            if (spheroid != nullptr) {
                const double f = pe_spheroid_flattening(spheroid);
                spheroid_[0] = pe_spheroid_axis(spheroid);
                spheroid_[1] = (2.0 - f) * f;
            }
            nad27 = std::strstr(gcs->name, "1927") != nullptr;
            older = pe_mgrs_old_lettering(spheroid, datum, normalized_mode, &spheroid_0) != 0;
        }
    }

    ~Grid() { pe_coef_block_free(block_); }
    // The Grid owns block_ and frees it in its destructor; a copy would free the same block a
    // second time.
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Sets up the projection of a UTM zone (1-60) or a polar zone; false
    // when the method cannot be had.
    bool set_up(int zone, bool north)
    {
        // The test of block_ is needed on first use: zone_ starts at -1 and north_ at false, which
        // is the same pair as the south polar area.
        if (zone == zone_ && north == north_ && block_ != nullptr)
            return true;
        const int code = zone < 0 ? stereographic : transverse_mercator;
        if (code != code_) {
            method_ = pe_projlist_entry_by_code(code);
            code_ = code;
        }
        if (method_ == nullptr || method_->constants == nullptr || method_->forward == nullptr)
            return false;
        // Slots used by only one of the two methods must not carry over: a polar set-up fills slot
        // 6, a UTM set-up fills slot 2.
        for (double& v : values_)
            v = 0.0;
        // Slots 0 and 1 hold the false easting and northing, 5 the scale factor, 2 the central
        // meridian and 6 the latitude of the pole, with angles in radians.
        if (zone < 0) {
            values_[0] = values_[1] = 2000000.0;
            values_[5] = 0.994;
            values_[6] = north ? PE_PI2 : -PE_PI2;
        } else {
            values_[0] = 500000.0;
            values_[1] = north ? 0.0 : 10000000.0;
            // Zone 31 gives (0 * 6 + 3) = 3 degrees east, zone 1 gives -177.
            values_[2] = ((zone - 31) * 6 + 3) / to_degrees;
            values_[5] = 0.9996;
        }
        pe_coef_block_free(block_);
        block_ = pe_coef_block_new();
        if (block_ == nullptr || method_->constants(block_, spheroid_, values_) < 0) {
            // Clearing block_ after a failure makes the next call try again instead of taking the
            // shortcut at the top.
            pe_coef_block_free(block_);
            block_ = nullptr;
            return false;
        }
        zone_ = zone;
        north_ = north;
        return true;
    }

    // Radians in, grid metres (with the false origin) out.
    bool forward(double lon, double lat, double& e, double& n)
    {
        // The method overwrites p in place and returns the number of points it converted, so
        // anything but 1 is a failure. The false origin is added here, after the method, and
        // inverse subtracts it before the call.
        double p[] = { lon, lat };
        if (method_->forward(spheroid_, values_, 1, p, ints(), doubles()) != 1)
            return false;
        e = p[0] + values_[0];
        n = p[1] + values_[1];
        return true;
    }

    bool inverse(double e, double n, double& lon, double& lat)
    {
        double p[] = { e - values_[0], n - values_[1] };
        if (method_->inverse(spheroid_, values_, 1, p, ints(), doubles()) != 1)
            return false;
        lon = p[0];
        lat = p[1];
        return true;
    }

    // The first offsets into the column and row alphabets of a UTM zone.
    int column_offset(int zone) const { return (((zone - 1) % 6) % 3) * 9; }
    // Even zones start five letters further on, and the older scheme adds ten. Zone 31 starts at A
    // in the newer scheme and at L in the older one; zone 32 starts at F or R. Datums on Clarke
    // 1866 keep the newer start in zones 47 to 55.
    int row_offset(int zone) const
    {
        int offset = ((zone - 1) % 6) % 2 == 1 ? 5 : 0;
        if (older && !(spheroid_0 && zone >= 47 && zone <= 55))
            offset += 10;
        return offset;
    }

    // Radians per angular unit of the caller's coordinates; degrees by default.
    double factor = 0.017453292519943295;
    bool nad27 = false;
    bool older = false;
    // Set only when the datum lookup found a Clarke 1866 datum, not when the mode bits force the
    // older lettering.
    int spheroid_0 = 0;
    const double* spheroid() const { return spheroid_; }

private:
    // Working arrays held by the coefficient block. They follow block_ without a test, hence the
    // need for a successful set_up.
    int* ints() const { return static_cast<int*>(block_->first); }
    double* doubles() const { return static_cast<double*>(block_->third); }

    // Semi-major axis in metres and squared eccentricity, by default those of WGS 1984.
    double spheroid_[2] = { 6378137.0, 0.006694379990141317 };
    double values_[16] = {};
    const pe_projection_def* method_ = nullptr;
    int code_ = 0;
    pe_coef_block* block_ = nullptr;
    int zone_ = -1;
    bool north_ = false;
};

// Zone, band and hemisphere of a point in degrees (UTM zones only).
struct Utm_cell
{
    int zone;
    char band;
};

Utm_cell utm_cell(double lon, double lat)
{
    int zone = 1 - static_cast<int>(std::trunc((lon + 180.0) / -6.0));
    // Longitude 180 itself computes as zone 61 and belongs to zone 60.
    if (zone > 60)
        zone = 60;
    // Off south-west Norway zone 32 is widened westwards to 3 degrees east.
    if (lat >= 56.0 && lat < 64.0 && zone == 31 && lon >= 3.0)
        zone = 32;
    // Around Svalbard zones 32, 34 and 36 are not used; their area is split at 9, 21 and 33
    // degrees east between the odd zones on either side.
    if (lat >= 72.0 && lat <= 84.0) {
        if (zone == 32)
            zone = lon >= 9.0 ? 33 : 31;
        else if (zone == 34)
            zone = lon >= 21.0 ? 35 : 33;
        else if (zone == 36)
            zone = lon >= 33.0 ? 37 : 35;
    }
    const int band = static_cast<int>(std::trunc((lat + 80.0) * 0.125));
    // The last band X is 12 degrees high: latitude 82 computes as band 20 and is held at 19.
    return { zone, bands[band < 19 ? band : 19] };
}

// Latitude and longitude in radians, the latitude clamped and the longitude
// reduced; false for a NaN or infinite coordinate.
bool geographic(const Grid& grid, const double* point, double& lon, double& lat)
{
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]))
        return false;
    // A latitude past a pole is taken as the pole, so 95 degrees is treated as 90.
    lat = std::fmax(-PE_PI2, std::fmin(PE_PI2, point[1] * grid.factor));
    lon = pe_normalize_angle(point[0] * grid.factor);
    return true;
}

// v nudged away from zero by 5 units of its 17th significant digit, so a
// value a hair below a boundary truncates to it.
double nudged(double v)
{
    if (v == 0.0)
        return v;
    // For 500000 the logarithm truncates to 5, which makes the shift 5e-11, far below a millimetre
    // but enough to undo a rounding error in the last place.
    const double shift = 5.0 * std::pow(10.0, std::trunc(std::log10(std::fabs(v))) - 16.0);
    return v + (v < 0.0 ? -shift : shift);
}

// Pads with zeros on the left up to width; a longer number is written in full, not cut.
void append_number(std::string& text, long long value, int width)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const int length = static_cast<int>(result.ptr - digits);
    for (int i = length; i < width; ++i)
        text += '0';
    text.append(digits, result.ptr);
}

// Copies the terminator as well. No buffer size is passed in, so the caller's buffer must have
// room for the longest text its mode and digits can give.
void store(char* out, const std::string& text)
{
    std::memcpy(out, text.c_str(), text.size() + 1);
}

// One MGRS text into text; false when the point is skipped.
bool write_mgrs(Grid& grid, const double* point, int digits, bool round, int mode, int normalized, std::string& text)
{
    double lon = 0.0;
    double lat = 0.0;
    if (!geographic(grid, point, lon, lat))
        return false;
    // utm_cell puts longitude 180 in zone 60; as -180 the same meridian falls in zone 1. The
    // tolerance also catches values that miss pi by a rounding error.
    if ((normalized & PE_MGRS_180_IN_ZONE_01) != 0
        && (lon == PE_PI || std::fabs(lon - PE_PI) <= ((std::fabs(lon) + PE_PI) / 2.0 + 1.0) * PE_EPS))
        lon = -PE_PI;
    const double lon_deg = lon * to_degrees;
    const double lat_deg = lat * to_degrees;
    const bool north = lat_deg >= 0.0;
    // Latitude 84 exactly still belongs to band X and -80 exactly to band C.
    const bool polar = lat_deg > 84.0 || lat_deg < -80.0;
    Utm_cell cell { north ? north_polar : south_polar, 0 };
    if (!polar)
        cell = utm_cell(lon_deg, lat_deg);
    if (!grid.set_up(cell.zone, north))
        return false;
    double e = 0.0;
    double n = 0.0;
    if (!grid.forward(lon, lat, e, n))
        return false;
    // Size in metres of the last digit: 5 digits give 1, 3 give 100, 0 gives the whole 100000 m
    // square.
    const double w = std::pow(10.0, 5 - digits);
    // Half a unit is added before the letters are chosen, so that rounding can carry into the next
    // square: with 3 digits, 499960 becomes 500010 and gets the next column letter with digits
    // 000.
    if (round) {
        e += w / 2.0;
        n += w / 2.0;
    } else {
        e = nudged(e);
        n = nudged(n);
    }
    char column = 0;
    char row = 0;
    std::string zone_text;
    if (polar) {
        // Letters are counted from the south-west corner of the polar grid. At the North Pole both
        // coordinates are 2000000, so both indexes are 7 and the text starts with ZAH; at the
        // South Pole both are 12, which gives BAN.
        if (north) {
            cell.band = e < 2000000.0 ? 'Y' : 'Z';
            e -= 1300000.0;
            n -= 1300000.0;
            column = north_columns[static_cast<int>(std::trunc(e / 100000.0))];
            row = north_rows[static_cast<int>(std::trunc(n / 100000.0))];
        } else {
            cell.band = e < 2000000.0 ? 'A' : 'B';
            e -= 800000.0;
            n -= 800000.0;
            column = south_columns[static_cast<int>(std::trunc(e / 100000.0))];
            row = letters[static_cast<int>(std::trunc(n / 100000.0))];
        }
    } else {
        // A point just south of the equator can reach the false northing once rounded or nudged:
        // 9999999.7 rounded to the metre becomes 10000000.2, which is 0.2 in band N.
        if (cell.band == 'M' && n >= 10000000.0) {
            cell.band = 'N';
            n -= 10000000.0;
        }
        // Row letters repeat every 2000 km. In zone 31 with the newer lettering, easting 448251.8
        // and northing 5411943.8 reduce to column 4 and row 14, so the square is DQ.
        n -= std::trunc(n / 2000000.0) * 2000000.0;
        column = utm_columns[grid.column_offset(cell.zone) + static_cast<int>(std::trunc(e / 100000.0))];
        row = utm_rows[grid.row_offset(cell.zone) + static_cast<int>(std::trunc(n / 100000.0))];
        append_number(zone_text, cell.zone, 2);
    }
    const bool spaces = (mode & PE_MGRS_SPACES) != 0;
    text = zone_text;
    text += cell.band;
    if (spaces)
        text += ' ';
    text += column;
    text += row;
    if (digits > 0) {
        // Only the part within the 100 km square is written: 448251.8 with 5 digits leaves 48251.
        const long long easting = static_cast<long long>(std::trunc((e - std::trunc(e / 100000.0) * 100000.0) / w));
        const long long northing = static_cast<long long>(std::trunc((n - std::trunc(n / 100000.0) * 100000.0) / w));
        if (spaces)
            text += ' ';
        append_number(text, easting, digits);
        if (spaces)
            text += ' ';
        append_number(text, northing, digits);
    }
    if ((mode & PE_MGRS_USNG) != 0 && grid.nad27)
        text += " (NAD 27)";
    return true;
}

// The result counts from the start of the alphabet even when the search begins at from. The zero
// character is excluded because strchr would find the terminator and return an index past the last
// letter.
int index_in(const char* alphabet, char c, int from = 0)
{
    const char* at = c != 0 ? std::strchr(alphabet + from, c) : nullptr;
    return at != nullptr ? static_cast<int>(at - alphabet) : -1;
}

// An empty range passes, which lets a text without coordinate digits through.
bool all_digits(const std::string& s, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

long long digits_value(const std::string& s, std::size_t from, std::size_t to)
{
    long long value = 0;
    std::from_chars(s.data() + from, s.data() + to, value);
    return value;
}

// 0 with (lon, lat) in radians, or -1.
int read_mgrs(Grid& grid, const char* given, int mode, double& lon, double& lat)
{
    if (std::strlen(given) >= 63)
        return -1;
    std::string text;
    for (const char* c = given; *c != 0; ++c)
        if (!std::isspace(static_cast<unsigned char>(*c)) && *c != ',')
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    if ((mode & PE_MGRS_USNG) != 0) {
        const std::size_t open = text.find('(');
        if (open != std::string::npos && open > 0) {
            // A suffix that mentions 27 is accepted only for a system whose name contains 1927;
            // any other suffix is simply cut off.
            if (text.find("27", open) != std::string::npos && !grid.nad27)
                return -1;
            text.erase(open);
        }
    }
    std::size_t start = 0;
    while (start < text.size() && text[start] == '0')
        ++start;
    std::size_t band_at = start;
    while (band_at < text.size() && index_in(letters, text[band_at]) < 0)
        ++band_at;
    if (band_at >= text.size() || band_at - start > 8)
        return -1;
    const int b = index_in(letters, text[band_at]);
    // In this alphabet N has index 12 and starts the northern half. A and B (below 2) are the
    // south polar bands, Y and Z (above 21) the north polar ones.
    const bool north = b >= 12;
    const char column = band_at + 1 < text.size() ? text[band_at + 1] : 0;
    const char row = band_at + 2 < text.size() ? text[band_at + 2] : 0;
    const bool polar_band = b < 2 || b > 21;
    bool letters_fit = false;
    if (!polar_band)
        letters_fit = index_in(letters, column) >= 0 && index_in(utm_rows, row) >= 0;
    else if (b < 2)
        letters_fit = index_in(south_columns, column) >= 0 && index_in(letters, row) >= 0;
    else
        letters_fit = index_in(north_columns, column) >= 0 && index_in(north_rows, row) >= 0;
    if (!letters_fit || !all_digits(text, band_at + 3, text.size()))
        return -1;
    int zone = 0;
    // No zone number before the band letter is right only for a polar band.
    if (band_at == start) {
        if (!polar_band)
            return -1;
        zone = north ? north_polar : south_polar;
    } else {
        if (!all_digits(text, start, band_at))
            return -1;
        zone = static_cast<int>(digits_value(text, start, band_at));
        if (zone < 1 || zone > 60)
            return -1;
    }
    const std::size_t count = text.size() - (band_at + 3);
    // The digits are shared equally between easting and northing, at most 8 each.
    if (count % 2 != 0 || count > 16)
        return -1;
    const std::size_t half = count / 2;
    // Metres per unit of the last digit: two digits give 1000, so 48 stands for 48000. The result
    // is the south-west corner of the cell, not its middle.
    const double u = std::pow(10.0, 5 - static_cast<int>(half));
    double e = half > 0 ? digits_value(text, band_at + 3, band_at + 3 + half) * u : 0.0;
    double n = half > 0 ? digits_value(text, band_at + 3 + half, text.size()) * u : 0.0;
    const double tolerance = u < 1.0 ? 2.0 : (u <= 1000.0 ? 2.0 * u : u);
    if (!grid.set_up(zone, north))
        return -1;
    if (zone < 0) {
        if (north) {
            // Each letter occurs once in north_columns, so the column alone fixes the easting.
            e += 1300000.0 + index_in(north_columns, column) * 100000.0;
            n += 1300000.0 + index_in(north_rows, row) * 100000.0;
        } else {
            const int first = index_in(south_columns, column);
            // The band letter picks the half of south_columns: J is easting 800000 in band A and
            // 2600000 in band B.
            if (b == 0) {
                if (first < 0 || first >= 12)
                    return -1;
                e += 800000.0 + first * 100000.0;
            } else {
                e += 2000000.0 + (index_in(south_columns, column, 12) - 12) * 100000.0;
            }
            n += 800000.0 + index_in(letters, row) * 100000.0;
        }
        return grid.inverse(e, n, lon, lat) ? 0 : -1;
    }
    // letters has no stars, so each column set is 8 wide here. N in zone 32 gives 12 - 8 = 4 and
    // easting 500000. The wrap keeps the result between -8 and 15, so letters of a neighbouring
    // set are read as columns beyond the zone's edge: Z in zone 31 becomes -1, easting 0.
    int c = index_in(letters, column) - ((zone - 1) % 6 % 3) * 8;
    if (c > 15)
        c -= 24;
    if (c < -8)
        c += 24;
    e += (c + 1) * 100000.0;
    const int offset = grid.row_offset(zone);
    // The search starts at the zone's own offset, so the difference is the row number 0 to 19 even
    // when the letter also occurs earlier.
    const int r = index_in(utm_rows, row, offset);
    if (r < 0)
        return -1;
    n += (r - offset) * 100000.0;
    const double lat_min = ((b - 2) * 8 - 80) / to_degrees;
    const double lat_max = lat_min + (b == 21 ? 12.0 : 8.0) / to_degrees;
    const double* spheroid = grid.spheroid();
    // The text does not say which 2000 km cycle is meant, so cycles are tried from the lowest
    // until the latitude fits the band. For 31UDQ4825111943 the northings 1411943 and 3411943 lie
    // south of band U, and 5411943 fits.
    for (int attempt = 0; attempt < 6; ++attempt, n += 2000000.0) {
        if (!grid.inverse(e, n, lon, lat))
            continue;
        double lower_lon = 0.0;
        double lower = 0.0;
        double upper = 0.0;
        // The band limits are moved outwards by the tolerance, south here and north below, because
        // truncated digits can put the cell corner slightly outside the band of the original
        // point.
        Vexa_runtimecore::Geometry::geodesic_direct(
            spheroid[0], spheroid[1], lon, lat_min, tolerance, PE_PI, &lower_lon, &lower);
        Vexa_runtimecore::Geometry::geodesic_direct(
            spheroid[0], spheroid[1], lon, lat_max, tolerance, 0.0, &lower_lon, &upper);
        if (lat >= lower && (lat < upper || (b == 21 && lat <= upper)))
            return 0;
    }
    return -1;
}

bool write_utm(Grid& grid, const double* point, int mode, std::string& text)
{
    double lon = 0.0;
    double lat = 0.0;
    if (!geographic(grid, point, lon, lat))
        return false;
    const double lon_deg = lon * to_degrees;
    const double lat_deg = lat * to_degrees;
    if (lat_deg > 84.0 || lat_deg < -80.0)
        return false;
    Utm_cell cell = utm_cell(lon_deg, lat_deg);
    bool north = lat_deg >= 0.0;
    if (!grid.set_up(cell.zone, north))
        return false;
    double e = 0.0;
    double n = 0.0;
    if (!grid.forward(lon, lat, e, n))
        return false;
    e = nudged(e);
    n = nudged(n);
    if (cell.band == 'M' && n >= 10000000.0) {
        cell.band = 'N';
        north = true;
        n -= 10000000.0;
    }
    const bool spaces = (mode & PE_UTM_SPACES) != 0;
    text.clear();
    append_number(text, cell.zone, 2);
    // N and S mean different things in the two forms: as a hemisphere S is south, as a band it
    // covers 32 to 40 degrees north. The reader must be given the same mode bit.
    text += (mode & PE_UTM_HEMISPHERE) != 0 ? (north ? 'N' : 'S') : cell.band;
    if (spaces)
        text += ' ';
    append_number(text, static_cast<long long>(std::trunc(e)), 6);
    if (spaces)
        text += ' ';
    append_number(text, static_cast<long long>(std::trunc(n)), 7);
    return true;
}

bool is_space(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string& s)
{
    std::size_t from = 0;
    std::size_t to = s.size();
    while (from < to && is_space(s[from]))
        ++from;
    while (to > from && is_space(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

// Zone digits, optional blanks and one letter from text[at]; at moves past
// the letter.
bool zone_and_letter(const std::string& text, std::size_t& at, int& zone, char& letter)
{
    const std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    // Leading zeros are allowed within the three digits; the range 1 to 60 is checked by the
    // caller.
    if (at == digits || at - digits > 3)
        return false;
    zone = static_cast<int>(digits_value(text, digits, at));
    while (at < text.size() && is_space(text[at]))
        ++at;
    if (at >= text.size() || !std::isalpha(static_cast<unsigned char>(text[at])))
        return false;
    letter = text[at++];
    return true;
}

// 1 read (the pair set when the inverse converted it), -1 rejected.
int read_utm(Grid& grid, const char* given, int mode, double* pair)
{
    const std::string text = trimmed(std::string(given).substr(0, 127));
    if (text.empty())
        return -1;
    std::string easting;
    std::string northing;
    int zone = 0;
    char letter = 0;
    if (text.find(',') != std::string::npos) {
        std::string fields[3];
        int n = 0;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = text.find(',', from);
            // Tested before the store, so a fourth field is rejected and never written past the
            // array.
            if (n == 3)
                return -1;
            fields[n++] = trimmed(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        if (n != 3)
            return -1;
        easting = fields[0];
        northing = fields[1];
        std::size_t at = 0;
        if (!zone_and_letter(fields[2], at, zone, letter))
            return -1;
    } else {
        std::size_t at = 0;
        if (!zone_and_letter(text, at, zone, letter))
            return -1;
        while (at < text.size() && is_space(text[at]))
            ++at;
        const std::string rest = text.substr(at);
        if (rest.empty())
            return -1;
        for (char c : rest)
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && !is_space(c))
                return -1;
        const std::size_t space = rest.find_first_of(" \t\n\r\f\v");
        if (space == std::string::npos) {
            if (!all_digits(rest, 0, rest.size()))
                return -1;
            // For digits without a blank the split gives the odd digit to the northing: 13 digits
            // become 6 and 7, the widths write_utm uses.
            easting = rest.substr(0, rest.size() / 2);
            northing = rest.substr(rest.size() / 2);
        } else {
            if (space > 63)
                return -1;
            easting = rest.substr(0, space);
            northing = trimmed(rest.substr(space));
        }
    }
    if (zone < 1 || zone > 60)
        return -1;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    bool north = false;
    if ((mode & PE_UTM_HEMISPHERE) != 0) {
        if (letter != 'N' && letter != 'S')
            return -1;
        north = letter == 'N';
    } else {
        if (index_in(bands, letter) < 0)
            return -1;
        // A band letter only selects the hemisphere here; the latitude is not compared with the
        // band.
        north = letter >= 'N';
    }
    if (!grid.set_up(zone, north))
        return -1;
    double lon = 0.0;
    double lat = 0.0;
    if (grid.inverse(pe_number_from_text(easting.c_str()), pe_number_from_text(northing.c_str()), lon, lat)) {
        // Converts radians back into the caller's angular unit.
        pair[0] = lon / grid.factor;
        pair[1] = lat / grid.factor;
    }
    return 1;
}

} // namespace

// An enumeration value is recognised only when it is the whole mode; combined with other bits it
// is masked like any bit set.
int pe_notation_mode_normalize(int mode)
{
    switch (mode) {
    case 1:
        return 0x100;
    case 2:
        return 0x200;
    case 9:
        return 0;
    case 10:
        return 0x1000;
    case 11:
        return 0x1100;
    case 12:
        return 0x1200;
    default:
        return mode & 0x1fff;
    }
}

int pe_mgrs_old_lettering(const pe_spheroid* spheroid, const pe_datum* datum, int mode, int* spheroid_0)
{
    if (spheroid_0 != nullptr)
        *spheroid_0 = 0;
    // The bit for the new lettering wins when both are set.
    if ((mode & PE_MGRS_NEW_LETTERING) != 0)
        return 0;
    if ((mode & PE_MGRS_OLD_LETTERING) != 0)
        return 1;
    int found = -1;
    for (int i = 0; i < 6 && found < 0; ++i) {
        pe_spheroid* candidate = pe_spheroid_from_string_errext(old_spheroids[i], nullptr);
        if (candidate != nullptr && spheroid != nullptr && pe_spheroid_equal(candidate, spheroid) != 0)
            found = i;
        pe_spheroid_free(candidate);
    }
    if (found < 0 || datum == nullptr)
        return 0;
    // The spheroid alone does not decide: its group selects the table, and the datum must be in it
    // as well.
    if (found == 0) {
        const bool older = datum_in(clarke_1866_datums, std::size(clarke_1866_datums), datum);
        if (older && spheroid_0 != nullptr)
            *spheroid_0 = 1;
        return older ? 1 : 0;
    }
    if (found <= 2)
        return datum_in(bessel_datums, std::size(bessel_datums), datum) ? 1 : 0;
    return datum_in(clarke_1880_datums, std::size(clarke_1880_datums), datum) ? 1 : 0;
}

int pe_lonlat_to_mgrs(
    const pe_geogcs* gcs, int count, const double* points, int digits, int round, int mode, char** strings)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const int normalized = pe_notation_mode_normalize(mode);
    Grid grid(gcs, normalized);
    // The limit of 8 digits keeps the text within PE_MGRS_TEXT_SIZE.
    digits = digits < 0 ? 0 : (digits > 8 ? 8 : digits);
    int converted = 0;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (strings[i] == nullptr)
            continue;
        strings[i][0] = 0;
        if (write_mgrs(grid, points + 2 * i, digits, round != 0, mode, normalized, text)) {
            store(strings[i], text);
            ++converted;
        }
    }
    return converted;
}

int pe_mgrs_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, int mode, double* points)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Grid grid(gcs, pe_notation_mode_normalize(mode));
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        points[2 * i] = nan;
        points[2 * i + 1] = nan;
        if (strings[i] == nullptr || strings[i][0] == 0)
            continue;
        double lon = 0.0;
        double lat = 0.0;
        if (read_mgrs(grid, strings[i], mode, lon, lat) == 0) {
            points[2 * i] = lon / grid.factor;
            points[2 * i + 1] = lat / grid.factor;
            ++converted;
        }
    }
    return converted;
}

int pe_lonlat_to_utm(const pe_geogcs* gcs, int count, const double* points, int mode, char** strings)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    if (pe_projlist_entry_by_code(transverse_mercator) == nullptr)
        return 0;
    // The UTM mode bits are separate from the MGRS ones, and row lettering plays no part in UTM
    // text, so 0 is passed.
    Grid grid(gcs, 0);
    int converted = 0;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (strings[i] == nullptr)
            continue;
        strings[i][0] = 0;
        if (write_utm(grid, points + 2 * i, mode, text)) {
            store(strings[i], text);
            ++converted;
        }
    }
    return converted;
}

int pe_utm_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, int mode, double* points)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Grid grid(gcs, 0);
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        points[2 * i] = nan;
        points[2 * i + 1] = nan;
        if (strings[i] == nullptr || strings[i][0] == 0)
            continue;
        // read_utm writes straight into the pair, so it must be preset to NaN first.
        if (read_utm(grid, strings[i], mode, points + 2 * i) == 1)
            ++converted;
    }
    return converted;
}

/*
 * Converts points to GARS cell names and back. Writing clamps the point, counts whole 5-minute
 * steps from the south-west corner of the world and splits the two counts into band, quadrant and
 * key. Reading validates a text of five or more characters and adds the same pieces up again as
 * degrees. The letter, quadrant and key tables are shared by position, so their order fixes the
 * format in both directions.
 */
#include "projection/notation/pe_area_reference.h"

#include "projection/notation/pe_area_reference_input.h"
#include "projection/notation/pe_notation_input.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The band label letters: no I or O.
constexpr char first_letters[] = "ABCDEFGHJKLMNPQ";
// 24 letters, matching the 24 in label / 24 and label % 24.
constexpr char second_letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr char quadrants[] = "3412";
constexpr char keypad[] = "789456123";
// The north pole itself lies in the last band.
constexpr double north_limit = 89.99999999999;

// Rounds toward minus infinity where plain division rounds toward zero: -1 by 6 gives -1.
int floor_div(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void write_gars(double lon, double lat, char* out)
{
    pe_area_reference_clamp(lon, lat, north_limit);
    // Twelve steps to a degree, six to a half-degree cell. Longitude 0, latitude 0 gives x = 2160
    // and y = 1080, hence band 361, label 180 (H and N) and the text 361HN37.
    const int x = static_cast<int>((lon + 180.0) * 12.0);
    const int y = static_cast<int>((lat + 90.0) * 12.0);
    // Longitude 180 gives 721, which wraps to band 1; the last real band gives 0 here and is put
    // back to 720.
    int band = (floor_div(x, 6) + 1) % 720;
    if (band <= 0)
        band = 720;
    int label = floor_div(y, 6);
    label = label < 0 ? 0 : (label > 359 ? 359 : label);
    const int x5 = x - 6 * floor_div(x, 6);
    const int y5 = y - 6 * floor_div(y, 6);
    out[0] = static_cast<char>('0' + band / 100);
    out[1] = static_cast<char>('0' + band / 10 % 10);
    out[2] = static_cast<char>('0' + band % 10);
    out[3] = first_letters[label / 24];
    out[4] = second_letters[label % 24];
    // Both tables run from south to north and, within a row, from west to east, so the south-west
    // cell is quadrant 3, key 7.
    out[5] = quadrants[(y5 / 3) * 2 + x5 / 3];
    out[6] = keypad[(y5 % 3) * 3 + x5 % 3];
    out[7] = '\0';
}

int index_of(const char* letters, char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    // strchr would find the terminator for a null character, which must not count as a letter.
    const char* at = c != '\0' ? std::strchr(letters, c) : nullptr;
    return at != nullptr ? static_cast<int>(at - letters) : -1;
}

// Degrees of the corner (or centre) of the cell a text names, or false.
bool read_gars(const char* text, int mode, double& lon, double& lat)
{
    const std::size_t given = std::strlen(text);
    if (given < 5)
        return false;
    // A shorter text keeps this padding, which names the south-west quadrant and key, so 361HN
    // yields the corner of the whole half-degree cell. Characters beyond the seventh are ignored.
    char cell[PE_GARS_LENGTH + 1] = "00000"
                                    "37";
    std::memcpy(cell, text, given < 7 ? given : 7);
    for (int i = 0; i < 3; ++i)
        if (cell[i] < '0' || cell[i] > '9')
            return false;
    const int band = (cell[0] - '0') * 100 + (cell[1] - '0') * 10 + (cell[2] - '0');
    const int first = index_of(first_letters, cell[3]);
    const int second = index_of(second_letters, cell[4]);
    if (band < 1 || band > 720 || first < 0 || second < 0 || cell[5] < '1' || cell[5] > '4' || cell[6] < '1'
        || cell[6] > '9')
        return false;
    const int quadrant = cell[5] - '1';
    const int key = cell[6] - '1';
    // Quadrants 1 and 2 are the northern ones, 2 and 4 the eastern ones.
    const int east_half = quadrant % 2;
    const int north_half = quadrant < 2 ? 1 : 0;
    const int column = key % 3;
    const int row = 2 - key / 3;
    lon = (band - 1) * 0.5 + east_half * 0.25 + column / 12.0 - 180.0;
    lat = (first * 24 + second) * 0.5 + north_half * 0.25 + row / 12.0 - 90.0;
    if (mode == 1) {
        // Half the side of the cell actually named: 30, 15 or 5 minutes for five, six or seven
        // characters.
        const double half = given == 5 ? 0.25 : (given == 6 ? 0.125 : 0.041666666666666664);
        lon += half;
        lat += half;
    }
    return true;
}

} // namespace

int pe_lonlat_to_gars(const pe_geogcs* gcs, int count, const double* points, char** strings)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double factor = pe_notation_factor(gcs);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        if (strings[i] == nullptr)
            continue;
        strings[i][0] = '\0';
        double lon = 0.0;
        double lat = 0.0;
        if (!pe_notation_degrees(points + 2 * i, factor, lon, lat))
            continue;
        write_gars(lon, lat, strings[i]);
        ++written;
    }
    return written;
}

int pe_gars_to_lonlat(const pe_geogcs* gcs, int count, const char* const* strings, int mode, double* points)
{
    if (points == nullptr || strings == nullptr || count < 0)
        return 0;
    const double factor = pe_notation_factor(gcs);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int read = 0;
    for (int i = 0; i < count; ++i) {
        points[2 * i] = nan;
        points[2 * i + 1] = nan;
        double lon = 0.0;
        double lat = 0.0;
        if (strings[i] == nullptr || strings[i][0] == '\0' || !read_gars(strings[i], mode, lon, lat))
            continue;
        points[2 * i] = pe_notation_from_degrees(lon, factor);
        points[2 * i + 1] = pe_notation_from_degrees(lat, factor);
        ++read;
    }
    return read;
}

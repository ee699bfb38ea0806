#include "geometry/spatial_reference/geohash.h"

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr char alphabet[] = "0123456789bcdefghjkmnpqrstuvwxyz";
constexpr int max_length = 20;

// A hash read as its bits, with the counts of longitude and latitude bits.
struct Cell
{
    std::uint64_t x = 0; // longitude index
    std::uint64_t y = 0; // latitude index
    int x_bits = 0;
    int y_bits = 0;
    int length = 0;
};

// The value of each character of the alphabet, -1 for every other byte.
struct Digit_table
{
    signed char values[256];
    constexpr Digit_table()
        : values {}
    {
        for (signed char& v : values)
            v = -1;
        for (int i = 0; i < 32; ++i)
            values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    }
};

constexpr Digit_table digit_table;

int digit_of(char c)
{
    int value = digit_table.values[static_cast<unsigned char>(c)];
    if (value < 0)
        throw_invalid_argument("bad geohash");
    return value;
}

// The index bit at an interleaved position (0 the highest) of a cell.
int bit_at(const Cell& cell, int position)
{
    int half = position / 2;
    if (position % 2 == 0)
        return static_cast<int>((cell.x >> (cell.x_bits - 1 - half)) & 1);
    return static_cast<int>((cell.y >> (cell.y_bits - 1 - half)) & 1);
}

std::string encode_cell(const Cell& cell)
{
    std::string text(static_cast<std::size_t>(cell.length), '0');
    int position = 0;
    for (char& c : text) {
        int digit = 0;
        for (int bit = 0; bit < 5; ++bit)
            digit = (digit << 1) | bit_at(cell, position++);
        c = alphabet[digit];
    }
    return text;
}

Cell decode_cell(std::string_view hash)
{
    if (hash.size() > max_length)
        throw_invalid_argument("geohash is too long");
    Cell cell;
    cell.length = static_cast<int>(hash.size());
    cell.x_bits = (5 * cell.length + 1) / 2;
    cell.y_bits = 5 * cell.length / 2;
    // The regions beyond the poles decode as zero bits.
    if (hash == "S" || (!hash.empty() && hash[0] == 'N'))
        return cell;
    int position = 0;
    for (char c : hash) {
        int digit = digit_of(c);
        for (int bit = 4; bit >= 0; --bit, ++position) {
            std::uint64_t value = static_cast<std::uint64_t>((digit >> bit) & 1);
            if (position % 2 == 0)
                cell.x = (cell.x << 1) | value;
            else
                cell.y = (cell.y << 1) | value;
        }
    }
    return cell;
}

// The indexes of a point among the halvings of [-180, 180] and [-90, 90]:
// each bit set when the value is at least the midpoint. The two independent
// chains run side by side, and the selects stay free of branches, which
// random points would mispredict.
void halvings(double lon, double lat, Cell& cell)
{
    double lon_low = -180;
    double lon_high = 180;
    double lat_low = -90;
    double lat_high = 90;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    for (int i = 0; i < cell.x_bits; ++i) {
        double lon_mid = (lon_low + lon_high) / 2;
        double lat_mid = (lat_low + lat_high) / 2;
        bool east = lon >= lon_mid;
        bool north = lat >= lat_mid;
        x = (x << 1) | static_cast<std::uint64_t>(east);
        y = (y << 1) | static_cast<std::uint64_t>(north);
        lon_low = east ? lon_mid : lon_low;
        lon_high = east ? lon_high : lon_mid;
        lat_low = north ? lat_mid : lat_low;
        lat_high = north ? lat_high : lat_mid;
    }
    cell.x = x;
    // Latitude has one bit fewer for an odd bit count.
    cell.y = cell.y_bits < cell.x_bits ? y >> 1 : y;
}

} // namespace

std::string geohash_encode(const Point_2D& degrees, int length)
{
    if (length <= 0)
        return {};
    int n = length < max_length ? length : max_length;
    double lon = degrees.x;
    double lat = degrees.y;
    if (lon < -180 || lon > 180)
        lon = std::fmod(lon, 360.0);
    if (lon < -180)
        lon += 360;
    else if (lon > 180)
        lon -= 360;
    lat = lat < -90 ? -90 : (lat > 90 ? 90 : lat);
    Cell cell;
    cell.length = n;
    cell.x_bits = (5 * n + 1) / 2;
    cell.y_bits = 5 * n / 2;
    halvings(lon, lat, cell);
    std::string text = encode_cell(cell);
    text.resize(static_cast<std::size_t>(length), '0');
    return text;
}

Envelope_2D geohash_decode(std::string_view hash)
{
    Cell cell = decode_cell(hash);
    // Both intervals narrowed side by side, as in the encoding.
    double lon_low = -180;
    double lon_high = 180;
    double lat_low = -90;
    double lat_high = 90;
    std::uint64_t y = cell.y_bits < cell.x_bits ? cell.y << 1 : cell.y;
    for (int i = cell.x_bits - 1; i >= 0; --i) {
        double lon_mid = (lon_low + lon_high) / 2;
        double lat_mid = (lat_low + lat_high) / 2;
        bool east = ((cell.x >> i) & 1) != 0;
        bool north = ((y >> i) & 1) != 0;
        lon_low = east ? lon_mid : lon_low;
        lon_high = east ? lon_high : lon_mid;
        bool last_skipped = i == 0 && cell.y_bits < cell.x_bits;
        lat_low = north && !last_skipped ? lat_mid : lat_low;
        lat_high = north || last_skipped ? lat_high : lat_mid;
    }
    return Envelope_2D(lon_low, lat_low, lon_high, lat_high);
}

std::string geohash_common_prefix(const Envelope_2D& degrees)
{
    std::string lower_left = geohash_encode({ degrees.xmin, degrees.ymin }, max_length);
    std::string upper_right = geohash_encode({ degrees.xmax, degrees.ymax }, max_length);
    std::size_t common = 0;
    while (common < lower_left.size() && lower_left[common] == upper_right[common])
        ++common;
    return lower_left.substr(0, common);
}

std::vector<std::string> geohash_cover(const Envelope_2D& degrees)
{
    // The longest length whose cells are at least as large as the envelope:
    // then its corners fall into at most two cells along each axis.
    int length = 0;
    for (int n = 1; n <= max_length; ++n) {
        double width = 360.0 / std::ldexp(1.0, (5 * n + 1) / 2);
        double height = 180.0 / std::ldexp(1.0, 5 * n / 2);
        if (width < degrees.get_width() || height < degrees.get_height())
            break;
        length = n;
    }
    std::string lower_left = geohash_encode({ degrees.xmin, degrees.ymin }, length);
    std::string upper_left = geohash_encode({ degrees.xmin, degrees.ymax }, length);
    std::string upper_right = geohash_encode({ degrees.xmax, degrees.ymax }, length);
    std::string lower_right = geohash_encode({ degrees.xmax, degrees.ymin }, length);
    // Corners sharing a cell give it once.
    std::vector<std::string> cover { lower_left };
    for (const std::string* corner : { &upper_left, &upper_right, &lower_right }) {
        if (std::find(cover.begin(), cover.end(), *corner) == cover.end())
            cover.push_back(*corner);
    }
    return cover;
}

std::vector<std::string> geohash_neighbors(std::string_view hash)
{
    if (hash.empty() || hash[0] == 'S' || hash[0] == 'N')
        return {};
    Cell cell = decode_cell(hash);
    std::uint64_t x_count = std::uint64_t { 1 } << cell.x_bits;
    std::uint64_t y_max = (std::uint64_t { 1 } << cell.y_bits) - 1;
    bool south = cell.y == 0;
    bool north = cell.y == y_max;
    std::vector<std::string> neighbors;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if ((dx == 0 && dy == 0) || (south && dy != 1) || (north && dy != -1))
                continue;
            Cell next = cell;
            next.x = (cell.x + x_count + static_cast<std::uint64_t>(static_cast<std::int64_t>(dx))) % x_count;
            next.y = cell.y + static_cast<std::uint64_t>(static_cast<std::int64_t>(dy));
            neighbors.push_back(encode_cell(next));
        }
    }
    if (south)
        neighbors.emplace_back("S");
    else if (north)
        neighbors.emplace_back("N");
    return neighbors;
}

std::string geohash_neighbor(std::string_view hash, int dx, int dy)
{
    if (hash.empty() || hash[0] == 'S' || hash[0] == 'N')
        return {};
    dx = (dx > 0) - (dx < 0);
    dy = (dy > 0) - (dy < 0);
    Cell cell = decode_cell(hash);
    std::uint64_t x_count = std::uint64_t { 1 } << cell.x_bits;
    std::uint64_t y_max = (std::uint64_t { 1 } << cell.y_bits) - 1;
    if (cell.y == 0 && dy <= 0)
        return "S";
    if (cell.y == y_max && dy >= 0)
        return "N";
    Cell next = cell;
    next.x = (cell.x + x_count + static_cast<std::uint64_t>(static_cast<std::int64_t>(dx))) % x_count;
    next.y = cell.y + static_cast<std::uint64_t>(static_cast<std::int64_t>(dy));
    return encode_cell(next);
}

} // namespace Vexa_runtimecore::Geometry

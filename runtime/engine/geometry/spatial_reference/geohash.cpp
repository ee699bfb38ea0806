#include "geometry/spatial_reference/geohash.h"

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// A character's five bits split by axis: bits 4, 2 and 0 go to the axis the
// character starts on (longitude at an even index), bits 3 and 1 to the other.
struct Split_table
{
    unsigned char three[32];
    unsigned char two[32];
    constexpr Split_table()
        : three {}
        , two {}
    {
        for (int d = 0; d < 32; ++d) {
            three[d] = static_cast<unsigned char>(((d >> 2) & 4) | ((d >> 1) & 2) | (d & 1));
            two[d] = static_cast<unsigned char>(((d >> 2) & 2) | ((d >> 1) & 1));
        }
    }
};

constexpr Split_table split_table;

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
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::size_t i = 0;
    for (; i + 1 < hash.size(); i += 2) {
        int even = digit_of(hash[i]);
        int odd = digit_of(hash[i + 1]);
        x = (x << 5) | (std::uint64_t { split_table.three[even] } << 2) | split_table.two[odd];
        y = (y << 5) | (std::uint64_t { split_table.two[even] } << 3) | split_table.three[odd];
    }
    if (i < hash.size()) {
        int last = digit_of(hash[i]);
        x = (x << 3) | split_table.three[last];
        y = (y << 2) | split_table.two[last];
    }
    cell.x = x;
    cell.y = y;
    return cell;
}

// The indexes of a point among the halvings of [-180, 180] and [-90, 90]:
// each bit set when the value is at least the midpoint. Beyond 48 longitude
// bits the deepest midpoints are rounded, and only this halving gives them as
// the hash defines them. The two independent chains run side by side, and the
// selects stay free of branches, which random points would mispredict.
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

// Up to 48 bits every midpoint of the halving is exact, so the cells'
// edges can be written down directly: the edge of cell m among 2^bits cells
// of [-half_span, half_span] is (2m - 2^bits)·half_span/2^bits. The even
// integer (2m - 2^bits)·45 stays below 2^54 and converts exactly, and the
// power-of-two scale is exact too.
constexpr int exact_bits = 48;

// 2^exponent for the small exponents here, without a library call.
double power_of_two(int exponent)
{
    std::uint64_t bits = static_cast<std::uint64_t>(1023 + exponent) << 52;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double cell_edge(std::uint64_t m, int bits, int scale_exponent)
{
    std::int64_t twice = static_cast<std::int64_t>(2 * m) - (std::int64_t { 1 } << bits);
    return static_cast<double>(twice * 45) * power_of_two(scale_exponent - bits);
}

// The cell holding a value: the largest m below 2^bits whose edge is at most
// the value (0 for NaN), as the halving finds it. The product is never below
// the true index: the sum rounds monotonically onto exact edges, and
// 0.5/180 and 0.5/90 round upwards. It can be one cell above, which the
// exact edge settles.
std::uint64_t cell_index(double value, double half_span, int bits, int scale_exponent)
{
    std::uint64_t last = (std::uint64_t { 1 } << bits) - 1;
    double estimate = (value + half_span) * (0.5 / half_span * power_of_two(bits));
    std::uint64_t m = 0;
    if (estimate >= 1)
        m = estimate >= static_cast<double>(last) ? last : static_cast<std::uint64_t>(estimate);
    if (m > 0 && cell_edge(m, bits, scale_exponent) > value)
        --m;
    return m;
}

// 45·2^2 = 180 and 45·2^1 = 90: the scales of cell_edge for the two axes.
constexpr int lon_scale = 2;
constexpr int lat_scale = 1;

// Two characters from five longitude and five latitude bits, longitude
// first: the pairs of a hash, and its last odd character from three and two
// bits placed high.
struct Pair_table
{
    char pairs[1024][2];
    constexpr Pair_table()
        : pairs {}
    {
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 32; ++y) {
                int bits = 0;
                for (int i = 4; i >= 0; --i)
                    bits = (bits << 2) | (((x >> i) & 1) << 1) | ((y >> i) & 1);
                pairs[x * 32 + y][0] = alphabet[bits >> 5];
                pairs[x * 32 + y][1] = alphabet[bits & 31];
            }
        }
    }
};

constexpr Pair_table pair_table;

void write_cell(const Cell& cell, char* text)
{
    int x_left = cell.x_bits;
    int y_left = cell.y_bits;
    for (int i = 0; i + 1 < cell.length; i += 2) {
        x_left -= 5;
        y_left -= 5;
        std::uint64_t x = (cell.x >> x_left) & 31;
        std::uint64_t y = (cell.y >> y_left) & 31;
        const char* pair = pair_table.pairs[x * 32 + y];
        text[i] = pair[0];
        text[i + 1] = pair[1];
    }
    if (cell.length % 2 != 0) {
        std::uint64_t x = (cell.x & 7) << 2;
        std::uint64_t y = (cell.y & 3) << 3;
        text[cell.length - 1] = pair_table.pairs[x * 32 + y][0];
    }
}

std::string encode_cell(const Cell& cell)
{
    std::string text(static_cast<std::size_t>(cell.length), '0');
    write_cell(cell, text.data());
    return text;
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
    if (cell.x_bits <= exact_bits) {
        cell.x = cell_index(lon, 180, cell.x_bits, lon_scale);
        cell.y = cell_index(lat, 90, cell.y_bits, lat_scale);
    } else {
        halvings(lon, lat, cell);
    }
    // Beyond the longest hash the text is padded with '0'.
    std::string text(static_cast<std::size_t>(length), '0');
    write_cell(cell, text.data());
    return text;
}

Envelope_2D geohash_decode(std::string_view hash)
{
    Cell cell = decode_cell(hash);
    if (cell.x_bits <= exact_bits) {
        return Envelope_2D(cell_edge(cell.x, cell.x_bits, lon_scale), cell_edge(cell.y, cell.y_bits, lat_scale),
            cell_edge(cell.x + 1, cell.x_bits, lon_scale), cell_edge(cell.y + 1, cell.y_bits, lat_scale));
    }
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

#include "geometry/spatial_reference/geohash.h"

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr char alphabet[] = "0123456789bcdefghjkmnpqrstuvwxyz";
constexpr int max_length = 20;

using Code = unsigned __int128;

// A hash read as its bits, with the counts of longitude and latitude bits.
struct Cell
{
    std::uint64_t x = 0; // longitude index
    std::uint64_t y = 0; // latitude index
    int x_bits = 0;
    int y_bits = 0;
    int length = 0;
};

int digit_of(char c)
{
    for (int i = 0; i < 32; ++i) {
        if (alphabet[i] == c)
            return i;
    }
    throw_invalid_argument("bad geohash");
}

Cell cell_of_code(Code code, int length)
{
    Cell cell;
    cell.length = length;
    int bits = 5 * length;
    cell.x_bits = (bits + 1) / 2;
    cell.y_bits = bits / 2;
    for (int bit = bits - 1; bit >= 0; bit -= 2)
        cell.x = (cell.x << 1) | static_cast<std::uint64_t>((code >> bit) & 1);
    for (int bit = bits - 2; bit >= 0; bit -= 2)
        cell.y = (cell.y << 1) | static_cast<std::uint64_t>((code >> bit) & 1);
    return cell;
}

Code code_of_cell(const Cell& cell)
{
    Code code = 0;
    int bits = 5 * cell.length;
    for (int i = 0; i < cell.x_bits; ++i)
        code |= static_cast<Code>((cell.x >> (cell.x_bits - 1 - i)) & 1) << (bits - 1 - 2 * i);
    for (int i = 0; i < cell.y_bits; ++i)
        code |= static_cast<Code>((cell.y >> (cell.y_bits - 1 - i)) & 1) << (bits - 2 - 2 * i);
    return code;
}

std::string text_of_code(Code code, int length)
{
    std::string text(static_cast<std::size_t>(length), '0');
    for (int i = length - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = alphabet[static_cast<int>(code & 31)];
        code >>= 5;
    }
    return text;
}

Cell decode_cell(std::string_view hash)
{
    if (hash.size() > max_length)
        throw_invalid_argument("geohash is too long");
    // The regions beyond the poles decode as zero bits.
    if (hash == "S" || (!hash.empty() && hash[0] == 'N'))
        return cell_of_code(0, static_cast<int>(hash.size()));
    Code code = 0;
    for (char c : hash)
        code = (code << 5) | static_cast<Code>(digit_of(c));
    return cell_of_code(code, static_cast<int>(hash.size()));
}

std::string encode_cell(const Cell& cell)
{
    return text_of_code(code_of_cell(cell), cell.length);
}

// The interval of an index at a count of halvings of [low, high].
void interval_of(std::uint64_t index, int bits, double low, double high, double& from, double& to)
{
    from = low;
    to = high;
    for (int i = bits - 1; i >= 0; --i) {
        double mid = (from + to) / 2;
        if ((index >> i) & 1)
            from = mid;
        else
            to = mid;
    }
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
    double low = -180;
    double high = 180;
    for (int i = 0; i < cell.x_bits; ++i) {
        double mid = (low + high) / 2;
        bool upper = lon >= mid;
        cell.x = (cell.x << 1) | (upper ? 1u : 0u);
        (upper ? low : high) = mid;
    }
    low = -90;
    high = 90;
    for (int i = 0; i < cell.y_bits; ++i) {
        double mid = (low + high) / 2;
        bool upper = lat >= mid;
        cell.y = (cell.y << 1) | (upper ? 1u : 0u);
        (upper ? low : high) = mid;
    }
    std::string text = encode_cell(cell);
    text.resize(static_cast<std::size_t>(length), '0');
    return text;
}

Envelope_2D geohash_decode(std::string_view hash)
{
    Cell cell = decode_cell(hash);
    double xmin;
    double xmax;
    double ymin;
    double ymax;
    interval_of(cell.x, cell.x_bits, -180, 180, xmin, xmax);
    interval_of(cell.y, cell.y_bits, -90, 90, ymin, ymax);
    return Envelope_2D(xmin, ymin, xmax, ymax);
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

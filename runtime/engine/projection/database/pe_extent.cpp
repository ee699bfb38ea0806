/*
 * Compares, measures and intersects area-of-use boxes, and finds the box of a coordinate system.
 * An intersection turns both boxes into radians from Greenwich, unwraps ranges that cross 180°,
 * overlaps them pair by pair, folds the results back into [-π, π] and joins pieces that adjoin.
 * The pieces then return to the unit and prime meridian of the first box. Longitude edges are
 * compared for near equality, so that rounding in these conversions need not split a range or
 * leave a sliver.
 */
#include "projection/database/pe_extent.h"

#include "projection/database/pe_database.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_projcs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr double wgs84_axis = 6378137.0;
constexpr double wgs84_e2 = 0.006694379990141317;

struct Interval
{
    double west;
    double east; // west > east: across 180°
};

double width(const Interval& range)
{
    // From 170° to -170° the difference is -340°, and adding a full turn gives the true 20°.
    const double span = range.east - range.west;
    return span < 0.0 ? span + PE_2PI : span;
}

bool same(double a, double b)
{
    return pe_near_equal(a, b);
}

// Adds a common interval (already within [-π, π]) to the pieces, joining
// it to a piece it continues.
void merge(Interval* pieces, int& count, Interval range)
{
    for (int i = 0; i < count; ++i) {
        Interval& piece = pieces[i];
        if (same(range.west, piece.west) && same(range.east, piece.east))
            return;
        // The second test joins across 180°: with a piece [170°, 180°], the range [-180°, -170°]
        // moves its east edge to -170°. The piece then has west > east, the form Interval uses for
        // a crossing.
        if (same(range.west, piece.east) || (same(range.west, -PE_PI) && same(piece.east, PE_PI))) {
            piece.east = range.east;
            return;
        }
        if (same(range.east, piece.west) || (same(range.east, PE_PI) && same(piece.west, -PE_PI))) {
            piece.west = range.west;
            return;
        }
    }
    if (count < 4)
        pieces[count++] = range;
}

// A longitude range as one or two unwrapped intervals.
int unwrap(double west, double east, Interval* out)
{
    // The range 170° to -170° becomes [-190°, -170°] and [170°, 190°]. Both copies are needed,
    // because a range on either side of 180° can then be overlapped by plain comparison of edges.
    if (west > east) {
        out[0] = { west - PE_2PI, east };
        out[1] = { west, east + PE_2PI };
        return 2;
    }
    out[0] = { west, east };
    return 1;
}

// An unwrapped interval back within [-π, π]; two when it crosses 180°.
int reduce(Interval range, Interval* out)
{
    // Shifts by whole turns until west lies in the range; [-190°, -170°] becomes [170°, 190°],
    // which is then cut into [170°, 180°] and [-180°, -170°]. A west edge at -180° is left alone,
    // while one at 180° moves to -180°, so a range never starts at the far end.
    while (range.west < -PE_PI && !same(range.west, -PE_PI)) {
        range.west += PE_2PI;
        range.east += PE_2PI;
    }
    while (range.west > PE_PI || same(range.west, PE_PI)) {
        range.west -= PE_2PI;
        range.east -= PE_2PI;
    }
    if (range.east > PE_PI && !same(range.east, PE_PI)) {
        out[0] = { range.west, PE_PI };
        out[1] = { -PE_PI, range.east - PE_2PI };
        return 2;
    }
    out[0] = range;
    return 1;
}

double longitude(double value, const double* box)
{
    // box[4] is in degrees whatever the box's unit, so it has its own factor.
    return pe_normalize_angle(value * box[5] + box[4] * PE_DEGREE);
}

double back(double radians, const double* box, bool east)
{
    // Reverses longitude(). Removing the prime meridian can leave the range: with a meridian at
    // 10°, -175° gives -185°, which a full turn brings to 175°.
    double value = radians - box[4] * PE_DEGREE;
    if (value > PE_PI && !same(value, PE_PI))
        value -= PE_2PI;
    else if (value < -PE_PI && !same(value, -PE_PI))
        value += PE_2PI;
    // An east edge at -180° is the meridian reached from the west.
    if (east && same(value, -PE_PI))
        value = PE_PI;
    return value / box[5];
}

bool metadata_extent(int kind, int code, double* out)
{
    // A code of 0 or less is not looked up. On either failure out is left untouched.
    if (code <= 0)
        return false;
    const int key[2] = { kind, code };
    auto record = std::make_unique<pe_factory_record>();
    if (pe_database_find_record(0, nullptr, PE_TYPE_METADATA, PE_RECORD_OBJECT, key, PE_KEY_KIND_CODE, record.get())
        != 0)
        return false;
    std::memcpy(out, record->body.extent, PE_EXTENT_SIZE * sizeof(double));
    return true;
}

} // namespace

bool pe_extent_is_empty(const double* box)
{
    return box == nullptr || same(box[0], box[2]) || same(box[1], box[3]);
}

int pe_extent_equal(const double* a, const double* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    // Emptiness is settled before the values, so two empty boxes match even when their edges
    // differ. A null box has already given 0, even against another null. Values are compared as
    // stored, so the same area in two different units does not match.
    if (pe_extent_is_empty(a) || pe_extent_is_empty(b))
        return pe_extent_is_empty(a) && pe_extent_is_empty(b) ? 1 : 0;
    for (int i = 0; i < PE_EXTENT_SIZE; ++i)
        if (!same(a[i], b[i]))
            return 0;
    return 1;
}

double pe_extent_area(const double* box)
{
    if (pe_extent_is_empty(box))
        return 0.0;
    // Only the difference of the edges counts, so the prime meridian in box[4] plays no part.
    double span = (box[2] - box[0]) * box[5];
    if (span < 0.0)
        span += PE_2PI;
    return pe_quadrangle_area(wgs84_axis, wgs84_e2, box[1] * box[5], box[3] * box[5], span);
}

int pe_extent_intersect(const double* a, const double* b, double* pieces)
{
    if (pe_extent_is_empty(a) || pe_extent_is_empty(b))
        return 1;
    const double a_south = a[1] * a[5];
    const double a_north = a[3] * a[5];
    const double b_south = b[1] * b[5];
    const double b_north = b[3] * b[5];
    // Boxes that merely touch along a parallel share no area and count as separate. The latitudes
    // are in radians by now, so the boxes may use different units.
    if (b_north <= a_south || b_south >= a_north)
        return 0;
    const double south = std::max(a_south, b_south);
    const double north = std::min(a_north, b_north);
    const bool inside_latitudes = a_south >= b_south && a_north <= b_north;

    const Interval a_range { longitude(a[0], a), longitude(a[2], a) };
    Interval a_parts[2];
    Interval b_parts[2];
    const int a_count = unwrap(a_range.west, a_range.east, a_parts);
    const int b_count = unwrap(longitude(b[0], b), longitude(b[2], b), b_parts);
    Interval found[4];
    int count = 0;
    // Two unwrapped copies of a range crossing 180° can share the same
    // stretch of longitudes: it is taken once.
    struct Stretch
    {
        double west;
        double width;
    } common[4];
    int common_count = 0;
    for (int i = 0; i < a_count; ++i) {
        for (int j = 0; j < b_count; ++j) {
            // When both ranges run from 170° to -170°, the pairs give [-190°, -170°] and [170°,
            // 190°]. Both normalize to a west of 170° with a width of 20°, so the second is
            // recognized as seen and skipped.
            const double west = std::max(a_parts[i].west, b_parts[j].west);
            const double east = std::min(a_parts[i].east, b_parts[j].east);
            if (east <= west || same(east, west))
                continue;
            const Stretch stretch { pe_normalize_angle(west), east - west };
            bool seen = false;
            for (int k = 0; k < common_count; ++k)
                seen = seen
                    || ((same(common[k].west, stretch.west) || same(std::fabs(common[k].west - stretch.west), PE_2PI))
                        && same(common[k].width, stretch.width));
            if (seen)
                continue;
            common[common_count++] = stretch;
            Interval reduced[2];
            const int parts = reduce({ west, east }, reduced);
            for (int k = 0; k < parts; ++k)
                merge(found, count, reduced[k]);
        }
    }
    if (count == 0)
        return 0;
    // The pieces buffer has room for two boxes of six doubles, so no more than two are kept.
    count = std::min(count, 2);
    double covered = 0.0;
    for (int i = 0; i < count; ++i) {
        covered += width(found[i]);
        if (pieces != nullptr) {
            double* piece = pieces + PE_EXTENT_SIZE * i;
            piece[0] = back(found[i].west, a, false);
            piece[1] = south / a[5];
            piece[2] = back(found[i].east, a, true);
            piece[3] = north / a[5];
            piece[4] = a[4];
            piece[5] = a[5];
        }
    }
    const double a_width = a_range.west == a_range.east ? PE_2PI : width(a_range);
    // a lies inside b when its latitudes do and the common pieces add up to the whole width of a.
    // The number of pieces does not matter here, so this test comes before the choice between 3
    // and 2.
    if (inside_latitudes && pe_near_equal(covered, a_width))
        return 4;
    return count == 1 ? 3 : 2;
}

bool pe_extent_intersect_one(const double* a, const double* b, double* out)
{
    if (a == nullptr || b == nullptr) {
        const double* other = a != nullptr ? a : b;
        if (other == nullptr)
            return false;
        // memmove rather than memcpy, because out may be the very box that is being copied.
        std::memmove(out, other, PE_EXTENT_SIZE * sizeof(double));
        return true;
    }
    double pieces[2 * PE_EXTENT_SIZE];
    const int code = pe_extent_intersect(a, b, pieces);
    if (code == 2) {
        // The two pieces become one box of -180° to 180°, expressed in a's unit. The prime
        // meridian is set to 0, since a full circle needs no offset. Indices 1 and 7 are the south
        // edges and 3 and 9 the north edges of the two pieces.
        const double box[PE_EXTENT_SIZE] = { -PE_PI / a[5], std::min(pieces[1], pieces[7]), PE_PI / a[5],
            std::max(pieces[3], pieces[9]), 0.0, a[5] };
        std::memcpy(out, box, sizeof box);
        return true;
    }
    if (code == 3 || code == 4) {
        std::memcpy(out, pieces, PE_EXTENT_SIZE * sizeof(double));
        return true;
    }
    return false;
}

bool pe_coordsys_extent(double* out, const pe_object* cs)
{
    if (out == nullptr)
        return false;
    const pe_metadata* metadata = nullptr;
    int kind = 0;
    if (pe_object_is(cs, PE_TYPE_GEOGCS)) {
        metadata = static_cast<const pe_geogcs*>(cs)->metadata;
        kind = PE_TYPE_GEOGCS;
    } else if (pe_object_is(cs, PE_TYPE_PROJCS)) {
        metadata = static_cast<const pe_projcs*>(cs)->metadata;
        kind = PE_TYPE_PROJCS;
    } else {
        return false;
    }
    // The object's own metadata comes first; the lookup by code happens only without it. The
    // fields are put in box order here: west, south, east, north, prime meridian, unit factor.
    if (metadata != nullptr) {
        const double box[PE_EXTENT_SIZE]
            = { metadata->llon, metadata->slat, metadata->rlon, metadata->nlat, metadata->primem, metadata->factor };
        std::memcpy(out, box, sizeof box);
        return true;
    }
    return metadata_extent(kind, cs->code, out);
}

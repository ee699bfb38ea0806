/*
 * Turns points into grid, angle and geohash texts and back. Writers fetch the geographic system,
 * bring the points into it and let a projection engine routine fill fixed-size buffers; readers go
 * the other way, from texts to geographic points to this system's own. In the engine's notations
 * one point or text that fails makes the whole call throw, so results line up with inputs by
 * index. The geohash methods project nothing; those that take or give coordinates scale between
 * the geographic system's angular unit and degrees.
 */
#include "geometry/math/math_constants.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Text_buffer_array.h"
#include "geometry/spatial_reference/angle_marks.h"
#include "geometry/spatial_reference/geohash.h"
#include "projection/notation/pe_angle_notation.h"
#include "projection/notation/pe_area_reference.h"
#include "projection/notation/pe_grid_notation.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_projcs.h"

#include <algorithm>
#include <type_traits>

// The notations of a spatial reference: the engine's grid and angle routines
// on runs of points of its geographic system, and geohashes computed here.
namespace Vexa_runtimecore::Geometry {

namespace {

// The order of the members is not checked here: x has to stay first, or longitude and latitude
// would change places in each engine call.
static_assert(sizeof(Point_2D) == 2 * sizeof(double) && std::is_standard_layout_v<Point_2D>,
    "the engine reads point runs as (longitude, latitude) pairs");

// Bytes for one text with its terminator; write_texts sets up one buffer of this size for each
// point.
constexpr std::size_t angle_buffer = 64;
// A GARS text has at most seven characters (three digits, two letters, quadrant, key), which
// leaves one byte for the terminator.
constexpr std::size_t gars_buffer = 8;
constexpr std::size_t georef_buffer = 24;
// A spaced text with 8 + 8 digits fills 24 characters before its terminator,
// and a USNG text may carry a datum suffix.
constexpr std::size_t grid_buffer = PE_MGRS_TEXT_SIZE;
// USNG runs through the same engine routines as the military grid, with the lettering fixed
// instead of chosen by the caller.
constexpr int usng_mode = PE_MGRS_USNG | PE_MGRS_NEW_LETTERING;

// The modes the engine takes as given; anything else is the older lettering
// with 180 degrees in zone 01.
int military_grid_mode(int mode)
{
    // A mode outside the list is replaced as a whole, not masked: PE_MGRS_180_IN_ZONE_01 alone
    // comes back with the old lettering added. The spaces flag is not in the list either, so
    // to_military_grid adds it after this call.
    switch (mode) {
    case 0:
    case PE_MGRS_NEW_LETTERING:
    case PE_MGRS_OLD_LETTERING:
    case PE_MGRS_NEW_LETTERING | PE_MGRS_180_IN_ZONE_01:
        return mode;
    default:
        return PE_MGRS_OLD_LETTERING | PE_MGRS_180_IN_ZONE_01;
    }
}

int utm_mode(bool north_south, bool spaces)
{
    return (north_south ? PE_UTM_HEMISPHERE : 0) | (spaces ? PE_UTM_SPACES : 0);
}

// Views n points as 2n doubles without copying, which rests on the layout assertion above. The
// pointer lasts only as long as the vector keeps its storage.
double* pairs(std::vector<Point_2D>& points)
{
    return reinterpret_cast<double*>(points.data());
}

const double* pairs(const std::vector<Point_2D>& points)
{
    return reinterpret_cast<const double*>(points.data());
}

// Runs an engine writer over all points at once. The routine takes the count, the coordinate pairs
// and one buffer for each point, and returns how many texts it wrote; its buffers have to hold the
// longest text it can produce.
template <typename Routine>
std::vector<std::string> write_texts(const std::vector<Point_2D>& points, std::size_t buffer, Routine routine)
{
    Text_buffer_array texts(points.size(), buffer);
    int written = routine(static_cast<int>(points.size()), pairs(points), texts.buffers());
    // A short count does not say which point failed, so no partial list is returned.
    if (written != static_cast<int>(points.size()))
        throw_notation_conversion();
    return texts.to_strings();
}

// The counterpart for engine readers: texts go in, and the routine fills a point vector sized
// beforehand to one slot for each text. The points come out in the geographic system, so callers
// pass them on to points_from_notation.
template <typename Routine>
std::vector<Point_2D> read_texts(const std::vector<std::string>& texts, Routine routine)
{
    Text_buffer_array buffers(texts);
    std::vector<Point_2D> points(texts.size());
    int read = routine(static_cast<int>(texts.size()), buffers.texts(), pairs(points));
    if (read != static_cast<int>(texts.size()))
        throw_notation_conversion();
    return points;
}

} // namespace

// Also serves as the check that this system can have notations at all: a local one throws. The
// public methods call it before they look for empty input, so a local system throws even for an
// empty list. The pointer belongs to the coordinate-system value and is not the caller's to free.
const pe_geogcs* Spatial_reference_impl::notation_geogcs() const
{
    if (get_coordinate_system_type() == local)
        throw_invalid_call();
    const pe_object* object = coord_sys_->get_pe_coordsys();
    // A projected system carries its geographic system inside; otherwise the object itself is
    // taken as the geographic one.
    if (pe_object_is(object, PE_TYPE_PROJCS))
        return static_cast<const pe_projcs*>(object)->geogcs;
    return static_cast<const pe_geogcs*>(object);
}

std::vector<Point_2D> Spatial_reference_impl::notation_points(const std::vector<Point_2D>& points) const
{
    std::vector<Point_2D> geographic(points.size());
    // Points that cannot be converted are dropped and the rest moved forward, so after a short
    // count index i no longer means input i. With 5 points in and 4 converted the call throws
    // instead of returning shifted texts.
    if (to_gcs_points(points, geographic) < static_cast<int>(points.size()))
        throw_invalid_argument("c_error_coordinates_out_of_range");
    return geographic;
}

std::vector<Point_2D> Spatial_reference_impl::points_from_notation(std::vector<Point_2D> points) const
{
    std::vector<Point_2D> own(points.size());
    // The same rule on the way back: a geographic point that this system cannot represent makes
    // the whole call throw.
    if (from_gcs_points(points, own) < static_cast<int>(points.size()))
        throw_invalid_argument("c_error_coordinates_out_of_range");
    return own;
}

std::vector<std::string> Spatial_reference_impl::to_military_grid(
    const std::vector<Point_2D>& points, int mode, int digits, bool round, bool spaces) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    // Checked after the empty return, so a negative count with no points gives an empty list, not
    // an exception.
    if (digits < 0)
        throw_invalid_argument("to_military_grid: numOfDigits");
    // 8 is the largest count grid_buffer is sized for; a request for 12 is written with 8.
    const int clamped = std::min(digits, 8);
    const int options = military_grid_mode(mode) | (spaces ? PE_MGRS_SPACES : 0);
    return write_texts(notation_points(points), grid_buffer, [&](int count, const double* xy, char** texts) {
        return pe_lonlat_to_mgrs(gcs, count, xy, clamped, round ? 1 : 0, options, texts);
    });
}

std::vector<Point_2D> Spatial_reference_impl::from_military_grid(const std::vector<std::string>& texts, int mode) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (texts.empty())
        return {};
    // Spacing is an option for writing, so the reader gets the lettering mode alone.
    const int options = military_grid_mode(mode);
    return points_from_notation(read_texts(texts, [&](int count, const char* const* strings, double* xy) {
        return pe_mgrs_to_lonlat(gcs, count, strings, options, xy);
    }));
}

std::vector<std::string> Spatial_reference_impl::to_usng(
    const std::vector<Point_2D>& points, int digits, bool round, bool spaces) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    // The writer reads the count as given, so it is held to what a buffer
    // can take, as for the military grid.
    const int clamped = std::clamp(digits, 0, 8);
    const int options = usng_mode | (spaces ? PE_MGRS_SPACES : 0);
    return write_texts(notation_points(points), grid_buffer, [&](int count, const double* xy, char** texts) {
        return pe_lonlat_to_mgrs(gcs, count, xy, clamped, round ? 1 : 0, options, texts);
    });
}

std::vector<Point_2D> Spatial_reference_impl::from_usng(const std::vector<std::string>& texts) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (texts.empty())
        return {};
    return points_from_notation(read_texts(texts, [&](int count, const char* const* strings, double* xy) {
        return pe_mgrs_to_lonlat(gcs, count, strings, usng_mode, xy);
    }));
}

std::vector<std::string> Spatial_reference_impl::to_utm(
    const std::vector<Point_2D>& points, bool north_south, bool spaces) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    const int options = utm_mode(north_south, spaces);
    return write_texts(notation_points(points), grid_buffer,
        [&](int count, const double* xy, char** texts) { return pe_lonlat_to_utm(gcs, count, xy, options, texts); });
}

std::vector<Point_2D> Spatial_reference_impl::from_utm(const std::vector<std::string>& texts, bool north_south) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (texts.empty())
        return {};
    // The north_south choice has to match the one the texts were written with; the spaces flag is
    // left off, as it concerns writing.
    const int options = utm_mode(north_south, false);
    return points_from_notation(read_texts(texts, [&](int count, const char* const* strings, double* xy) {
        return pe_utm_to_lonlat(gcs, count, strings, options, xy);
    }));
}

std::vector<std::string> Spatial_reference_impl::to_georef(
    const std::vector<Point_2D>& points, int precision, bool round) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    return write_texts(notation_points(points), georef_buffer, [&](int count, const double* xy, char** texts) {
        return pe_lonlat_to_georef(gcs, count, xy, precision, round ? 1 : 0, texts);
    });
}

std::vector<Point_2D> Spatial_reference_impl::from_georef(const std::vector<std::string>& texts) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (texts.empty())
        return {};
    return points_from_notation(read_texts(texts, [&](int count, const char* const* strings, double* xy) {
        return pe_georef_to_lonlat(gcs, count, strings, xy);
    }));
}

std::vector<std::string> Spatial_reference_impl::to_gars(const std::vector<Point_2D>& points) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    return write_texts(notation_points(points), gars_buffer,
        [&](int count, const double* xy, char** texts) { return pe_lonlat_to_gars(gcs, count, xy, texts); });
}

std::vector<Point_2D> Spatial_reference_impl::from_gars(const std::vector<std::string>& texts, bool centre) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (texts.empty())
        return {};
    return points_from_notation(read_texts(texts, [&](int count, const char* const* strings, double* xy) {
        return pe_gars_to_lonlat(gcs, count, strings, centre ? 1 : 0, xy);
    }));
}

std::vector<std::string> Spatial_reference_impl::to_degree_minute_second(
    const std::vector<Point_2D>& points, int decimals) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    return write_texts(notation_points(points), angle_buffer,
        [&](int count, const double* xy, char** texts) { return pe_lonlat_to_dms(gcs, count, xy, decimals, texts); });
}

std::vector<Point_2D> Spatial_reference_impl::from_degree_minute_second(const std::vector<std::string>& texts) const
{
    // Typographic marks are first turned into ASCII ones; the engine's angle reader behind
    // from_degree_decimal_minute then does the rest, including the check for a local system.
    return from_degree_decimal_minute(ascii_angle_marks(texts));
}

std::vector<std::string> Spatial_reference_impl::to_degree_decimal_minute(
    const std::vector<Point_2D>& points, int decimals) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    return write_texts(notation_points(points), angle_buffer,
        [&](int count, const double* xy, char** texts) { return pe_lonlat_to_ddm(gcs, count, xy, decimals, texts); });
}

std::vector<Point_2D> Spatial_reference_impl::from_degree_decimal_minute(const std::vector<std::string>& texts) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (texts.empty())
        return {};
    // One engine reader serves degrees-minutes-seconds, degrees with decimal minutes and decimal
    // degrees, so a change here reaches all three.
    return points_from_notation(read_texts(texts, [&](int count, const char* const* strings, double* xy) {
        return pe_angle_text_to_lonlat(gcs, count, strings, xy);
    }));
}

std::vector<std::string> Spatial_reference_impl::to_decimal_degree(
    const std::vector<Point_2D>& points, int decimals) const
{
    const pe_geogcs* gcs = notation_geogcs();
    if (points.empty())
        return {};
    return write_texts(notation_points(points), angle_buffer,
        [&](int count, const double* xy, char** texts) { return pe_lonlat_to_dd(gcs, count, xy, decimals, texts); });
}

std::vector<Point_2D> Spatial_reference_impl::from_decimal_degree(const std::vector<std::string>& texts) const
{
    return from_degree_decimal_minute(texts);
}

double Spatial_reference_impl::degrees_per_unit() const
{
    const pe_geogcs* gcs = notation_geogcs();
    const pe_unit* unit = gcs != nullptr ? gcs->angunit : nullptr;
    // Degrees give exactly 1, not a product that may be off by rounding; geohash_to_envelope
    // compares with 1 to return its cell unscaled.
    if (!pe_object_is(unit, PE_TYPE_ANGUNIT) || unit->code == 9102)
        return 1;
    // The unit's factor is radians per unit. For gradians it is pi / 200, which gives 180 / 200 =
    // 0.9 degrees.
    return unit->factor / pi * 180;
}

Envelope_2D Spatial_reference_impl::geohash_to_envelope(const std::string& geohash) const
{
    double factor = degrees_per_unit();
    // The decoded cell is in degrees, while the result is due in the geographic system's unit.
    Envelope_2D cell = Vexa_runtimecore::Geometry::geohash_decode(geohash);
    if (factor == 1)
        return cell;
    double k = 1 / factor;
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(k > 0))
        return Envelope_2D();
    // With gradians k is 1 / 0.9, so an edge at 45 degrees comes out as 50.
    return Envelope_2D(cell.xmin * k, cell.ymin * k, cell.xmax * k, cell.ymax * k);
}

// The point is read in the geographic system's unit even when this system is projected; nothing is
// projected here. With gradians x = 50 becomes 50 * 0.9 = 45 degrees before encoding.
std::string Spatial_reference_impl::point_to_geohash(const Point_2D& point, int length) const
{
    double factor = degrees_per_unit();
    return geohash_encode({ point.x * factor, point.y * factor }, length);
}

std::string Spatial_reference_impl::envelope_to_geohash(const Envelope_2D& envelope) const
{
    double factor = degrees_per_unit();
    Envelope_2D inside = envelope;
    // Clipped before scaling, because the envelope and the valid extent are both in the geographic
    // system's unit here. An envelope wholly outside gives an empty string, not an exception.
    inside.intersect(get_gcs()->get_valid_extent());
    if (inside.is_empty())
        return {};
    return geohash_common_prefix(
        Envelope_2D(inside.xmin * factor, inside.ymin * factor, inside.xmax * factor, inside.ymax * factor));
}

std::vector<std::string> Spatial_reference_impl::calculate_covering_geohashes(
    const Envelope_2D& envelope, int reserved) const
{
    double factor = degrees_per_unit();
    if (reserved != 0)
        throw_invalid_argument("reserved != 0");
    Envelope_2D world = get_gcs()->get_valid_extent();
    Envelope_2D inside = envelope;
    // An empty envelope skips the clipping and ends in the same exception as one outside the
    // world; envelope_to_geohash returns an empty string for the latter.
    if (!inside.is_empty())
        inside.intersect(world);
    if (inside.is_empty())
        throw_invalid_argument("calculate_covering_geohashes: envelope out of bounds");
    // An envelope that spans the world in either direction is covered by the geohash of no
    // characters, the prefix of all others. In a world from -180 to 180, an envelope from -200 to
    // 200 is clipped to a width of 360 and returns that single entry, whatever its height.
    if (inside.get_width() >= world.get_width() || inside.get_height() >= world.get_height())
        return { std::string() };
    return geohash_cover(
        Envelope_2D(inside.xmin * factor, inside.ymin * factor, inside.xmax * factor, inside.ymax * factor));
}

std::vector<std::string> Spatial_reference_impl::geohash_neighbors(const std::string& geohash) const
{
    // Called for its exception on a local system alone; the result is not needed, as neighbours
    // are found from the text without a unit.
    notation_geogcs();
    // The qualification matters: the bare name would find this member first and call itself
    // without end.
    return Vexa_runtimecore::Geometry::geohash_neighbors(geohash);
}

std::string Spatial_reference_impl::geohash_neighbor(const std::string& geohash, int dx, int dy) const
{
    // The same check and the same need for the qualified name as in geohash_neighbors.
    notation_geogcs();
    return Vexa_runtimecore::Geometry::geohash_neighbor(geohash, dx, dy);
}

} // namespace Vexa_runtimecore::Geometry

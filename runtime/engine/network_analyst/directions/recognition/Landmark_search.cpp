/*
 * Finds table rows whose points lie close to given route positions, in two stages. start() runs a
 * coarse envelope query around all candidates and leaves an open cursor; next() pulls rows from it
 * and hands each to match_point(), which measures real distances and picks the nearest candidate.
 * The cursor is the shared state: while it is empty, next() returns false. A new start() replaces
 * the candidates and the cursor, so one object can serve several searches in turn.
 */
#include "network_analyst/directions/recognition/Landmark_search.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/ellipse_and_sector/geodetic_two_point_distance.h"
#include "geometry/geodetic/ellipse_and_sector/move_points_geodetic.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace {

namespace Gdb = Geodatabase;
namespace Geo = Geometry;

constexpr int geodesic = 0;

// The names were checked against the table; a name that is no plain
// identifier still goes quoted.
std::string column(const std::string& name)
{
    // The unsigned char types keep bytes above 127 within the range the character tests accept. A
    // name like LEVEL_1 passes as it is, while 1LEVEL and an empty name are quoted.
    const bool plain = !name.empty()
        && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; })
        && !std::isdigit(static_cast<unsigned char>(name.front()));
    return plain ? name : Gdb::quote_identifier(name);
}

Geo::Point_2D moved(const Landmark_source& source, Geo::Point_2D corner, double distance, double azimuth)
{
    // The call moves the point in place; corner is a by-value copy, so the caller's point is
    // unchanged.
    Geo::move_points_geodetic(source.spatial_reference, &corner, 1, distance, azimuth, geodesic);
    return corner;
}

double geodetic_distance(const Landmark_source& source, const Geo::Point_2D& a, const Geo::Point_2D& b, double* azimuth)
{
    double back = 0.0;
    double forward = 0.0;
    const double d = Geo::geodetic_two_point_distance(source.spatial_reference, a, b, geodesic, &forward, &back);
    // The forward azimuth arrives in radians and leaves in degrees, the unit the match stores.
    if (azimuth)
        *azimuth = forward * 180.0 / M_PI;
    return d;
}

// The point of segment a-b nearest p, in plane coordinates.
Geo::Point_2D closest_on_segment(const Geo::Point_2D& a, const Geo::Point_2D& b, const Geo::Point_2D& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // For a = (0, 0), b = (10, 0) and p = (4, 3), t is 40 / 100 and the result (4, 0); for p =
    // (14, 3), t is clamped from 1.4 to 1 and the result is b. A segment of no length would divide
    // by zero, so t is 0 and the result is a.
    const double t = length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return { a.x + t * dx, a.y + t * dy };
}

} // namespace

std::string Landmark_search::field_list(const Landmark_source& source)
{
    std::string fields = column(source.shape_field) + "," + column(source.id_field) + "," + column(source.name_field);
    // A source without a level field selects three columns only, so next() must not read the level
    // then.
    if (!source.level_field.empty())
        fields += "," + column(source.level_field);
    return fields;
}

void Landmark_search::start(
    const Landmark_source& source, std::vector<Landmark_candidate> candidates, bool level_filter)
{
    // Only the address is kept, and next() reads through it: the source has to outlive the search.
    source_ = &source;
    level_filter_ = level_filter;
    candidates_ = std::move(candidates);
    // Dropped before the early return below, so that next() finds no rows rather than those of the
    // previous search.
    cursor_.reset();

    Geo::Envelope_2D area;
    for (const Landmark_candidate& candidate : candidates_) {
        Geo::Envelope_2D envelope;
        // Each candidate must have a geometry, as it is used here without a test.
        candidate.geometry->query_envelope_2D(envelope);
        area.merge(envelope);
    }
    // The corners move along the diagonal, so a threshold of 100 moves them 150, or about 106
    // along each axis (150 / sqrt 2). A factor below sqrt 2 would make the margin narrower than
    // the threshold and lose landmarks straight beside the area.
    const double grow = 1.5 * source.distance_threshold;
    // The lower corner goes south-west and the upper one north-east, which widens the box on all
    // four sides.
    Geo::Point_2D low = moved(source, { area.xmin, area.ymin }, grow, 5.0 * M_PI / 4.0);
    Geo::Point_2D high = moved(source, { area.xmax, area.ymax }, grow, M_PI / 4.0);
    if (low.x > high.x)
        std::swap(low.x, high.x);
    if (low.y > high.y)
        std::swap(low.y, high.y);
    // Not ordered even so: a value that is no number, an empty area.
    if (!(low.x <= high.x && low.y <= high.y))
        return;

    Gdb::Query_filter filter;
    filter.set_subfields(field_list(source));
    // The box only narrows the rows down; one in its corner may still be too far away, which
    // match_point() settles.
    filter.set_spatial_filter(Gdb::Spatial_relation::envelope_intersects,
        std::make_shared<Geo::Envelope>(low.x, low.y, high.x, high.y), source.spatial_reference);
    cursor_ = source.table->search(filter);
}

bool Landmark_search::next(Landmark_match& match)
{
    if (!cursor_)
        return false;
    while (cursor_->next_row()) {
        // Rows with a null or empty shape are skipped, but a shape of another type is an error.
        const std::shared_ptr<Geo::Geometry> shape = cursor_->bound_value(source_->shape_field).get_geometry();
        if (!shape || shape->is_empty())
            continue;
        const auto* point = dynamic_cast<const Geo::Point*>(shape.get());
        if (!point)
            throw Common::Invalid_argument_exception("Landmark shapes are points.");
        const Geo::Point_2D landmark = point->get_xy();
        std::int32_t level = -1;
        // With the filter on but no level field, the landmark's level is -1 and only candidates of
        // level -1 can match.
        if (level_filter_ && !source_->level_field.empty()) {
            const auto& value = cursor_->bound_value(source_->level_field);
            level = value.is_null() ? -1 : value.get_int32();
        }
        // match_point() leaves match untouched when it fails, and the id and name are read for
        // matching rows only.
        if (!match_point(landmark, level, match))
            continue;
        match.landmark_id = cursor_->bound_value(source_->id_field).get_int64();
        match.landmark_point = landmark;
        match.landmark_name = cursor_->bound_value(source_->name_field).get_string();
        return true;
    }
    // Releases the cursor at the end of the rows, so further calls return false until the next
    // start().
    cursor_.reset();
    return false;
}

bool Landmark_search::match_point(const Geo::Point_2D& landmark, std::int32_t level, Landmark_match& match) const
{
    const double threshold = source_->distance_threshold;
    double best = std::numeric_limits<double>::max();
    const Landmark_candidate* matched = nullptr;
    for (const Landmark_candidate& candidate : candidates_) {
        if (level_filter_ && candidate.level != level)
            continue;
        if (const auto* point = dynamic_cast<const Geo::Point*>(candidate.geometry.get())) {
            double azimuth = 0.0;
            const double d = geodetic_distance(*source_, landmark, point->get_xy(), &azimuth);
            // The threshold itself still matches. Of equally near candidates or segments the first
            // stays, since a later one must be strictly nearer.
            if (d <= threshold && d < best) {
                best = d;
                matched = &candidate;
                match.closest_point = point->get_xy();
                match.segment_index = 0;
                match.distance = d;
                match.azimuth = azimuth;
            }
            continue;
        }
        const auto* line = dynamic_cast<const Geo::Multi_vertex_geometry*>(candidate.geometry.get());
        // Anything but a point needs at least one segment, or the loop below would pass over it
        // without a word.
        if (!line || line->get_point_count() < 2)
            Geo::throw_invalid_argument("A landmark candidate is a point or a polyline of two vertices or more.");
        for (int i = 0; i + 1 < line->get_point_count(); ++i) {
            // The nearest point is found in plane coordinates, but its distance is measured
            // geodetically, so it can be compared with the threshold and with point candidates.
            const Geo::Point_2D closest = closest_on_segment(line->get_xy(i), line->get_xy(i + 1), landmark);
            const double d = geodetic_distance(*source_, landmark, closest, nullptr);
            if (d <= threshold && d < best) {
                best = d;
                matched = &candidate;
                match.closest_point = closest;
                match.segment_index = i;
                match.distance = d;
                match.azimuth = std::numeric_limits<double>::max();
            }
        }
    }
    if (!matched)
        return false;
    // Copied once after the loop rather than at each improvement; matched points into candidates_,
    // which does not change meanwhile.
    match.candidate = *matched;
    return true;
}

} // namespace Vexa_runtimecore::Network_analyst

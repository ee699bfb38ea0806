/*
 * Finds how far along a polyline a nearest coordinate lies and which compass directions the line
 * takes around it. position_along_polyline first sums segment lengths for the position, then, when
 * azimuths are wanted, walks outwards from the nearest segment, with add_azimuths storing both
 * directions per segment. angle_difference and any_azimuth_within compare such azimuths with a
 * bearing.
 */
#include "network_analyst/locations/position_along_polyline.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr double pi = 3.14159265358979323846;

double distance(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

void add_azimuths(Polyline_position& result, const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    const double along = compass_azimuth(a, b);
    result.along_azimuths.push_back(along);
    const double against = along + 180;
    result.against_azimuths.push_back(against >= 360 ? against - 360 : against);
}

} // namespace

double compass_azimuth(const Geometry::Point_2D& a, const Geometry::Point_2D& b)
{
    // atan2 counts counterclockwise from east, so subtracting from 90 gives clockwise from north:
    // due west is 180, becomes -90 and then 270.
    double azimuth = 90 - std::atan2(b.y - a.y, b.x - a.x) * 180 / pi;
    if (azimuth < 0)
        azimuth += 360;
    // A tiny negative angle can round to exactly 360 after the addition; folding it to 0 keeps the
    // result below 360.
    return azimuth >= 360 ? azimuth - 360 : azimuth;
}

double angle_difference(double a, double b)
{
    // 350 and 10 differ by 340, which folds to 20, so directions on either side of north compare
    // as close.
    const double difference = std::fmod(std::fabs(a - b), 360.0);
    return difference > 180 ? 360 - difference : difference;
}

bool any_azimuth_within(const std::vector<double>& azimuths, double bearing, double tolerance)
{
    return std::any_of(azimuths.begin(), azimuths.end(),
        [&](double azimuth) { return angle_difference(azimuth, bearing) <= tolerance; });
}

Polyline_position position_along_polyline(const Geometry::Multi_path& feature, const Geometry::Point_2D& point,
    const Geometry::Point_2D& nearest, int segment, bool azimuths, double near_distance)
{
    Polyline_position result;
    double total = 0;
    double before = 0;
    for (int p = 0; p < feature.get_path_count(); ++p)
        for (int i = feature.get_path_start(p); i + 1 < feature.get_path_end(p); ++i) {
            const double length = distance(feature.get_xy(i), feature.get_xy(i + 1));
            // Segment numbers are start vertex indices counted across the paths, and the jump from
            // one path to the next adds no length.
            if (i < segment)
                before += length;
            else if (i == segment)
                before += distance(feature.get_xy(i), nearest);
            total += length;
        }
    result.position = total > 0 ? std::min(before / total, 1.0) : 0.0;
    if (!azimuths || segment < 0 || segment + 1 >= feature.get_point_count())
        return result;

    int path = 0;
    while (path + 1 < feature.get_path_count() && feature.get_path_end(path) <= segment)
        ++path;
    const int first = feature.get_path_start(path);
    const int last = feature.get_path_end(path) - 2;
    const auto near = [&](int vertex) { return distance(feature.get_xy(vertex), point) <= near_distance; };
    add_azimuths(result, feature.get_xy(segment), feature.get_xy(segment + 1));
    if (!near(segment) || !near(segment + 1))
        return result;
    for (int i = segment + 1; i <= last; ++i) {
        add_azimuths(result, feature.get_xy(i), feature.get_xy(i + 1));
        if (!near(i + 1))
            break;
    }
    // Going backwards, the far end of segment i is vertex i itself, hence the test on i instead of
    // i + 1.
    for (int i = segment - 1; i >= first; --i) {
        add_azimuths(result, feature.get_xy(i), feature.get_xy(i + 1));
        if (!near(i))
            break;
    }
    return result;
}

} // namespace Vexa_runtimecore::Network_analyst

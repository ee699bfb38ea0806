/*
 * Redraws each path as a wave by walking it and setting vertices to its left and right. The
 * constructor reads the effect and prepares the pattern; process_path then resets the shared
 * walker_, starts the wave on the path's first vertex, lets one of the three wave methods add
 * vertices, and closes with the end of the last segment reached. The wave methods advance walker_,
 * so they need that reset and cannot be run twice for one path. Paths that cannot be walked are
 * copied unchanged.
 */
#include "cim_rasterizer/operators/Operator_wave_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"

#include <cmath>
#include <random>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double two_pi = 6.283185307179586;
// Inclusive at both ends, so a random value divided by it lies from 0 to 1, with both ends
// possible.
constexpr int random_range = 32767;

// The phases of the irregular wave are not meant to repeat between
// drawings; one generator per thread keeps drawing threads apart.
int random_value()
{
    thread_local std::mt19937 generator { std::random_device {}() };
    return std::uniform_int_distribution<int>(0, random_range)(generator);
}

// A distance from the symbol, made positive; anything not finite reads as
// 0, which leaves paths unchanged.
double magnitude(double value)
{
    return std::isfinite(value) ? std::abs(value) : 0;
}

// A polygon must stay a polygon, so that its rings are still treated as areas.
std::shared_ptr<Geometry::Multi_path> new_of_kind(const Geometry::Multi_path& geometry)
{
    if (geometry.get_type() == Geometry::Geometry_type::Polygon)
        return std::make_shared<Geometry::Polygon>();
    return std::make_shared<Geometry::Polyline>();
}

// Appends `point` moved by `offset` along the left normal of (dx, dy).
void append(Geometry::Multi_path& wave, const Geometry::Point_2D& point, double dx, double dy, double offset)
{
    // The normal is (-dy, dx), so the direction (1, 0) with offset 3 moves a point up by 3. The
    // offset is a true distance only if (dx, dy) has length 1; a negative one goes to the right.
    wave.line_to(point.x - offset * dy, point.y + offset * dx);
}

} // namespace

Operator_wave_cursor::Operator_wave_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), true, true)
    , amplitude_(magnitude(effect.get_double(amplitude_property) * scale))
    , period_(magnitude(effect.get_double(period_property) * scale))
    , waveform_(effect.get_int(waveform_property))
    , seed_(effect.get_int(seed_property))
{
    // Both must be above 0: without a height there is no wave, and process_path divides by the
    // period. The pattern spans two periods because a full cycle of the regular waveforms does.
    if (amplitude_ > 0 && period_ > 0)
        has_pattern_ = pattern_.load({ period_, period_ }, false, false);
}

std::shared_ptr<Geometry::Geometry> Operator_wave_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    auto wave = new_of_kind(*geometry);
    const double length
        = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl()).calculate_path_length_2D(path_index);
    // The order matters: has_pattern_ rules out a zero period before the division, and the walker
    // is reset only for paths short enough. The factor 16 is the number of steps per period in
    // sine_wave.
    const bool walkable = has_pattern_ && length / period_ * 16 <= max_vertices_per_path
        && walker_.reset(path_index, pattern_, true, geometry);
    if (!walkable) {
        wave->add_path(*geometry, path_index, true);
        return wave;
    }
    // Every wave starts where the walker stands, on the path's first vertex.
    const Geometry::Point_2D start = geometry->get_xy(geometry->get_path_start(path_index));
    wave->start_path(start.x, start.y);
    // Every value other than square and triangle goes to sine_wave, which tells only random apart.
    if (waveform_ == square)
        square_wave(*wave);
    else if (waveform_ == triangle)
        triangle_wave(*wave);
    else
        sine_wave(*wave, length);
    // The wave methods stop when the next step would pass the end, so the remainder is bridged by
    // a straight line to the end of the segment where the walker stands.
    if (const Geometry::Segment* segment = walker_.position().segment) {
        const Geometry::Point_2D end = segment->get_end_xy();
        wave->line_to(end.x, end.y);
    }
    return wave;
}

void Operator_wave_cursor::sine_wave(Geometry::Multi_path& wave, double length)
{
    // The nearest whole number, at least 1: a length of 97 with period 10 gives 10, and a length
    // of 3 gives 1.
    const double periods = std::max(1.0, std::floor(length / period_ + 0.5));
    const double k = two_pi * periods;
    // A sixteenth of the period.
    const double step = period_ * 0.0625;
    // Lets u run from 0 to just under 1 along the path. With 10 periods there are about 160 steps
    // of 1/161 each.
    const double increment = 1 / (16 * periods + 1);
    // Drawn for every path whatever the waveform.
    const double phase1 = random_value() * two_pi / random_range;
    const double phase2 = random_value() * two_pi / random_range;
    const double phase3 = random_value() * two_pi / random_range;
    // From 0.75 down to 0.25, so these two sines run slower than the one with factor 1 and the sum
    // has no plain period.
    const double factor1 = 0.75 - (static_cast<double>(random_value()) / random_range) * 0.5;
    const double factor2 = 0.75 - (static_cast<double>(random_value()) / random_range) * 0.5;
    const double half = amplitude_ / 2;

    double u = 0;
    Geometry::Point_2D point;
    double dx = 0;
    double dy = 0;
    while (walker_.point_and_direction(step, point, dx, dy, Path_walker::fail_past_end)) {
        // The value before the increment is used, so the first vertex of a plain sine has offset
        // 0.
        const double b = u;
        u += increment;
        double offset = 0;
        if (waveform_ == random) {
            // The height itself swings by 30 percent: with an amplitude of 10, m runs from 3.5 to
            // 6.5. The two sines below sum to at most 2, so the offset stays within m.
            const double m = half * (1 + 0.3 * std::sin(factor1 * k * b + phase1));
            offset = 0.5 * m * (std::sin(factor2 * k * b + phase3) + std::sin(k * b + phase2));
        } else
            offset = half * std::sin(k * 0.5 * b);
        append(wave, point, dx, dy, offset);
    }
}

void Operator_wave_cursor::square_wave(Geometry::Multi_path& wave)
{
    const double half = amplitude_ / 2;
    Geometry::Point_2D p0, p1, p2;
    int cycles = 0;
    double dx0, dy0, dx1, dy1, dx2, dy2;
    // Each cycle starts where the last one left the walker and advances it by two periods. If a
    // step fails, nothing of that cycle is added, so no half cycle appears.
    while (walker_.current_point_and_direction(p0, dx0, dy0)
        && walker_.point_and_direction(period_, p1, dx1, dy1, Path_walker::fail_past_end)
        && walker_.point_and_direction(period_, p2, dx2, dy2, Path_walker::fail_past_end)) {
        // The first cycle needs no point on the path, since process_path has already started the
        // wave there.
        if (cycles++ > 0)
            append(wave, p0, dx0, dy0, 0);
        append(wave, p0, dx0, dy0, half);
        append(wave, p1, dx1, dy1, half);
        // The same place with the opposite sign makes the upright flank. Along the x axis from 0,
        // with period 5 and amplitude 4, a cycle gives (0, 2), (5, 2), (5, -2), (10, -2).
        append(wave, p1, dx1, dy1, -half);
        append(wave, p2, dx2, dy2, -half);
    }
}

void Operator_wave_cursor::triangle_wave(Geometry::Multi_path& wave)
{
    const double half = amplitude_ / 2;
    Geometry::Point_2D p0, p1, p2, rest;
    int cycles = 0;
    double dx0, dy0, dx1, dy1, dx2, dy2, dx3, dy3;
    // The steps of a half, a whole and a half period reach the peak, the trough and the end of the
    // cycle. With period 10 and amplitude 4 on the x axis, the vertices are (5, 2) and (15, -2),
    // and the cycle ends at 20.
    while (walker_.current_point_and_direction(p0, dx0, dy0)
        && walker_.point_and_direction(period_ / 2, p1, dx1, dy1, Path_walker::fail_past_end)
        && walker_.point_and_direction(period_, p2, dx2, dy2, Path_walker::fail_past_end)
        && walker_.point_and_direction(period_ / 2, rest, dx3, dy3, Path_walker::fail_past_end)) {
        // The end point of the previous cycle, read there into rest but not added, enters the wave
        // here as p0.
        if (cycles++ > 0)
            append(wave, p0, dx0, dy0, 0);
        append(wave, p1, dx1, dy1, half);
        append(wave, p2, dx2, dy2, -half);
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer

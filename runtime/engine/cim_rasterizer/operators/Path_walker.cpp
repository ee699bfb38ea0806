/*
 * Moves a committed position along a path's segments and reports points, directions or cut pieces
 * on the way. Until reset() has succeeded there is no segment, and walks fail. start_run()
 * measures a run ahead and fixes its fit scale; advance() then walks it into a separate
 * Walk_position, which step(), point_and_direction() and extract_piece() commit. The iterator and
 * segments_left_ move during the walk itself, so a successful advance has to be committed before
 * the next one.
 */
#include "cim_rasterizer/operators/Path_walker.h"

#include "cim_rasterizer/operators/path_helpers.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// A fit that would shrink the pattern below this is not applied.
constexpr double smallest_fit_scale = 0.01;

} // namespace

Path_walker::Path_walker()
    : piece_(std::make_shared<Geometry::Polyline>())
{
    // Two placeholder vertices give the piece its one path; append_vertex() overwrites them later.
    piece_->start_path(0, 0);
    piece_->line_to(1, 1);
}

Path_walker::~Path_walker() = default;

bool Path_walker::is_control_point(int vertex) const
{
    return has_ids_ && geometry_->get_attribute_as_int(Geometry::Semantics::id, vertex, 0) == 1;
}

bool Path_walker::reset(
    int path_index, const Pattern_template& pattern, bool fit, std::shared_ptr<Geometry::Multi_path> geometry)
{
    pattern_ = pattern;
    fit_ = fit;
    // The iterator refers to the geometry it walks: a new one only for a new
    // geometry.
    if (geometry != geometry_ || !iterator_) {
        geometry_ = std::move(geometry);
        iterator_ = geometry_->query_segment_iterator();
    }
    has_ids_ = geometry_->has_attribute(Geometry::Semantics::id);
    // Cleared before the first return, so that after a failed reset advance() finds no segment.
    committed_ = Walk_position();
    segments_left_ = 0;
    fit_scale_ = 1;
    iterator_->reset_to_path(path_index);
    if (!iterator_->next_path() || !iterator_->has_next_segment())
        return false;
    return start_run();
}

// Solves run_length = scale * (m + n * total) for the nearest whole number n of repeats. With
// control points at both ends, gaps of 2, a total of 10 and a run of 47, m is 4, n is floor(4.3 +
// 0.5) = 4 and the scale 47 / 44, about 1.07.
double Path_walker::run_fit_scale(double run_length, bool starts_at_control_point, bool ends_at_control_point) const
{
    const double total = pattern_.total_length;
    const double m = (starts_at_control_point ? pattern_.control_point_gap : 0)
        + (ends_at_control_point ? pattern_.control_point_gap : 2 * pattern_.end_gap);
    double n = std::floor((run_length - m) / total + 0.5);
    // A run too short for a repeat holds the gaps alone, or one squeezed repeat when m is not
    // positive: with m 0, a total of 10 and a run of 4 the scale is 0.4.
    if (n < 1)
        n = m <= 0 ? 1 : 0;
    // An end gap that leaves no room (m + n total not above 0) gives no
    // meaningful fit: the run is walked unfitted.
    const double fitted = m + n * total;
    if (!(fitted > 0))
        return 1;
    const double scale = run_length / fitted;
    return scale >= smallest_fit_scale && std::isfinite(scale) ? scale : 1;
}

bool Path_walker::start_run()
{
    // Tested before anything is cleared: advance() still reads the finished run's last length
    // after this fails.
    if (!iterator_->has_next_segment())
        return false;
    const int first_vertex = iterator_->get_path_first_vertex() + iterator_->get_cursor();
    run_reaches_path_end_ = true;
    run_lengths_.clear();
    double run_length = 0;
    int end_vertex = first_vertex;
    // The fit scale depends on the whole run's length, hence this look-ahead to the next control
    // point or the path's end.
    while (const Geometry::Segment* segment = iterator_->next_segment()) {
        run_lengths_.push_back(segment->calculate_length_2D());
        run_length += run_lengths_.back();
        end_vertex = iterator_->get_end_point_index();
        if (is_control_point(end_vertex)) {
            run_reaches_path_end_ = !iterator_->has_next_segment();
            break;
        }
    }
    // Back to the run's first segment, which becomes the current one.
    iterator_->reset_to_vertex(first_vertex);
    committed_.segment = iterator_->next_segment();
    committed_.segment_length = run_lengths_.front();
    committed_.position = 0;
    committed_.at_path_end = false;
    committed_.at_run_end = false;
    segments_left_ = static_cast<int>(run_lengths_.size()) - 1;
    fit_scale_ = fit_ && pattern_.total_length > 0
        ? run_fit_scale(run_length, is_control_point(first_vertex), is_control_point(end_vertex))
        : 1;
    return true;
}

void Path_walker::append_vertex(int& vertex_counter, const Geometry::Point_2D& point)
{
    if (vertex_counter < piece_->get_point_count())
        piece_->set_xy(vertex_counter, point);
    else
        piece_->line_to(point.x, point.y);
    ++vertex_counter;
}

void Path_walker::append_start(int& vertex_counter, const Walk_position& position, double t0)
{
    if (vertex_counter == 0)
        append_vertex(vertex_counter, t0 == 0 ? position.segment->get_start_xy() : position.segment->get_coord_2D(t0));
}

void Path_walker::append_point_at(int& vertex_counter, const Walk_position& position)
{
    const double t = position.segment_length == 0 ? 0 : position.position / position.segment_length;
    // At t of exactly 1 the stored end point is taken, so the piece meets the vertex without
    // rounding error.
    append_vertex(vertex_counter, t == 1 ? position.segment->get_end_xy() : position.segment->get_coord_2D(t));
}

bool Path_walker::advance(Walk_position& position, int* vertex_counter, int end_mode, double distance)
{
    // A NaN distance would skip the loop below, its comparison being false, and end up in
    // position.
    if (committed_.at_path_end || committed_.segment == nullptr || std::isnan(distance))
        return false;
    position = committed_;
    double t0 = position.segment_length == 0 ? 0 : position.position / position.segment_length;
    // d stays in unfitted units because the next run can have another fit scale. At scale 0.5,
    // from position 8 on a segment of 10, a distance of 10 gives a target of 13; the 2 left on the
    // segment use up 4 of d, and the other 6 give a target of 3 on the next segment.
    double d = distance;
    double target = fit_scale_ * d + position.position;
    while (target > position.segment_length + tolerance) {
        if (vertex_counter != nullptr) {
            append_start(*vertex_counter, position, t0);
            append_vertex(*vertex_counter, position.segment->get_end_xy());
        }
        t0 = 0;
        d -= (position.segment_length - position.position) / fit_scale_;
        if (segments_left_ == 0) {
            if (!start_run()) {
                if (end_mode == fail_past_end)
                    return false;
                position.segment_length = run_lengths_.back();
                position.at_run_end = true;
                if (end_mode == stop_at_end) {
                    position.at_path_end = true;
                    position.position = position.segment_length;
                } else if (end_mode == overshoot_end) {
                    // at_path_end stays false here, so a further advance goes on from beyond the
                    // end: at scale 1, position 13 on a segment of 10 and a distance of 2 end at
                    // 15.
                    position.position = position.segment_length + d;
                }
                return true;
            }
            // start_run() has already committed the start of the new run, and the walk goes on
            // from there.
            position = committed_;
        } else {
            position.segment = iterator_->next_segment();
            --segments_left_;
            // segments_left_ counts those after the current one: of 3 segments, the second leaves
            // 1 and reads index 3 - 1 - 1 = 1.
            position.segment_length = run_lengths_[run_lengths_.size() - 1 - std::size_t(segments_left_)];
            position.position = 0;
        }
        target = fit_scale_ * d + position.position;
    }
    position.position = target;
    if (vertex_counter != nullptr) {
        append_start(*vertex_counter, position, t0);
        append_point_at(*vertex_counter, position);
    }
    // A vertex inside the run sets neither flag, even when reached exactly.
    if (segments_left_ == 0 && std::abs(position.position - position.segment_length) < tolerance) {
        position.at_path_end = run_reaches_path_end_;
        position.at_run_end = true;
    }
    return true;
}

bool Path_walker::step(double distance)
{
    Walk_position position;
    if (!advance(position, nullptr, fail_past_end, distance))
        return false;
    commit(position);
    return true;
}

bool Path_walker::point_at(double distance, Geometry::Point_2D& point)
{
    // The step stays committed even when a segment length of 0 makes this fail.
    if (!step(distance) || committed_.segment_length == 0)
        return false;
    point = committed_.segment->get_coord_2D(committed_.position / committed_.segment_length);
    return true;
}

bool Path_walker::point_and_angle(double distance, Geometry::Point_2D& point, double& angle)
{
    if (!point_at(distance, point))
        return false;
    angle = committed_.segment->is_curve() ? 0 : segment_chord_angle(*committed_.segment);
    return true;
}

bool Path_walker::point_and_direction(double distance, Geometry::Point_2D& point, double& dx, double& dy, int end_mode)
{
    Walk_position position;
    if (!advance(position, nullptr, end_mode, distance))
        return false;
    commit(position);
    return current_point_and_direction(point, dx, dy);
}

bool Path_walker::current_point_and_direction(Geometry::Point_2D& point, double& dx, double& dy) const
{
    if (committed_.segment == nullptr || committed_.segment_length == 0)
        return false;
    point = committed_.segment->get_coord_2D(committed_.position / committed_.segment_length);
    return committed_.direction(dx, dy);
}

std::shared_ptr<Geometry::Polyline> Path_walker::extract_piece(double length)
{
    if (length == 0)
        return nullptr;
    // Vertices are counted over the whole piece, so it must be down to its first path before they
    // are rewritten.
    while (piece_->get_path_count() > 1)
        piece_->remove_path(piece_->get_path_count() - 1);
    int counter = 0;
    Walk_position position;
    if (!advance(position, &counter, stop_at_end, length))
        return nullptr;
    commit(position);
    // A shorter piece leaves vertices of an earlier one behind: after 5 points, a piece of 3 drops
    // 2.
    for (int extra = piece_->get_point_count() - counter; extra > 0; --extra)
        piece_->remove_point(0, -1);
    return piece_;
}

} // namespace Vexa_runtimecore::Cim_rasterizer

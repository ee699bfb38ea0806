/*
 * Cuts each path into dashes by walking it with a repeating pattern of alternate dash and gap
 * steps, one dash per call. process_path begins a path with first_dash and, while repeat_path is
 * set, goes on with extract. The pattern's index, the walker's position and a held-back first dash
 * persist between those calls, so dash and gap steps must be drawn from the pattern strictly in
 * turn.
 */
#include "cim_rasterizer/operators/Operator_dash_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// A path shorter than this part of the pattern is drawn whole.
constexpr double shortest_dashed_part = 0.1;

std::shared_ptr<Geometry::Polyline> copy_of_path(const Geometry::Multi_path& geometry, int path_index)
{
    auto copy = std::make_shared<Geometry::Polyline>();
    copy->add_path(geometry, path_index, true);
    return copy;
}

} // namespace

Operator_dash_cursor::Operator_dash_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), true, true)
    , line_ending_(effect.get_int(line_dash_ending_property))
    , offset_along_line_(effect.get_double(offset_along_line_property) * scale)
    , custom_ending_offset_(effect.get_double(custom_ending_offset_property) * scale)
{
    has_pattern_
        = pattern_.load(effect.get_vector(dash_template_property), true, true) && pattern_.scale(scale);
}

Operator_dash_cursor::~Operator_dash_cursor() = default;

std::shared_ptr<Geometry::Geometry> Operator_dash_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    if (repeat_path)
        return extract(pattern_.next_step());
    return first_dash(geometry, path_index);
}

// With length 100, a pattern total of 10, two steps and no control points the bound is (10 + 2 +
// 1) * 1 = 13 dashes. Each vertex with ID 1 counts as one more run.
double Operator_dash_cursor::dash_estimate(const Geometry::Multi_path& geometry, int path_index, double length) const
{
    int runs = 1;
    if (geometry.has_attribute(Geometry::Semantics::id))
        for (int v = geometry.get_path_start(path_index); v < geometry.get_path_end(path_index); ++v)
            if (geometry.get_attribute_as_int(Geometry::Semantics::id, v, 0) == 1)
                ++runs;
    // An odd template repeats with dashes and gaps exchanged: each of its
    // steps is a dash once per doubled total.
    const std::size_t count = pattern_.steps.size();
    const double dashes_per_total = double(count % 2 == 0 ? count / 2 : count);
    // A fit walks at most a pattern more than each run.
    return (length / pattern_.total_length + 2.0 * runs + 1) * dashes_per_total;
}

std::shared_ptr<Geometry::Geometry> Operator_dash_cursor::first_dash(
    const std::shared_ptr<Geometry::Multi_path>& shared_geometry, int path_index)
{
    const Geometry::Multi_path& geometry = *shared_geometry;
    saved_first_dash_.reset();
    dashes_ = 0;
    const bool polyline = geometry.get_type() == Geometry::Geometry_type::Polyline;
    bool fit = true;
    double end_gap = 0;
    switch (line_ending_) {
    case no_constraint:
        fit = !polyline;
        break;
    case full_pattern:
        // has_pattern_ is tested before a step is read, since front() and back() need a template
        // that is not empty.
        end_gap = polyline && has_pattern_ ? pattern_.steps.front() * 0.5 : 0;
        break;
    case full_gap:
        end_gap = polyline && has_pattern_ ? pattern_.steps.back() * 0.5 : 0;
        break;
    case custom:
        end_gap = polyline ? custom_ending_offset_ * 0.5 : 0;
        break;
    default:
        break;
    }
    pattern_.end_gap = end_gap;
    if (!walker_.reset(path_index, pattern_, fit, shared_geometry))
        return nullptr;
    const double length
        = static_cast<const Geometry::Multi_path_impl&>(*geometry.get_impl()).calculate_path_length_2D(path_index);
    // has_pattern_ comes first because the estimate divides by the pattern's total. repeat_path is
    // still false here, so the copy is the path's only piece.
    if (!has_pattern_ || length < shortest_dashed_part * pattern_.total_length
        || dash_estimate(geometry, path_index, length) > double(max_dashes_per_path))
        return copy_of_path(geometry, path_index);

    bool in_gap = false;
    double remaining = start_phase(in_gap);
    if (in_gap) {
        if (!walker_.step(remaining))
            return nullptr;
        remaining = pattern_.next_step();
    } else if (geometry.has_closed_flag(path_index)) {
        // The path starts inside a dash that may continue across its closing point. That part is
        // copied, because the walker reuses its piece, and then the gap is skipped so that the
        // second dash is handed out first.
        if (const auto first = walker_.extract_piece(remaining)) {
            saved_first_dash_ = std::make_shared<Geometry::Polyline>();
            first->copy_to(*saved_first_dash_);
        }
        walker_.step(pattern_.next_step());
        remaining = pattern_.next_step();
    }
    return extract(remaining);
}

// For steps 4 and 2 with half_gap, m is -1 and wraps to 5 in the total of 6; passing the dash of 4
// leaves 1 inside the gap, so 1 of the gap remains. half_pattern gives 2, the middle of the dash.
double Operator_dash_cursor::start_phase(bool& in_gap)
{
    const auto& steps = pattern_.steps;
    const double total = pattern_.total_length;
    double m = 0;
    switch (line_ending_) {
    case no_constraint:
    case custom:
        m = -offset_along_line_;
        break;
    case full_pattern:
        m = 0;
        break;
    case half_gap:
        m = steps.back() * -0.5;
        break;
    case full_gap:
        m = -steps.back();
        break;
    default:
        m = steps.front() * 0.5;
        break;
    }
    double v = total * (m / total - std::floor(m / total));
    // An offset beyond what the pattern's precision can place (or none at
    // all) starts the pattern at its beginning.
    if (!(v >= 0 && v < total))
        v = 0;
    std::size_t index = 0;
    in_gap = false;
    // Twice the count covers an odd pattern's doubled total.
    for (std::size_t visited = 0; v >= steps[index]; ++visited) {
        // Ends the walk if rounding keeps v from falling below a step. After two full rounds index
        // is 0 and in_gap false again, so only v needs resetting.
        if (visited == 2 * steps.size()) {
            v = 0;
            break;
        }
        v -= steps[index];
        index = (index + 1) % steps.size();
        in_gap = !in_gap;
    }
    pattern_.index = static_cast<int>(index);
    return steps[index] - v;
}

void Operator_dash_cursor::append_saved_first_dash(Geometry::Polyline& piece)
{
    if (!saved_first_dash_)
        return;
    piece.add_path(*saved_first_dash_, 0, true);
    saved_first_dash_.reset();
}

std::shared_ptr<Geometry::Geometry> Operator_dash_cursor::extract(double length)
{
    const auto piece = walker_.extract_piece(length);
    // No dash is left on the path; a held-back first dash still goes out, by itself.
    if (!piece) {
        repeat_path = false;
        return std::exchange(saved_first_dash_, nullptr);
    }
    if (++dashes_ >= max_dashes_per_path || walker_.position().at_path_end) {
        repeat_path = false;
    } else {
        // The gap is walked now rather than on the next call, to learn whether this dash is the
        // last: the held-back first dash can only be joined to the last piece. The next call then
        // draws a dash step from the pattern.
        const double gap = pattern_.next_step();
        repeat_path = walker_.step(gap) && !walker_.position().at_path_end;
    }
    if (!repeat_path)
        append_saved_first_dash(*piece);
    return piece;
}

} // namespace Vexa_runtimecore::Cim_rasterizer

#include "geometry/geodetic/area/area_by_refinement.h"

#include "geometry/geodetic/area/create_equal_area_reference.h"
#include "geometry/geodetic/area/unclipped_transformation.h"
#include "geometry/geodetic/area/vertex_images.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double refinement_agreement = 1e-8;
constexpr double earth_step = 25000.0;
constexpr double many_steps = 65000.0;

} // namespace

double calculate_area_by_refinement(
    const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context)
{
    return halve_until_settled(estimate_initial_step(*piece, context.spatial_reference, context.progress_tracker), 1,
        0.0, [&](double step) { return calculate_area_with_step(piece, context, step); });
}

namespace {

// The chord error of a densified outline falls with the square of the step,
// so once two changes in a row shrink by about four the last one is three
// times what is left: the limit is the last area plus a third of it. Where
// the changes do not shrink like that (segments split unevenly, their
// errors of opposite signs cancelling) the last area stands.
double extrapolated(double refined, double change, double previous_change)
{
    const double ratio = previous_change / change;
    return ratio >= 2.0 && ratio <= 8.0 ? refined + change / 3.0 : refined;
}

} // namespace

double halve_until_settled(const Initial_step& initial, int first_halving, double shortest_step,
    const std::function<double(double step)>& evaluate)
{
    double step = initial.step;
    double count = initial.count;
    double area = evaluate(step);
    double previous_change = std::nan("");
    for (int i = first_halving;; ++i) {
        step /= 2.0;
        if (shortest_step > step)
            return area;
        count *= 2.0;
        const double refined = evaluate(step);
        if (std::fabs(refined) <= 1.0)
            return refined;
        // One small change is no proof: a halving that splits only the
        // segments whose error is small, or splits them unevenly, barely moves
        // the sum. Two in a row, the earlier within four times the limit, are.
        const double change = refined - area;
        const double limit = std::fabs(refined) * refinement_agreement;
        if ((std::fabs(change) <= limit && std::fabs(previous_change) <= 4.0 * limit)
            || i >= (count < many_steps ? 8 : 4))
            return extrapolated(refined, change, previous_change);
        area = refined;
        previous_change = change;
    }
}

Initial_step estimate_initial_step(const Geometry& piece, const std::shared_ptr<Spatial_reference>& spatial_reference,
    Progress_tracker* progress_tracker)
{
    const double planar = piece.calculate_length_2D();
    const double on_earth
        = Operator_shape_preserving_length::local()->execute(piece, spatial_reference, progress_tracker);
    const double segments = static_cast<const Multi_path_impl*>(piece.get_impl())->get_segment_count();
    const double twice_mean = planar / segments * 2.0;
    const double earth_limit = planar / (on_earth / earth_step);
    Initial_step initial;
    initial.step = twice_mean <= earth_limit ? twice_mean : earth_limit;
    if (initial.step == 0.0)
        initial.step = 1.0;
    initial.count = planar / initial.step;
    return initial;
}

double calculate_area_with_step(
    const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context, double step)
{
    if (context.counts != nullptr)
        ++context.counts->refinement_evaluations;
    std::shared_ptr<Geometry> densified
        = Operator_densify_by_length::local()->execute(piece, step, context.progress_tracker);
    if (context.transformation != nullptr)
        densified = image_of_piece(densified, context.transformation, context.progress_tracker);
    Envelope_2D envelope;
    densified->query_envelope_2D(envelope);
    const auto equal_area = create_equal_area_reference(context.gcs, envelope, true);
    return image_of_piece(densified, unclipped_transformation(context.gcs, equal_area), context.progress_tracker)
        ->calculate_area_2D();
}

} // namespace Vexa_runtimecore::Geometry

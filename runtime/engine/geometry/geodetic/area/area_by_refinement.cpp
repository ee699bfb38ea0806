#include "geometry/geodetic/area/area_by_refinement.h"

#include "geometry/geodetic/area/create_equal_area_reference.h"
#include "geometry/geodetic/area/unclipped_transformation.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/projecting/project/Operator_project.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double relative_agreement = 1e-8;
constexpr double earth_step = 25000.0;
constexpr double many_steps = 65000.0;

} // namespace

double calculate_area_by_refinement(
    const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context)
{
    return halve_until_settled(estimate_initial_step(*piece, context.spatial_reference, context.progress_tracker), 1,
        0.0, [&](double step) { return calculate_area_with_step(piece, context, step); });
}

double halve_until_settled(const Initial_step& initial, int first_halving, double shortest_step,
    const std::function<double(double step)>& evaluate)
{
    double step = initial.step;
    double count = initial.count;
    double area = evaluate(step);
    for (int i = first_halving;; ++i) {
        step /= 2.0;
        if (shortest_step > step)
            return area;
        count *= 2.0;
        const double refined = evaluate(step);
        if (std::fabs(refined) <= 1.0 || std::fabs(refined - area) <= std::fabs(refined) * relative_agreement)
            return refined;
        area = refined;
        if (i >= (count < many_steps ? 8 : 4))
            return refined;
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
        densified = Operator_project::local()->execute(densified, context.transformation, context.progress_tracker);
    Envelope_2D envelope;
    densified->query_envelope_2D(envelope);
    const auto equal_area = create_equal_area_reference(context.gcs, envelope, true);
    return Operator_project::local()
        ->execute(densified, unclipped_transformation(context.gcs, equal_area), context.progress_tracker)
        ->calculate_area_2D();
}

} // namespace Vexa_runtimecore::Geometry

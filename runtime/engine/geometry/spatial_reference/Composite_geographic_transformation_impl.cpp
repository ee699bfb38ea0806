/*
 * Keeps an ordered list of datum shifts and runs coordinates through it. Equality, hashing and
 * inversion walk the same list, so the order of the steps counts in all three. transform_points
 * carries the unit the points are in from step to step and rescales only where the next system
 * uses another one.
 */
#include "geometry/spatial_reference/Composite_geographic_transformation_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Geographic_transformation_impl.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geogtran_points.h"

#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Geometry {

namespace {

// 2^-48: closer factors are taken as equal, so that rounding alone never
// rescales the points.
constexpr double rescale_threshold = 3.552713678800501e-15;

// Anything that is not a geographic system with an angular unit counts as being in radians, factor
// 1.
double radians_per_unit(const pe_geogcs* geogcs)
{
    if (!pe_object_is(geogcs, PE_TYPE_GEOGCS) || !pe_object_is(geogcs->angunit, PE_TYPE_ANGUNIT))
        return 1;
    return geogcs->angunit->factor;
}

// A value v stands for v * from radians, so v * from / to is the same angle in the new unit: 180
// with factors 0.0174533 and 1 becomes about 3.14159. count is in pairs, hence 2 * count values.
void rescale(double* points, int count, double from, double to)
{
    if (std::fabs(from / to - 1) <= rescale_threshold)
        return;
    double k = from / to;
    for (int i = 0; i < 2 * count; ++i)
        points[i] *= k;
}

} // namespace

std::shared_ptr<Composite_geographic_transformation> Composite_geographic_transformation::create()
{
    return std::make_shared<Composite_geographic_transformation_impl>();
}

Composite_geographic_transformation_impl::Composite_geographic_transformation_impl()
{
    steps_.reserve(3);
}

void Composite_geographic_transformation_impl::check_index(int index) const
{
    if (index < 0 || index >= get_size())
        throw_out_of_range();
}

std::shared_ptr<Geographic_transformation> Composite_geographic_transformation_impl::get_at(int index) const
{
    check_index(index);
    return steps_[static_cast<std::size_t>(index)];
}

void Composite_geographic_transformation_impl::set_at(int index, std::shared_ptr<Geographic_transformation> step)
{
    check_index(index);
    steps_[static_cast<std::size_t>(index)] = std::move(step);
}

void Composite_geographic_transformation_impl::add(std::shared_ptr<Geographic_transformation> step)
{
    check_modifiable();
    steps_.push_back(std::move(step));
}

void Composite_geographic_transformation_impl::check_modifiable() const
{
    if (read_only_)
        throw_invalid_call();
}

void Composite_geographic_transformation_impl::remove_at(int index)
{
    // A read-only chain is reported before a bad index.
    check_modifiable();
    check_index(index);
    steps_.erase(steps_.begin() + index);
}

std::shared_ptr<Composite_geographic_transformation> Composite_geographic_transformation_impl::get_inverse() const
{
    auto inverse = std::make_shared<Composite_geographic_transformation_impl>();
    // Undoing A then B means undoing B first, so the list is walked backwards and each step
    // inverted.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        inverse->steps_.push_back((*it)->get_inverse());
    return inverse;
}

bool Composite_geographic_transformation_impl::equals(const Composite_geographic_transformation& other) const
{
    if (other.get_size() != get_size())
        return false;
    for (int i = 0; i < get_size(); ++i) {
        if (!steps_[static_cast<std::size_t>(i)]->equals(*other.get_at(i)))
            return false;
    }
    return true;
}

int Composite_geographic_transformation_impl::get_hash() const
{
    // Unsigned arithmetic lets the sum wrap without undefined behaviour. Step hashes 2 and 5 give
    // 2 * 37 + 5 = 79, in the other order 187; an empty chain gives 0.
    std::uint32_t h = 0;
    for (const auto& step : steps_)
        h = h * 37u + static_cast<std::uint32_t>(step->get_hash());
    return static_cast<int>(h);
}

void Composite_geographic_transformation_impl::transform_points(
    double from_factor, double* points, int count, double to_factor) const
{
    double current = from_factor;
    for (const auto& step : steps_) {
        auto& impl = static_cast<const Geographic_transformation_impl&>(*step);
        pe_geogtran* geogtran = impl.get_pe_geogtran();
        // A step without an engine object moves nothing, and current stays as it was for the next
        // one.
        if (geogtran == nullptr)
            continue;
        // An inverse step runs from geogcs2 to geogcs1, so the system whose unit the points must
        // be in swaps too.
        const pe_geogcs* source = impl.is_inverse() ? geogtran->geogcs2 : geogtran->geogcs1;
        const pe_geogcs* target = impl.is_inverse() ? geogtran->geogcs1 : geogtran->geogcs2;
        rescale(points, count, current, radians_per_unit(source));
        pe_geogtran_transform_points(
            geogtran, count, points, 0, impl.is_inverse() ? PE_TRANSFORM_2_TO_1 : PE_TRANSFORM_1_TO_2);
        // The points are now in the target's unit, from which the next rescale starts, be it for
        // another step or for to_factor.
        current = radians_per_unit(target);
    }
    rescale(points, count, current, to_factor);
}

} // namespace Vexa_runtimecore::Geometry

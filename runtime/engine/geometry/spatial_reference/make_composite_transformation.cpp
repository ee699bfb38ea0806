/*
 * Builds a chain of geographic transformations from factory codes, in the order given. Without a
 * first code the second is not looked at.
 */
#include "geometry/spatial_reference/make_composite_transformation.h"

#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation.h"

#include <exception>
#include <new>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Composite_geographic_transformation> make_composite_transformation(
    int first_code, bool first_reversed, int second_code, bool second_reversed, bool reverse_all)
{
    auto chain = Composite_geographic_transformation::create();
    if (first_code <= 0)
        return chain;
    // The bad_alloc handler must stand first, since the type derives from std::exception: running
    // out of memory goes on to the caller, and other failures give null.
    try {
        chain->add(Geographic_transformation::create(first_code, first_reversed));
        if (second_code > 0)
            chain->add(Geographic_transformation::create(second_code, second_reversed));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return nullptr;
    }
    return reverse_all ? chain->get_inverse() : chain;
}

} // namespace Vexa_runtimecore::Geometry

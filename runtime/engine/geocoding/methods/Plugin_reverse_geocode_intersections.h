#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Variant.h"

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// "ReverseGeocodeIntersections", accumulating over the streets near a
// location: start_accumulation(location, search distance), evaluate(street)
// for each street, finish_accumulation writes the nearest point within the
// distance where two streets of different names end, as a candidate holding
// both streets. The first of equally near intersections stays. One object
// serves one request at a time.
class Plugin_reverse_geocode_intersections final : public Plugin_method
{
public:
    // "FeatureNameFields": one field name or a list of them, each a field of
    // the field map (Invalid_locator_properties_exception otherwise).
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
    bool is_accumulating() override { return true; }
    void start_accumulation(Value_buffer& arguments) override;
    void finish_accumulation(Property_set* context, Variant& result) override;

private:
    // A street end kept so far: a candidate at the end vertex whose only
    // sub-candidate is its street, with the street's names and its distance.
    struct Stored_end
    {
        std::shared_ptr<Candidate> end;
        std::vector<Variant> names;
        double x;
        double y;
        double distance;
    };
    using Point_key = std::pair<std::uint64_t, std::uint64_t>;

    double distance_to(const Geometry::Point_2D& end) const;
    bool may_be_considered(const Geometry::Point_2D& end) const;
    void consider_end(const std::shared_ptr<Candidate>& street, const std::vector<Variant>& names, double x, double y);
    void remove_ends_beyond_best();
    void clear_request();

    std::vector<std::shared_ptr<Candidate>> best_pair;
    std::vector<Stored_end> end_points;
    // Where each stored end lies, to find the one at exactly the same point.
    std::map<Point_key, std::size_t> end_point_at;
    double location_x = std::numeric_limits<double>::max();
    double location_y = std::numeric_limits<double>::max();
    bool is_geographic = true;
    double best_distance = std::numeric_limits<double>::max();
    double search_distance = 0;
    double x_scale = 1.0;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
    std::vector<std::int32_t> name_field_indices;
};

// Equality of two name values: same kind and value, doubles exactly, texts
// with case, shared objects by identity, lists element by element.
bool values_equal(const Variant& a, const Variant& b);

} // namespace Vexa_runtimecore::Geocoding

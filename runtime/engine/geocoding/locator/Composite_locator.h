#pragma once

#include "geocoding/locator/Geocoder.h"
#include "geocoding/locator/Locator_property_map.h"
#include "geocoding/locator/Locator_settings.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Memory_manager;

// A locator that asks its child locators in turn: it maps its own input
// fields onto each child's, tags every candidate with the child's name in
// "Loc_name" and may sort the joined candidates by score. The children share
// one memory budget, which takes no lock, so the composite serves one request
// at a time under its own recursive mutex.
class Composite_locator : public Geocoder
{
public:
    struct Child_locator
    {
        std::string name;
        std::vector<std::string> input_fields;
        std::shared_ptr<Geocoder> geocoder;
    };

    // Invalid_locator_properties_exception for address field lists of
    // different lengths (before any child opens) and for a child that fails
    // to open, unless "CL.SkipBadLocators" leaves such children out.
    // `open_composites` holds the weakly canonical paths of this composite
    // and of those around it.
    Composite_locator(const std::string& path, const Locator_property_map& map, const Locator_settings& settings,
        std::shared_ptr<Memory_manager> memory_manager, const std::vector<std::string>& open_composites);

    const std::vector<Field>& address_fields() const override { return address_fields_; }
    const std::vector<Field>& candidate_fields() const override { return candidate_fields_; }
    const std::vector<Field>& intersection_candidate_fields() const override { return intersection_fields_; }
    const Field* single_line_address_field() const override { return single_line_field_.get(); }
    const std::string& description() const override { return description_; }
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const override { return spatial_reference_; }

    // A child without intersections (4005) is passed over; other failures
    // end the request.
    void geocode(const Address_values& address, bool use_match_score, bool best_only,
        const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Geometry>& search_extent,
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
        std::vector<Locator_candidate>& results) override;
    // The answer of the first child that finds one.
    void reverse_geocode(const Geometry::Point& location, double distance, bool intersection,
        const std::vector<std::string>& out_fields,
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
        std::vector<Locator_candidate>& results) override;

    // The values a child gets for a request: one line under the child's
    // single-line field when the request is one value under the composite's
    // single-line field (or its alias), else the child's address fields fed
    // by its inputs. False when the child cannot take the request: it has no
    // single-line field, or a required field of it would be empty.
    static bool child_input(const Child_locator& child, const Field* single_line_field, const Address_values& address,
        Address_values& input);

    const std::vector<Child_locator>& children() const { return children_; }
    const std::shared_ptr<Memory_manager>& memory_manager() const { return memory_manager_; }

private:
    void read_address_fields(const Locator_property_map& map);
    void load_child_locators(const std::string& path, const Locator_property_map& map, const Locator_settings& settings,
        const std::vector<std::string>& open_composites);
    Child_locator open_child(const std::string& name, const std::string& base, const Locator_property_map& map,
        const Locator_settings& settings, const std::vector<std::string>& open_composites);

    std::recursive_mutex lock_;
    std::shared_ptr<Memory_manager> memory_manager_;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference_;
    std::shared_ptr<Field> single_line_field_;
    std::vector<Field> address_fields_;
    std::string description_;
    std::vector<Child_locator> children_;
    std::vector<Field> candidate_fields_;
    std::vector<Field> intersection_fields_;
    bool sort_candidates_ = false;
};

} // namespace Vexa_runtimecore::Geocoding

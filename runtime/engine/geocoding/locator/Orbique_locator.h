#pragma once

#include "geocoding/locator/Geocoder.h"
#include "geocoding/locator/Locator_settings.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Data_manager_impl;
class Memory_manager;
class Orbique_configuration;
class Parser;
class Property_set;
class Reverse_geocoder;

// A single locator: the configuration (".locb") and the reference data
// (".lox") beside its property file, an address parser over both, and the
// locator's thresholds and offsets. One request at a time, under its
// recursive mutex.
class Orbique_locator : public Geocoder
{
public:
    // File_not_found_exception without the configuration file;
    // Unsupported_spatial_reference_exception when the configuration has no
    // spatial reference; failures of the configuration and data pass through.
    // An empty memory manager gives the locator one of its own with the
    // settings' limit.
    Orbique_locator(const std::string& path, const std::shared_ptr<Property_set>& properties,
        const Locator_settings& settings, std::shared_ptr<Memory_manager> memory_manager);
    ~Orbique_locator() override;

    const std::vector<Field>& address_fields() const override { return address_fields_; }
    const std::vector<Field>& candidate_fields() const override { return candidate_fields_; }
    const std::vector<Field>& intersection_candidate_fields() const override { return intersection_fields_; }
    const Field* single_line_address_field() const override { return single_line_field_.get(); }
    const std::string& description() const override { return description_; }
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const override;

    // Required_field_missing_exception for empty values. With exact
    // pre-search, a search as typed goes first and the full search follows
    // unless it found a perfect match.
    void geocode(const Address_values& address, bool use_match_score, bool best_only,
        const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Geometry>& search_extent,
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
        std::vector<Locator_candidate>& results) override;
    // Intersections_not_supported_exception when the locator has none;
    // Invalid_locator_properties_exception without a definition of the kind.
    // Every answer scores 100.
    void reverse_geocode(const Geometry::Point& location, double distance, bool intersection,
        const std::vector<std::string>& out_fields,
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
        std::vector<Locator_candidate>& results) override;

    double side_offset() const { return side_offset_; }
    double minimum_match_score() const { return minimum_match_score_; }
    double minimum_candidate_score() const { return minimum_candidate_score_; }
    bool exact_presearch() const { return exact_presearch_; }
    const std::shared_ptr<Memory_manager>& memory_manager() const { return memory_manager_; }
    // Parser searches made by the last geocode request: 1, or 2 when an
    // exact pre-search was followed by the full search.
    int last_search_count() const { return last_search_count_; }

private:
    std::shared_ptr<Orbique_configuration> load_configuration() const;
    Reverse_geocoder& reverse_geocoder();
    void open_data(const std::string& path, const Locator_settings& settings);
    void build_fields();
    void read_properties();

    mutable std::recursive_mutex lock_;
    std::shared_ptr<Memory_manager> memory_manager_;
    std::string configuration_path_;
    std::shared_ptr<Property_set> properties_;
    std::shared_ptr<Orbique_configuration> configuration_;
    std::shared_ptr<Data_manager_impl> data_;
    std::shared_ptr<Parser> parser_;
    std::unique_ptr<Reverse_geocoder> reverse_geocoder_;
    std::string description_;
    std::vector<Field> candidate_fields_;
    std::vector<Field> intersection_fields_;
    std::vector<Field> address_fields_;
    std::shared_ptr<Field> single_line_field_;
    bool supports_intersections_ = false;
    double side_offset_ = 0;
    double minimum_match_score_ = 90;
    double minimum_candidate_score_ = 10;
    bool exact_presearch_ = false;
    int last_search_count_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding

/*
 * Opens a locator from its configuration and optional reference data, then answers address
 * searches and reverse searches with them. The constructor loads the configuration, opens the
 * data, creates the parser and only then derives field lists and thresholds, as later steps read
 * what earlier ones left. A request moves its geometry into the locator's spatial reference, lets
 * the parser or the reverse geocoder find matches, and turns each kept match into a
 * Locator_candidate through fill_candidate. Requests share the parser, the schema and its record
 * host, so lock_ is held from start to end.
 */
#include "geocoding/locator/Orbique_locator.h"

#include "common/text/utf_text.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Distance_unit.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/common/Output_projection.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/common/unit_facts.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/data/Data_manager_impl.h"
#include "geocoding/data/Data_manager_parameters.h"
#include "geocoding/locator/candidate_fields.h"
#include "geocoding/methods/distance_unit_names.h"
#include "geocoding/parser/Parser.h"
#include "geocoding/parser/Reverse_geocoder.h"
#include "geometry/model/Point.h"

#include <filesystem>

namespace Vexa_runtimecore::Geocoding {

namespace {

// Meters along a great circle as radians of the locator's angle unit.
constexpr double radians_per_meter = 180.0 / 20015077.0 * 0.017453292519943295;

std::string with_extension(const std::string& path, const char* extension)
{
    // Only the last extension is swapped: "a/b.loc" with ".lox" becomes "a/b.lox". u8path and
    // u8string keep the path in UTF-8 whatever the platform's narrow encoding is.
    return std::filesystem::u8path(path).replace_extension(extension).u8string();
}

// A distance in meters in the units of the spatial reference.
double in_reference_units(double meters, const Geometry::Spatial_reference* spatial_reference)
{
    const Unit_facts facts = get_unit_facts(spatial_reference);
    // For a geographic reference the meters become radians first: 111195 m is about 0.0174533, and
    // a unit_factor of 0.0174533 turns that into 1 unit. Other references only divide the meters
    // by their factor.
    return (facts.geographic ? meters * radians_per_meter : meters) / facts.unit_factor;
}

Field input_field(const Input_field_definition& definition)
{
    Field field;
    field.required = definition.required;
    field.name = definition.name;
    field.alias = definition.label;
    field.type = definition.type;
    return field;
}

} // namespace

Orbique_locator::Orbique_locator(const std::string& path, const std::shared_ptr<Property_set>& properties,
    const Locator_settings& settings, std::shared_ptr<Memory_manager> memory_manager)
    : memory_manager_(std::move(memory_manager))
    , configuration_path_(with_extension(path, ".locb"))
    , properties_(properties)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // The memory limit of the settings applies only to a manager made here; one passed in keeps
    // the limit its owner gave it.
    if (!memory_manager_) {
        memory_manager_ = Memory_manager_impl::create();
        memory_manager_->set_limit(settings.memory_limit);
    }
    configuration_ = load_configuration();
    // A schema without reference fields needs no data file, so data_ stays null and the parser and
    // reverse geocoder are handed that null.
    if (!configuration_->mapping_schema().reference_fields.empty())
        open_data(path, settings);
    parser_ = std::make_shared<Parser>(configuration_, data_);
    // This has to come before read_properties, which converts the side offset into the units of
    // this reference.
    if (!parser_->spatial_reference())
        throw Unsupported_spatial_reference_exception();
    build_fields();
    read_properties();
}

// Defined here because the header only forward-declares Reverse_geocoder, and the unique_ptr needs
// the complete type to delete it.
Orbique_locator::~Orbique_locator() = default;

std::shared_ptr<Orbique_configuration> Orbique_locator::load_configuration() const
{
    const auto file = Plain_file::open(configuration_path_);
    return std::make_shared<Orbique_configuration>(*file, properties_.get());
}

// The reverse geocoder is made when it is first asked.
Reverse_geocoder& Orbique_locator::reverse_geocoder()
{
    // Takes no lock itself; reverse_geocode already holds lock_ when it calls, so two threads
    // cannot both create the geocoder.
    if (!reverse_geocoder_)
        reverse_geocoder_ = std::make_unique<Reverse_geocoder>(configuration_, data_);
    return *reverse_geocoder_;
}

void Orbique_locator::open_data(const std::string& path, const Locator_settings& settings)
{
    Data_manager_parameters parameters;
    parameters.memory_manager = memory_manager_;
    parameters.path = with_extension(path, ".lox");
    for (const auto& [name, index] : configuration_->field_index_by_name())
        parameters.field_indices.emplace(name, index);
    // The two flags have opposite senses: preloading dictionaries means not keeping them
    // compressed.
    parameters.compressed_dictionaries = !settings.preload_dictionaries;
    parameters.cache_relations = settings.cache_relations;
    parameters.exclude_redundant_relations = settings.exclude_redundant_relations;
    data_ = std::make_shared<Data_manager_impl>();
    data_->initialize(parameters);
    // Output fields of unknown type (0) that are backed by a data column take the column's type,
    // which can be asked for only after initialize. The schema is changed in place, so this must
    // run before build_fields copies the types.
    for (Output_field& field : configuration_->mapping_schema().output_fields)
        if (field.type == 0 && field.data_index != -1)
            field.type = data_->get_field_type(field.data_index);
}

void Orbique_locator::build_fields()
{
    if (configuration_->has_single_line_field())
        single_line_field_ = std::make_shared<Field>(input_field(configuration_->single_line_field()));
    for (const Input_field_definition& definition : configuration_->input_fields())
        address_fields_.push_back(input_field(definition));
    const auto& output_fields = configuration_->mapping_schema().output_fields;
    build_output_fields(candidate_fields_, {}, nullptr, output_fields);
    read_bool_property(*configuration_->properties(), "supportsIntersections", false, supports_intersections_);
    // An intersection lists its whole-candidate fields once, then the per-street fields for the
    // first street and again for the second, such as "Name1" and "Name2". The suffixes must agree
    // with the numbers fill_candidate appends to attribute names.
    if (supports_intersections_) {
        build_output_fields(intersection_fields_, {}, is_whole_candidate_field, output_fields);
        build_output_fields(intersection_fields_, "1", is_per_street_field, output_fields);
        build_output_fields(intersection_fields_, "2", is_per_street_field, output_fields);
    }
}

void Orbique_locator::read_properties()
{
    Property_set& properties = *configuration_->properties();
    read_double_property(properties, "MinimumMatchScore", 90, minimum_match_score_);
    read_double_property(properties, "MinimumCandidateScore", 10, minimum_candidate_score_);
    read_bool_property(properties, "ExactPresearch", false, exact_presearch_);
    Variant units_value;
    // Without the property the offset is in feet. A unit code of 0 leaves the number as it is,
    // already in units of the spatial reference. Otherwise it goes through meters: the default 20
    // feet are 6.096 m, which stays 6.096 in a projected reference whose factor is 1.
    const std::uint8_t units = properties.get_property("SideOffsetUnits", units_value)
        ? distance_unit_of(units_value)
        : static_cast<std::uint8_t>(Distance_unit::Feet);
    double offset = 20;
    read_double_property(properties, "SideOffset", 20, offset);
    side_offset_ = units == 0
        ? offset
        : in_reference_units(distance_to_meters(offset, units), parser_->spatial_reference().get());
    std::u16string description;
    read_string_property(properties, "Description", {}, description);
    Common::wide_to_utf8(description, description_);
}

std::shared_ptr<Geometry::Spatial_reference> Orbique_locator::spatial_reference() const
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return parser_ ? parser_->spatial_reference() : nullptr;
}

void Orbique_locator::geocode(const Address_values& address, bool use_match_score, bool best_only,
    const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Geometry>& search_extent,
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, std::vector<Locator_candidate>& results)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    results.clear();
    if (address.empty())
        throw Required_field_missing_exception();
    Output_projection projection;
    projection.set_spatial_references(spatial_reference, parser_->spatial_reference());
    std::shared_ptr<Geometry::Geometry> extent;
    // The caller's extent is in the requested reference while the parser searches in the locator's
    // own, hence the inverse direction; fill_candidate later projects shapes forward.
    if (search_extent)
        extent = projection.project(search_extent, Output_projection::Direction::inverse);
    Parser_input input;
    for (const auto& [name, value] : address)
        input.emplace(name, Common::utf8_to_wide(value));
    std::vector<std::shared_ptr<Candidate>> found;
    parser_->geocode(input, best_only, exact_presearch_, extent, found);
    last_search_count_ = 1;
    // Parser scores run as fractions, with 1 as a perfect match. If the exact search finds
    // nothing, or its first candidate scores 0.98, its results are dropped and the full search
    // starts afresh, so the two sets never mix.
    if (exact_presearch_ && (found.empty() || found.front()->get_score() < 1)) {
        found.clear();
        parser_->geocode(input, best_only, false, extent, found);
        last_search_count_ = 2;
    }
    const double threshold = use_match_score ? minimum_match_score_ : minimum_candidate_score_;
    auto& schema = configuration_->mapping_schema();
    for (const auto& match : found) {
        // The threshold is in percent, so the fraction is scaled first: 0.85 becomes 85, which
        // fails a minimum match score of 90 but passes a minimum candidate score of 10.
        if (match->get_score() * 100 < threshold)
            continue;
        Locator_candidate candidate;
        // With best_only the fields flagged match_output are produced, otherwise those flagged
        // candidate_output.
        fill_candidate(*match, schema.output_fields, out_fields, !best_only, projection, *schema.record, candidate);
        results.push_back(std::move(candidate));
    }
}

void Orbique_locator::reverse_geocode(const Geometry::Point& location, double distance, bool intersection,
    const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
    std::vector<Locator_candidate>& results)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    results.clear();
    if (intersection && !supports_intersections_)
        throw Intersections_not_supported_exception();
    // Written as a negation so that a NaN distance also ends here with empty results. The
    // intersection check above comes first, so an unsupported request throws even for an empty
    // point.
    if (location.is_empty() || !(distance > 0))
        return;
    const double radius = in_reference_units(distance, parser_->spatial_reference().get());
    Output_projection projection;
    projection.set_spatial_references(spatial_reference, parser_->spatial_reference());
    const auto point
        = projection.project(std::make_shared<Geometry::Point>(location), Output_projection::Direction::inverse);
    const std::string kind = intersection ? "Intersection" : "Address";
    // Checked before reverse_geocoder() so that a missing definition fails without creating the
    // geocoder, and so that the find below cannot return end().
    if (configuration_->mapping_schema().reverse_definitions.count(kind) == 0)
        throw Invalid_locator_properties_exception();
    Reverse_geocoder& geocoder = reverse_geocoder();
    auto& schema = configuration_->mapping_schema();
    const auto definition = schema.reverse_definitions.find(kind);
    std::vector<std::shared_ptr<Candidate>> found;
    // The first distance is widened by the side offset: with an offset of 6.096 and a radius of
    // 100 the call gets 106.096 and 100.
    geocoder.reverse_geocode(static_cast<const Geometry::Point&>(*point), kind, found, side_offset_ + radius, radius);
    for (const auto& match : found) {
        Locator_candidate candidate;
        fill_candidate(
            *match, definition->second.output_fields, out_fields, false, projection, *schema.record, candidate);
        // Must follow fill_candidate, which may have set the score from a "score" output field;
        // that field's text in the attributes is left alone.
        candidate.score = 100;
        results.push_back(std::move(candidate));
    }
}

} // namespace Vexa_runtimecore::Geocoding

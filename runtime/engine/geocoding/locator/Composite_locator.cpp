/*
 * Runs several child locators as one: the constructor reads the composite's properties, opens the
 * enabled children and merges their candidate fields, and requests are then offered to the
 * children in configured order. A forward request is translated into each child's own field names
 * by child_input, and the candidates of the children that can take it are pooled. A reverse
 * request stops at the first child that finds something. Returned candidates carry their child's
 * name in Loc_name, and one recursive lock keeps requests from different threads on the same
 * composite from overlapping.
 */
#include "geocoding/locator/Composite_locator.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/locator/open_locator.h"
#include "geocoding/locator/workspace_path.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <filesystem>

namespace Vexa_runtimecore::Geocoding {

namespace {

// Every value of the key, trimmed, in file order.
std::vector<std::string> list_values(const Locator_property_map& map, const std::string& key)
{
    std::vector<std::string> values;
    const auto [first, last] = map.equal_range(key);
    for (auto entry = first; entry != last; ++entry)
        values.emplace_back(trim_white_space(entry->second));
    return values;
}

// The default applies only when the key is absent; a key with a blank value gives an empty string.
std::string string_value(const Locator_property_map& map, const std::string& key, const std::string& default_value)
{
    const auto entry = map.find(key);
    return entry == map.end() ? default_value : std::string(trim_white_space(entry->second));
}

bool is_true_text(std::string_view text)
{
    return equal_ignoring_ascii_case(text, "true") || text == "1" || text == "-1";
}

// Text other than the accepted true forms reads as false even where the default is true, so an
// Enabled value of "yes" turns a child off.
bool bool_value(const Locator_property_map& map, const std::string& key, bool default_value)
{
    const auto entry = map.find(key);
    return entry == map.end() ? default_value : is_true_text(trim_white_space(entry->second));
}

Field text_field(std::string name, std::string alias, bool required, std::int32_t length = 0)
{
    Field field;
    field.required = required;
    field.name = std::move(name);
    field.alias = std::move(alias);
    field.type = Field_type::string;
    field.length = length;
    return field;
}

void merge_fields(std::vector<Field>& target, const std::vector<Field>& fields)
{
    for (const Field& field : fields) {
        // The first child to name a field supplies its definition: after "City", a later child's
        // "CITY" is dropped.
        const bool present = std::any_of(target.begin(), target.end(),
            [&](const Field& listed) { return equal_ignoring_ascii_case(listed.name, field.name); });
        if (!present)
            target.push_back(field);
    }
}

void tag_candidates(std::vector<Locator_candidate>& candidates, const std::string& name)
{
    for (Locator_candidate& candidate : candidates)
        candidate.attributes["Loc_name"] = name;
}

const std::string* value_of(const Address_values& address, const std::string& name)
{
    const auto entry = address.find(name);
    return entry == address.end() ? nullptr : &entry->second;
}

} // namespace

Composite_locator::Composite_locator(const std::string& path, const Locator_property_map& map,
    const Locator_settings& settings, std::shared_ptr<Memory_manager> memory_manager,
    const std::vector<std::string>& open_composites)
    : memory_manager_(std::move(memory_manager))
{
    read_address_fields(map);
    const std::string single_line = string_value(map, "SingleLineField", {});
    if (!single_line.empty())
        single_line_field_ = std::make_shared<Field>(
            text_field(single_line, string_value(map, "SingleLineFieldAlias", single_line), false));
    // The reference text may be spread over repeated keys; the trimmed pieces are joined in order
    // with nothing between them.
    std::string wkt;
    for (const std::string& line : list_values(map, "CL.SR.Descr"))
        wkt += line;
    if (!wkt.empty())
        spatial_reference_ = Geometry::Spatial_reference::create_from_wkt(wkt);
    load_child_locators(path, map, settings, open_composites);
    description_ = string_value(map, "Description", {});
    sort_candidates_ = bool_value(map, "SortCandidates", false);
    // Needs the children already open, since the merged lists come from them.
    for (const Child_locator& child : children_) {
        merge_fields(candidate_fields_, child.geocoder->candidate_fields());
        merge_fields(intersection_fields_, child.geocoder->intersection_candidate_fields());
    }
    candidate_fields_.push_back(text_field("Loc_name", "Loc_name", false, 14));
    intersection_fields_.push_back(text_field("Loc_name", "Loc_name", false, 14));
}

void Composite_locator::read_address_fields(const Locator_property_map& map)
{
    const auto names = list_values(map, "Fields");
    const auto aliases = list_values(map, "FieldAliases");
    const auto required = list_values(map, "FieldsRequired");
    const auto sizes = list_values(map, "FieldSizes");
    // The lists are parallel, entry i of each belonging to field i, so unequal lengths would pair
    // names with the wrong settings or read past an end.
    if (aliases.size() != names.size() || required.size() != names.size() || sizes.size() != names.size())
        throw Invalid_locator_properties_exception();
    for (std::size_t i = 0; i < names.size(); ++i)
        address_fields_.push_back(text_field(names[i], aliases[i], equal_ignoring_ascii_case(required[i], "true")));
}

void Composite_locator::load_child_locators(const std::string& path, const Locator_property_map& map,
    const Locator_settings& settings, const std::vector<std::string>& open_composites)
{
    // The limit is set only on a manager created here; one handed in keeps its own. Either way the
    // children share it.
    if (!memory_manager_) {
        memory_manager_ = Memory_manager_impl::create();
        memory_manager_->set_limit(settings.memory_limit);
    }
    const bool skip_bad = bool_value(map, "CL.SkipBadLocators", false);
    const std::string base = std::filesystem::u8path(path).parent_path().u8string();
    for (const std::string& name : list_values(map, "CL.Locator")) {
        // Checked before opening, so a disabled child with a missing file cannot fail the
        // composite.
        if (!bool_value(map, "CL." + name + ".Enabled", true))
            continue;
        try {
            children_.push_back(open_child(name, base, map, settings, open_composites));
        } catch (...) {
            // open_child returns a complete child or throws, so a skipped child leaves nothing in
            // the list. Without skipping, one failure of whatever kind rejects the whole
            // composite.
            if (skip_bad)
                continue;
            children_.clear();
            throw Invalid_locator_properties_exception();
        }
    }
}

Composite_locator::Child_locator Composite_locator::open_child(const std::string& name, const std::string& base,
    const Locator_property_map& map, const Locator_settings& settings, const std::vector<std::string>& open_composites)
{
    // For a child named "Streets" the keys read are CL.Streets.Name and CL.Streets.LocWks; the
    // extension is appended to the name, so the property holds it without ".loc".
    const std::string file_name = string_value(map, "CL." + name + ".Name", {});
    const std::string folder = extract_workspace_path(string_value(map, "CL." + name + ".LocWks", {}));
    std::string child_path;
    if (file_name.empty() || !resolve_child_path(base, folder, file_name + ".loc", child_path))
        throw Invalid_locator_properties_exception();
    Child_locator child;
    child.name = name;
    child.geocoder = open_locator(child_path, settings, memory_manager_, open_composites);
    child.input_fields = list_values(map, "CL." + name + ".Input");
    return child;
}

bool Composite_locator::child_input(
    const Child_locator& child, const Field* single_line_field, const Address_values& address, Address_values& input)
{
    input.clear();
    // A lone value counts as a single-line address only if it is keyed by that field's name or,
    // failing that, its alias. Otherwise it falls through and is mapped like an ordinary field.
    if (address.size() == 1 && single_line_field) {
        const std::string* value = value_of(address, single_line_field->name);
        if (!value)
            value = value_of(address, single_line_field->alias);
        if (value) {
            // A child without a single-line field cannot take this request, and the false return
            // makes geocode pass over it.
            const Field* field = child.geocoder->single_line_address_field();
            if (!field)
                return false;
            input.emplace(field->name, *value);
            return true;
        }
    }
    // Mapping goes by position: if the child's fields are Street and Zone and its Input entries
    // are Address and City, the request's Address value fills Street and its City value fills
    // Zone. A missing or blank entry leaves that field without a value.
    const auto& fields = child.geocoder->address_fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string source
            = i < child.input_fields.size() ? std::string(trim_white_space(child.input_fields[i])) : std::string();
        std::string value;
        if (!source.empty())
            if (const std::string* given = value_of(address, source))
                value = trim_white_space(*given);
        // The value is already trimmed, so one of only white space fails a required field.
        if (fields[i].required && value.empty())
            return false;
        // Optional fields are passed even when empty, so the child gets an entry for each of its
        // fields.
        input[fields[i].name] = std::move(value);
    }
    return true;
}

void Composite_locator::geocode(const Address_values& address, bool use_match_score, bool best_only,
    const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Geometry>& search_extent,
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, std::vector<Locator_candidate>& results)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    results.clear();
    // The caller's reference wins over the composite's own; if neither is set, the children
    // receive null.
    const auto output_reference = spatial_reference ? spatial_reference : spatial_reference_;
    Address_values input;
    std::vector<Locator_candidate> found;
    for (const Child_locator& child : children_) {
        if (!child_input(child, single_line_field_.get(), address, input))
            continue;
        try {
            child.geocoder->geocode(
                input, use_match_score, best_only, out_fields, search_extent, output_reference, found);
        } catch (const Intersections_not_supported_exception&) {
            // Leaves before the tagging and moving below, so whatever this child left in the
            // reused vector does not reach the results.
            continue;
        }
        // Overwrites an earlier Loc_name, so candidates from a nested composite show the name of
        // the direct child.
        tag_candidates(found, child.name);
        std::move(found.begin(), found.end(), std::back_inserter(results));
    }
    // Stability keeps child order among equal scores: 90 from A, then 95 and 90 from B, becomes
    // B's 95, A's 90, B's 90.
    if (sort_candidates_)
        std::stable_sort(results.begin(), results.end(),
            [](const Locator_candidate& a, const Locator_candidate& b) { return a.score > b.score; });
}

void Composite_locator::reverse_geocode(const Geometry::Point& location, double distance, bool intersection,
    const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
    std::vector<Locator_candidate>& results)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    results.clear();
    const auto output_reference = spatial_reference ? spatial_reference : spatial_reference_;
    for (const Child_locator& child : children_) {
        try {
            child.geocoder->reverse_geocode(location, distance, intersection, out_fields, output_reference, results);
        } catch (const Intersections_not_supported_exception&) {
            continue;
        }
        // Order is priority here: later children are asked only while the earlier ones have found
        // nothing.
        if (!results.empty()) {
            tag_candidates(results, child.name);
            return;
        }
    }
}

} // namespace Vexa_runtimecore::Geocoding

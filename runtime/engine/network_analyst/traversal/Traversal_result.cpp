/*
 * Gathers the source features a route passes or touches, reads their rows in batches, and answers
 * later questions about their fields, their geometry and the edges around a junction of the route.
 * Objects are added under one of two purposes, run_source_queries loads the pending ids table by
 * table, and lookups try the loaded rows before they query a single row. reset separates one route
 * from the next by emptying the elements, ids, rows and adjacency cache. Adjacencies are computed
 * on demand and kept for one element at a time.
 */
#include "network_analyst/traversal/Traversal_result.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// The first match in the table's field order wins when several fields share the type. Null means
// the table has no such field, which callers handle for geometry.
const Gdb::Field_definition* first_field_of_type(const Gdb::Table_definition& table, Gdb::Value_type type)
{
    for (const Gdb::Field_definition& field : table.fields())
        if (field.type() == type)
            return &field;
    return nullptr;
}

// Column names compare in any letter case, as SQLite compares them.
bool same_column_name(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The cast to unsigned char is needed because tolower is undefined for negative
    // characters.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The table's own field of that name, or null: names from the network
// definition or a caller reach a query only through the table.
const Gdb::Field_definition* field_named(const Gdb::Table_definition& table, const std::string& name)
{
    for (const Gdb::Field_definition& field : table.fields())
        if (same_column_name(field.name(), name))
            return &field;
    return nullptr;
}

std::string object_id_field_name(const Gdb::Table_definition& table)
{
    const Gdb::Field_definition* field = first_field_of_type(table, Gdb::Value_type::object_id);
    return field == nullptr ? std::string() : field->name();
}

// Being noreturn lets callers use a field or row right after their check, with no further branch.
[[noreturn]] void no_source_object_information()
{
    throw std::runtime_error("Unable to retrieve the requested source object information");
}

} // namespace

// Only a pointer to main_view is kept, so that view must outlive this object; plain_view_ is owned
// and opened on the same network. Both purposes get one slot per source, so a source index is
// valid for both or for neither.
Traversal_result::Traversal_result(Gdb::Transportation_network_view& main_view)
    : main_view_(&main_view)
    , plain_view_(std::make_unique<Gdb::Transportation_network_view>(main_view.shared_network(), 3))
{
    for (auto& sources : sources_)
        sources.resize(static_cast<std::size_t>(main_view.source_count()));
}

void Traversal_result::reset(const std::vector<std::string>& attribute_names)
{
    elements.clear();
    totals_.clear();
    attribute_names_.clear();
    adjacency_element_ = -1;
    adjacencies_.clear();
    adjacency_forward_.clear();
    // The slots are blanked and not removed, so the sizing done in the constructor stays valid.
    // geometry_fields_ is left alone, since it describes tables and not a route.
    for (auto& sources : sources_)
        for (Source_values& source : sources)
            source = {};
    // The position in the list becomes the attribute's index: Minutes, Length gives 0 and 1. A
    // name given twice ends up with its later index.
    for (std::size_t i = 0; i < attribute_names.size(); ++i)
        attribute_names_[attribute_names[i]] = static_cast<std::int32_t>(i);
}

std::int32_t Traversal_result::get_attribute_index(const std::string& name) const
{
    const auto found = attribute_names_.find(name);
    if (found == attribute_names_.end())
        throw std::runtime_error("Invalid cost attribute name.");
    return found->second;
}

void Traversal_result::add_traversed_source_object(const Gdb::Source_object& object)
{
    add_source_object(traversed, object);
}

void Traversal_result::add_adjacent_source_object(const Gdb::Source_object& object)
{
    add_source_object(adjacent, object);
}

void Traversal_result::add_source_object(Source_purpose purpose, const Gdb::Source_object& object)
{
    // An object with a negative source or id, or with a source beyond the network's, is dropped
    // without an error, so callers need not check first.
    if (object.source_index < 0 || object.object_id < 0
        || static_cast<std::size_t>(object.source_index) >= sources_[purpose].size())
        return;
    Source_values& source = sources_[purpose][static_cast<std::size_t>(object.source_index)];
    // insert tells whether the id is new, so an id met twice is queried once per purpose and
    // pending keeps the order of first meeting.
    if (source.seen.insert(object.object_id).second)
        source.pending.push_back(object.object_id);
}

std::vector<std::string> Traversal_result::source_query_clauses(Source_purpose purpose, std::int32_t source) const
{
    std::vector<std::string> clauses;
    if (source < 0 || static_cast<std::size_t>(source) >= sources_[purpose].size())
        return clauses;
    const std::vector<std::int64_t>& ids = sources_[purpose][static_cast<std::size_t>(source)].pending;
    if (ids.empty())
        return clauses;
    const std::string field = Gdb::quote_identifier(
        object_id_field_name(main_view_->shared_network()->get_table_for_source(source)->definition()));
    // The ids are split so that one clause holds at most ids_per_query of them. With groups of 2,
    // the ids 5, 9 and 12 would give IN (5, 9) and IN (12).
    for (std::size_t first = 0; first < ids.size(); first += ids_per_query) {
        std::string clause = field + " IN (";
        const std::size_t end = std::min(ids.size(), first + ids_per_query);
        for (std::size_t i = first; i < end; ++i) {
            if (i > first)
                clause += ", ";
            clause += std::to_string(ids[i]);
        }
        clauses.push_back(clause + ")");
    }
    return clauses;
}

std::vector<std::string> Traversal_result::query_fields(std::int32_t source, const Gdb::Table_definition& table) const
{
    std::vector<std::string> names { object_id_field_name(table) };
    if (const Gdb::Field_definition* geometry = first_field_of_type(table, Gdb::Value_type::geometry))
        names.push_back(geometry->name());
    const Gdb::Transportation_network_definition& definition = main_view_->network().definition();
    const std::string& source_name = definition.sources[static_cast<std::size_t>(source)].name;
    for (const Gdb::Source_directions& directions : definition.directions.source_directions) {
        if (directions.source_name != source_name)
            continue;
        std::vector<const std::string*> wanted { &directions.admin_area_field_name };
        for (const Gdb::Street_name_fields& street : directions.street_name_fields)
            for (const std::string* name :
                { &street.prefix_direction_field_name, &street.prefix_type_field_name, &street.street_name_field_name,
                    &street.suffix_direction_field_name, &street.suffix_type_field_name,
                    &street.highway_direction_field_name, &street.language_field_name, &street.full_name_field_name })
                wanted.push_back(name);
        // Names that are empty or have no column in the table are skipped, so the query asks only
        // for columns that exist. The table's own spelling is stored, so two names that differ
        // only in case count as one column.
        for (const std::string* name : wanted) {
            const Gdb::Field_definition* field = name->empty() ? nullptr : field_named(table, *name);
            if (field != nullptr && std::find(names.begin(), names.end(), field->name()) == names.end())
                names.push_back(field->name());
        }
        // Only the first directions entry for this source is used.
        break;
    }
    return names;
}

// Belongs after the source objects have been added: an id added later is not loaded until another
// run. The ids stay pending until reset, so another run without one reads the earlier rows again.
void Traversal_result::run_source_queries(const std::vector<double>& totals)
{
    totals_ = totals;
    for (const Source_purpose purpose : { traversed, adjacent })
        for (std::size_t s = 0; s < sources_[purpose].size(); ++s)
            if (!sources_[purpose][s].pending.empty())
                run_queries(purpose, static_cast<std::int32_t>(s));
}

void Traversal_result::run_queries(Source_purpose purpose, std::int32_t source)
{
    feature_lengths_.erase(source);
    const std::shared_ptr<Gdb::Table> table = main_view_->shared_network()->get_table_for_source(source);
    const Gdb::Table_definition& definition = table->definition();
    const Gdb::Field_definition* geometry = first_field_of_type(definition, Gdb::Value_type::geometry);
    // Recorded even when the table has no geometry field, so that source_geometry need not look at
    // the table again.
    geometry_fields_[source] = geometry == nullptr ? std::string() : geometry->name();
    const std::vector<std::string> fields = query_fields(source, definition);
    std::string subfields;
    for (const std::string& field : fields)
        subfields += (subfields.empty() ? "" : ",") + Gdb::quote_identifier(field);
    Source_values& values = sources_[purpose][static_cast<std::size_t>(source)];
    for (const std::string& clause : source_query_clauses(purpose, source)) {
        Gdb::Query_filter filter(subfields, clause, "");
        Gdb::Row_cursor cursor = table->search(filter);
        while (cursor->next_row()) {
            // Rows are kept by object id and then by the table's field name. An id the table does
            // not hold gets no entry here; a later lookup of it goes to the table and throws.
            auto& row = values.values[cursor->get_object_id()];
            for (const std::string& field : fields)
                row[field] = Gdb::Row_value(cursor->bound_value(field));
        }
    }
}

Gdb::Row_value Traversal_result::get_source_object_value(
    const Gdb::Source_object& object, const std::string& field_name)
{
    if (object.source_index < 0 || static_cast<std::size_t>(object.source_index) >= sources_[traversed].size())
        no_source_object_information();
    const auto s = static_cast<std::size_t>(object.source_index);
    // A row loaded under either purpose will do, and a row that lacks the field does not end the
    // search.
    for (const Source_purpose purpose : { traversed, adjacent }) {
        const auto& values = sources_[purpose][s].values;
        const auto row = values.find(object.object_id);
        if (row == values.end())
            continue;
        const auto value = row->second.find(field_name);
        if (value != row->second.end())
            return value->second;
    }
    // Nothing loaded has the value, so one row is read straight from the table. The result is not
    // stored, and asking again runs the query again.
    const std::shared_ptr<Gdb::Table> table = main_view_->shared_network()->get_table_for_source(object.source_index);
    const Gdb::Field_definition* field = field_named(table->definition(), field_name);
    if (field == nullptr)
        no_source_object_information();
    Gdb::Query_filter filter(Gdb::quote_identifier(field->name()),
        Gdb::quote_identifier(object_id_field_name(table->definition())) + " = " + std::to_string(object.object_id),
        "");
    Gdb::Row_cursor cursor = table->search(filter);
    if (!cursor->next_row())
        no_source_object_information();
    return Gdb::Row_value(cursor->bound_value(field->name()));
}

std::shared_ptr<Geometry::Geometry> Traversal_result::source_geometry(const Gdb::Source_object& object)
{
    auto field = geometry_fields_.find(object.source_index);
    // The geometry field is looked up and remembered the first time a source is met that
    // run_queries has not handled. An index out of range is not remembered;
    // get_source_object_value throws for it below.
    if (field == geometry_fields_.end() && object.source_index >= 0
        && object.source_index < main_view_->source_count()) {
        const Gdb::Field_definition* geometry
            = first_field_of_type(main_view_->shared_network()->get_table_for_source(object.source_index)->definition(),
                Gdb::Value_type::geometry);
        field = geometry_fields_.emplace(object.source_index, geometry == nullptr ? "" : geometry->name()).first;
    }
    std::shared_ptr<Geometry::Geometry> geometry
        = get_source_object_value(object, field == geometry_fields_.end() ? std::string() : field->second)
              .get_geometry();
    // A row whose geometry is null ends here with invalid_argument, while a row that cannot be
    // found has already thrown runtime_error.
    if (!geometry)
        throw std::invalid_argument("A route piece is cut from a polyline");
    return geometry;
}

// Reports only what run_queries or source_geometry has recorded. An empty result means either that
// the source has no geometry field or that it has not been looked at yet.
std::string Traversal_result::geometry_field_name(std::int32_t source) const
{
    const auto found = geometry_fields_.find(source);
    return found == geometry_fields_.end() ? std::string() : found->second;
}

std::int32_t Traversal_result::get_adjacency_count(std::int32_t element)
{
    // The list is refilled only when another element is asked for. It also depends on the element
    // after this one, so elements must be complete before the first call. The -1 set by reset
    // matches no valid index and forces a refill.
    if (element != adjacency_element_)
        fill_adjacencies(element);
    return static_cast<std::int32_t>(adjacencies_.size());
}

Gdb::Edge_range Traversal_result::get_adjacency(std::int32_t element, std::int32_t k)
{
    // Called for its side effect of loading this element's list; at then throws std::out_of_range
    // for a k outside it.
    get_adjacency_count(element);
    const Gdb::Traversable_adjacency& adjacency = adjacencies_.at(static_cast<std::size_t>(k));
    return { adjacency.edge_eid, adjacency.from_position, adjacency.to_position };
}

// The reference points into the cache, so it is valid only until another element is asked for or
// reset is called.
const Gdb::Traversable_adjacency& Traversal_result::get_traversable_adjacency(std::int32_t element, std::int32_t k)
{
    get_adjacency_count(element);
    return adjacencies_.at(static_cast<std::size_t>(k));
}

bool Traversal_result::is_adjacency_of_own_edge(std::int32_t element, std::int32_t k)
{
    get_adjacency_count(element);
    // True when the adjacency was found from the element's own edge, false when it was found from
    // the next element's edge.
    return adjacency_forward_.at(static_cast<std::size_t>(k));
}

void Traversal_result::fill_adjacencies(std::int32_t element)
{
    adjacencies_.clear();
    adjacency_forward_.clear();
    adjacency_element_ = element;
    const Traversal_element& here = elements.at(static_cast<std::size_t>(element));
    // Without a junction there is nothing to search around, so the lists stay empty and the count
    // is 0.
    if (here.junction_eid == -1)
        return;
    // Only an edge that takes part in plain turns gives the turn context.
    const auto in_turns = [this](std::int64_t eid) {
        return eid != -1 && plain_view_->get_turn_participation_type(eid) == 1 ? eid : -1;
    };
    const std::int64_t arriving = in_turns(here.edge_eid);
    const std::size_t next = static_cast<std::size_t>(element) + 1;
    // The last element has no successor, so its second search runs with -1, the same value an edge
    // outside plain turns gets.
    const std::int64_t leaving = in_turns(next < elements.size() ? elements[next].edge_eid : -1);
    std::vector<Gdb::Traversable_adjacency> found;
    // The junction is searched twice, forward from the arriving edge and backward from the leaving
    // one, and the results are joined without removing duplicates. If the first search finds 3 and
    // the second 2, the flags are true, true, true, false, false, and k = 3 is the first from the
    // next element's edge. Both lists must grow by the same number, or is_adjacency_of_own_edge
    // would answer for the wrong entry.
    for (const auto& [edge, forward] : { std::pair { arriving, true }, std::pair { leaving, false } }) {
        plain_view_->query_traversable_adjacencies(here.junction_eid, edge, edge, forward, INT_MAX, found);
        adjacencies_.insert(adjacencies_.end(), found.begin(), found.end());
        adjacency_forward_.insert(adjacency_forward_.end(), found.size(), forward);
    }
}

} // namespace Vexa_runtimecore::Network_analyst

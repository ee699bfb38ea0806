/*
 * Builds a street network, its table rows and a traversed route from one JSON fixture, for tests
 * that need a route without running a solve. load_route first completes the network definition,
 * because the weights described by network_of take their types from it. It then creates the
 * streets, writes rows and extra tables, opens a view and fills the traversal through that view.
 * Junctions, edges and turns are numbered from 1 by their place in the fixture, while the arrays
 * here count from 0, hence the many steps of one between them.
 */
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/evaluation/fixture_json.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/Table.h"
#include "geometry/model/Point.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/network/network_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace fixture_route {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Tallyform_test::Weight_values;

namespace {

using namespace fixture_json;

std::vector<double> numbers(const Common::JSON_array& array)
{
    std::vector<double> out;
    for (std::size_t k = 0; k < array.size(); ++k)
        out.push_back(number(array.get_value(k)));
    return out;
}

// Makes one path: the first point starts it and the others extend it with straight segments. An
// empty list gives a line without a path.
std::shared_ptr<Geo::Polyline> polyline(const Common::JSON_array& points)
{
    auto line = std::make_shared<Geo::Polyline>();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::vector<double> xy = numbers(*std::dynamic_pointer_cast<Common::JSON_array>(points.get_value(k)));
        if (xy.size() != 2)
            throw std::invalid_argument("route fixture: a point is [x, y]");
        if (k == 0)
            line->start_path(xy[0], xy[1]);
        else
            line->line_to(xy[0], xy[1]);
    }
    return line;
}

// The index found here also places the attribute's weights, at twice the index and the one after
// it. An unknown name throws, so a misspelled attribute can't be dropped unnoticed.
std::int32_t attribute_index(const Gdb::Transportation_network_definition& definition, const std::string& name)
{
    const auto& attributes = definition.attributes;
    for (std::size_t a = 0; a < attributes.size(); ++a)
        if (attributes[a].name == name)
            return static_cast<std::int32_t>(a);
    throw std::invalid_argument("route fixture: no attribute " + name);
}

// The member values of an object of attribute names, by attribute index.
std::map<std::int32_t, std::vector<double>> values_by_attribute(
    const Common::JSON_object& holder, const Gdb::Transportation_network_definition& definition)
{
    std::map<std::int32_t, std::vector<double>> out;
    if (!has(holder, "values"))
        return out;
    const Object values = holder.get_object("values");
    Common::JSON_object_iterator member(*values);
    while (member.next()) {
        const std::shared_ptr<Common::JSON_value>& value = member.current();
        const auto* list = dynamic_cast<const Common::JSON_array*>(value.get());
        // A lone number becomes a list of one, so callers deal with lists only: 5 is read as [5].
        // Edges then ask for two values, and turns use the first.
        out[attribute_index(definition, member.current_key())]
            = list ? numbers(*list) : std::vector<double> { number(value) };
    }
    return out;
}

// Zeros for every weight of the view fixture's layout, each of its
// attribute's data type.
std::vector<Weight_values> zero_weights(const Gdb::Transportation_network_definition& definition, std::size_t count)
{
    // The attributes' weights come first, two for each, and eight system weights follow them.
    std::vector<Weight_values> all(view_fixture::system_weight + 8, Weight_values { 1, -1, {} });
    for (std::size_t w = 0; w < all.size(); ++w) {
        // Weights 2a and 2a + 1 are the two directions of attribute a, so halving the weight's
        // index finds the attribute: weights 6 and 7 both take the type of attribute 3. The
        // definition must therefore have an attribute for each such pair. System weights keep the
        // type they were made with.
        if (w < static_cast<std::size_t>(view_fixture::system_weight))
            all[w].type = definition.attributes[w / 2].data_type;
        all[w].values.assign(count, 0.0);
    }
    return all;
}

// The index's azimuth of an edge from junction a to junction b: the planar
// heading in 256ths of a turn, the same at both ends of the straight edge.
double azimuth_code(const Common::JSON_array& junctions, std::int32_t a, std::int32_t b)
{
    // Junction numbers start at 1, so junction 1 is the first entry of the array.
    const auto xy = [&](std::int32_t j) {
        return numbers(
            *std::dynamic_pointer_cast<Common::JSON_array>(junctions.get_value(static_cast<std::size_t>(j - 1))));
    };
    const std::vector<double> from = xy(a);
    const std::vector<double> to = xy(b);
    // With x passed before y, atan2 measures clockwise from north: a step east, (1, 0), gives 90
    // and a step west gives -90.
    const double degrees = std::atan2(to.at(0) - from.at(0), to.at(1) - from.at(1)) * 180.0 / M_PI;
    // Negative angles gain a full turn before scaling, so west becomes 270 and then 192, while
    // east is 64. The last remainder is for headings just short of north: 359.9 rounds to 256,
    // which has to become 0.
    return std::fmod(std::round((degrees < 0 ? degrees + 360.0 : degrees) * 256.0 / 360.0), 256.0);
}

// Describes the network in the order its parts depend on each other: counts and zero weights
// first, then the edges with their values, then the turns, and last the sections that tie places
// to numbers. The definition must be final by now, as its data types are copied into the weights.
Network_description network_of(
    const Common::JSON_object& fixture, const Gdb::Transportation_network_definition& definition)
{
    Network_description network;
    const Array junctions = fixture.get_array("junctions");
    const Array edges = fixture.get_array("edges");
    const Array turns = optional_array(fixture, "turns");
    network.junction_count = static_cast<std::int32_t>(junctions->size());
    network.edge_count = static_cast<std::int32_t>(edges->size());
    network.turn_count = static_cast<std::int32_t>(turns->size());
    network.junction_hierarchy_ranges = { { network.junction_count, 1 } };
    network.edge_hierarchy_ranges = { { network.edge_count, 1 } };
    // One-way is the only restriction attribute listed for edges and turns, so the restriction
    // masks below are either 0 or 1.
    network.edge_restriction_attributes = { search_grid::oneway };
    network.turn_restriction_attributes = { search_grid::oneway };
    network.sources = { { 1, 1, network.edge_count }, { 0, 1, network.junction_count } };
    network.junction_weights = zero_weights(definition, junctions->size());
    network.edge_weights = zero_weights(definition, edges->size());
    // These two system weights hold the edge's azimuth codes, filled in below, and replace the
    // type that zero_weights gave them.
    network.edge_weights[view_fixture::system_weight + 2].type = 2;
    network.edge_weights[view_fixture::system_weight + 3].type = 2;
    network.turn_weights = zero_weights(definition, turns->size());

    // Counts edge ends by junction number. Place 0 stays unused, which is why there is one place
    // more than there are junctions.
    std::vector<std::int32_t> degree(junctions->size() + 1, 0);
    std::vector<std::int32_t> edge_numbers;
    for (std::size_t e = 0; e < edges->size(); ++e) {
        const Object edge = object_at(*edges, e);
        Network_description::Edge written { edge->get_int32("from"), edge->get_int32("to") };
        for (const auto& [attribute, values] : values_by_attribute(*edge, definition)) {
            // An edge needs a value for each direction, so a lone number, read as a list of one,
            // is refused here.
            if (values.size() != 2)
                throw std::invalid_argument("route fixture: edge values are [along, against]");
            // Attribute 3, for example, puts its value along the edge in weight 6 and its value
            // against it in weight 7.
            network.edge_weights[2 * attribute].values[e] = values[0];
            network.edge_weights[2 * attribute + 1].values[e] = values[1];
            // The one-way values stay in the weights and also set the restriction masks: [0, 1]
            // leaves the edge open along its direction and restricts it against. Anything other
            // than zero restricts.
            if (attribute == search_grid::oneway) {
                written.along_restrictions = values[0] != 0 ? 1 : 0;
                written.against_restrictions = values[1] != 0 ? 1 : 0;
            }
        }
        // The heading comes from the two junctions and not from the edge's own "shape", so a bent
        // shape still gets the azimuth of the straight line between its ends.
        const double azimuth = azimuth_code(*junctions, written.from, written.to);
        network.edge_weights[view_fixture::system_weight + 2].values[e] = azimuth;
        network.edge_weights[view_fixture::system_weight + 3].values[e] = azimuth;
        // Both ends count, so an edge from a junction back to itself adds two. A junction number
        // beyond the list throws here.
        ++degree.at(static_cast<std::size_t>(written.from));
        ++degree.at(static_cast<std::size_t>(written.to));
        const auto edge_number = static_cast<std::int32_t>(e) + 1;
        // Each edge is a chain of its own, with that single edge and its two end junctions.
        network.chains.push_back({ edge_number - 1, { { edge_number } }, { written.from, written.to }, {} });
        network.edges.push_back(written);
        edge_numbers.push_back(edge_number);
    }
    // The list has at least its unused place 0, so there is a maximum even without junctions.
    network.max_adjacency_records = *std::max_element(degree.begin(), degree.end());

    // Marks the edges that some turn enters from or leaves by. A turn from edge 2 to edge 5 sets
    // places 1 and 4 to 1, and an edge without turns stays 0.
    std::vector<double> in_turns(edges->size(), 0.0);
    for (std::size_t t = 0; t < turns->size(); ++t) {
        const Object turn = object_at(*turns, t);
        const std::int32_t from = turn->get_int32("from");
        const std::int32_t to = turn->get_int32("to");
        std::uint32_t restrictions = 0;
        for (const auto& [attribute, values] : values_by_attribute(*turn, definition)) {
            // A turn has one direction, so only the first value is stored, in the attribute's
            // first weight, and the second weight stays 0.
            network.turn_weights[2 * attribute].values[t] = values.at(0);
            if (attribute == search_grid::oneway && values.at(0) != 0)
                restrictions = 1;
        }
        network.turns.push_back({ turn->get_int32("at"), from, to, true, false, false, restrictions });
        // Edge numbers outside the fixture's edges throw here.
        in_turns.at(static_cast<std::size_t>(from - 1)) = in_turns.at(static_cast<std::size_t>(to - 1)) = 1;
    }
    // The turn source, its section and the edges' turn marks are added only when there are turns,
    // so a fixture without them describes a network of two sources.
    if (turns->size() > 0) {
        network.sources.push_back({ 2, 1, network.turn_count });
        std::vector<std::int32_t> turn_slots(turns->size());
        for (std::size_t t = 0; t < turns->size(); ++t)
            turn_slots[t] = static_cast<std::int32_t>(t);
        network.sections[13] = Tallyform_test::int32_section(turn_slots);
        network.edge_weights[view_fixture::system_weight + 6].values = in_turns;
    }
    // Junction j sits in slot j - 1: three junctions give slots 0, 1, 2 and numbers 1, 2, 3.
    std::vector<std::int32_t> junction_slots;
    std::vector<std::int32_t> junction_eids;
    for (std::int32_t j = 1; j <= network.junction_count; ++j) {
        junction_slots.push_back(j - 1);
        junction_eids.push_back(j);
    }
    network.sections[10] = Tallyform_test::int32_section(junction_slots);
    network.sections[11] = Tallyform_test::int32_section(junction_eids);
    network.sections[12] = Tallyform_test::int32_section(edge_numbers);
    return network;
}

// The fields the fixture adds to source tables, by table: name -> value type.
void add_fields(Loaded_route& route, const Common::JSON_object& fixture)
{
    if (!has(fixture, "fields"))
        return;
    const Object tables = fixture.get_object("fields");
    Common::JSON_object_iterator table(*tables);
    while (table.next()) {
        // Works on a copy of the table's current definition, so the fields it already has are
        // kept. The new ones are gathered first and applied in one change for the table.
        Gdb::Table_definition definition
            = Gdb::Table::open(route.streets.city.database, table.current_key())->definition();
        Common::JSON_object_iterator field(*std::dynamic_pointer_cast<Common::JSON_object>(table.current()));
        while (field.next()) {
            const auto type = static_cast<Gdb::Value_type>(number(field.current()));
            // Text fields get a length of 64, and other types 0.
            definition.add_field(
                Gdb::Field_definition(field.current_key(), type, type == Gdb::Value_type::string ? 64 : 0),
                Gdb::Add_field_mode::fail);
        }
        Gdb::alter_table(route.streets.city.database, definition);
    }
}

// A feature's row: its shape and the values of its "fields" member, by the
// JSON type (whole numbers as int32, other numbers as doubles, texts); null
// leaves a field null.
Gdb::Row_values feature_row(std::shared_ptr<Geo::Geometry> shape, const Common::JSON_object* holder)
{
    // The row has its shape in any case. A null holder, as for a junction without listed fields,
    // or one without "fields" gives a row with nothing else.
    Gdb::Row_values row { { "Shape", Gdb::Row_value(std::move(shape)) } };
    if (!holder || !has(*holder, "fields"))
        return row;
    Common::JSON_object_iterator field(*holder->get_object("fields"));
    while (field.next()) {
        const std::shared_ptr<Common::JSON_value>& value = field.current();
        if (value->get_type() == Common::value_string)
            row.emplace(field.current_key(), Gdb::Row_value(static_cast<const Common::JSON_string&>(*value).value()));
        else if (value->get_type() == Common::value_int32)
            row.emplace(
                field.current_key(), Gdb::Row_value(static_cast<const Common::JSON_number&>(*value).get_int32()));
        else if (value->get_type() != Common::value_null)
            row.emplace(field.current_key(), Gdb::Row_value(number(value)));
    }
    return row;
}

void write_features(Loaded_route& route, const Common::JSON_object& fixture)
{
    // The added fields must exist before the first row is inserted, since the rows below give
    // values for them by name.
    add_fields(route, fixture);
    const Array junction_fields = optional_array(fixture, "junction_fields");
    const Array junctions = fixture.get_array("junctions");
    const Array edges = fixture.get_array("edges");
    // Keeps the junctions' positions for the edges that have no shape of their own, so the
    // junctions must be written first. Rows go in by fixture order, the order network_of numbers
    // them in.
    std::vector<Geo::Point_2D> points;
    const auto junction_table = Gdb::Table::open(route.streets.city.database, "City_ND_Junctions");
    for (std::size_t j = 0; j < junctions->size(); ++j) {
        const std::vector<double> xy = numbers(*std::dynamic_pointer_cast<Common::JSON_array>(junctions->get_value(j)));
        points.push_back({ xy.at(0), xy.at(1) });
        // Fields belong to junctions by place, and the list may be shorter than that of the
        // junctions. With two entries and five junctions, the last three rows have only a shape.
        const Object fields = j < junction_fields->size() ? object_at(*junction_fields, j) : nullptr;
        junction_table->insert_row(
            feature_row(std::make_shared<Geo::Point>(xy.at(0), xy.at(1)), fields ? fields.get() : nullptr));
    }
    const auto streets = Gdb::Table::open(route.streets.city.database, "Streets");
    for (std::size_t e = 0; e < edges->size(); ++e) {
        const Object edge = object_at(*edges, e);
        std::shared_ptr<Geo::Polyline> shape;
        // A listed shape is used as it stands and is not compared with the edge's junctions.
        // Without one, the edge is the straight line between them.
        if (has(*edge, "shape")) {
            shape = polyline(*edge->get_array("shape"));
        } else {
            const Geo::Point_2D& from = points.at(static_cast<std::size_t>(edge->get_int32("from") - 1));
            const Geo::Point_2D& to = points.at(static_cast<std::size_t>(edge->get_int32("to") - 1));
            shape = std::make_shared<Geo::Polyline>();
            shape->start_path(from.x, from.y);
            shape->line_to(to.x, to.y);
        }
        streets->insert_row(feature_row(shape, edge.get()));
        // Tests can compare with the very shape that was written: place e holds the shape of edge
        // number e + 1.
        route.edge_shapes.push_back(shape);
    }
}

// Tables of their own: name, fields by value type, rows by field. A text
// "$table_id:<source>" stands for the catalog id of that source's table.
void write_tables(Loaded_route& route, const Common::JSON_object& fixture)
{
    // The streets' network must be open already, because the catalog ids behind the markers are
    // asked of it.
    const Array tables = optional_array(fixture, "tables");
    const auto& sources = route.streets.network->definition().sources;
    for (std::size_t t = 0; t < tables->size(); ++t) {
        const Object table = object_at(*tables, t);
        std::vector<std::pair<std::string, Gdb::Value_type>> fields;
        Common::JSON_object_iterator field(*table->get_object("fields"));
        while (field.next())
            fields.emplace_back(field.current_key(), static_cast<Gdb::Value_type>(number(field.current())));
        // A table without a "geometry_type" is made with 0.
        const std::int32_t geometry_type = has(*table, "geometry_type") ? table->get_int32("geometry_type") : 0;
        const auto written = network_fixture::make_table(
            route.streets.city.database, table->get_string("name"), fields, geometry_type);
        // The declared types by field name, as the type of a field decides how its values are
        // stored below.
        const std::map<std::string, Gdb::Value_type> types(fields.begin(), fields.end());
        const Array rows = optional_array(*table, "rows");
        for (std::size_t r = 0; r < rows->size(); ++r) {
            Gdb::Row_values row;
            Common::JSON_object_iterator value(*object_at(*rows, r));
            while (value.next()) {
                const std::shared_ptr<Common::JSON_value>& v = value.current();
                // A null adds nothing to the row, so the field is left without a value.
                if (v->get_type() == Common::value_null)
                    continue;
                // The shape is handled before the type lookup, so it needs no entry in "fields".
                // It is read as a point, [x, y].
                if (value.current_key() == "Shape") {
                    const std::vector<double> xy = numbers(*std::dynamic_pointer_cast<Common::JSON_array>(v));
                    row.emplace("Shape", Gdb::Row_value(std::make_shared<Geo::Point>(xy.at(0), xy.at(1))));
                    continue;
                }
                // A field that the table doesn't declare throws here.
                const Gdb::Value_type type = types.at(value.current_key());
                if (v->get_type() == Common::value_string) {
                    const std::string& text = static_cast<const Common::JSON_string&>(*v).value();
                    const std::string marker = "$table_id:";
                    // Searching backward from place 0 can match only at the very start, so this
                    // tests for a prefix. A text with the marker further inside is stored as it
                    // is.
                    if (text.rfind(marker, 0) != 0) {
                        row.emplace(value.current_key(), Gdb::Row_value(text));
                        continue;
                    }
                    std::int32_t source = 0;
                    // The place of the source in the definition is the index that the network
                    // knows it by.
                    while (static_cast<std::size_t>(source) < sources.size()
                        && sources[static_cast<std::size_t>(source)].name != text.substr(marker.size()))
                        ++source;
                    // The id is cut to 32 bits unless the field is declared as int64, so that the
                    // value has the field's own type.
                    const std::int64_t id = route.streets.network->get_table_id_for_source(source);
                    row.emplace(value.current_key(),
                        type == Gdb::Value_type::int64 ? Gdb::Row_value(id)
                                                       : Gdb::Row_value(static_cast<std::int32_t>(id)));
                } else if (type == Gdb::Value_type::int64) {
                    row.emplace(value.current_key(), Gdb::Row_value(static_cast<std::int64_t>(number(v))));
                } else if (type == Gdb::Value_type::int32) {
                    row.emplace(value.current_key(), Gdb::Row_value(static_cast<std::int32_t>(number(v))));
                } else {
                    row.emplace(value.current_key(), Gdb::Row_value(number(v)));
                }
            }
            written->insert_row(row);
        }
    }
}

// Keeps the fixture's order. A stop with a "junction" is a junction stop even if it also names an
// edge; otherwise both "edge" and "position" are needed.
std::vector<Na::Route_stop> stops_of(const Common::JSON_object& route)
{
    std::vector<Na::Route_stop> stops;
    const Array listed = optional_array(route, "stops");
    for (std::size_t k = 0; k < listed->size(); ++k) {
        const Object stop = object_at(*listed, k);
        if (has(*stop, "junction"))
            stops.push_back(search_grid::junction_stop(stop->get_int64("junction")));
        else
            stops.push_back(search_grid::edge_stop(stop->get_int64("edge"), stop->get_double("position"), false, 0));
    }
    return stops;
}

std::vector<double> costs(const Common::JSON_object& element, const std::string& name)
{
    // A missing list counts as a single zero, because the total in fill_traversal takes the first
    // cost of each kind. A list that is given must therefore not be empty.
    return has(element, name) ? numbers(*element.get_array(name)) : std::vector<double> { 0.0 };
}

std::vector<std::string> violated(const Common::JSON_object& element, const std::string& name)
{
    return has(element, name) ? texts(*element.get_array(name)) : std::vector<std::string> {};
}

// The elements with their source objects, fetched as a solve fetches them.
void fill_traversal(Loaded_route& route, const Common::JSON_object& listed)
{
    Gdb::Transportation_network_view& view = *route.view->view;
    Na::Traversal_result& traversal = *route.traversal;
    // Minutes is the one accumulated attribute, so the first entry of each cost list is in
    // minutes, and so is the total.
    traversal.reset({ "Minutes" });
    const Array elements = listed.get_array("elements");
    double total = 0;
    for (std::size_t k = 0; k < elements->size(); ++k) {
        const Object listed_element = object_at(*elements, k);
        Na::Traversal_element element;
        // An id of -1 means that the element has no such part. The source lookups below are
        // skipped for it.
        element.edge_eid = has(*listed_element, "edge_eid") ? listed_element->get_int64("edge_eid") : -1;
        element.junction_eid = has(*listed_element, "junction_eid") ? listed_element->get_int64("junction_eid") : -1;
        element.turn_eid = has(*listed_element, "turn_eid") ? listed_element->get_int64("turn_eid") : -1;
        element.junction_costs = costs(*listed_element, "junction_costs");
        element.turn_costs = costs(*listed_element, "turn_costs");
        element.edge_costs = costs(*listed_element, "edge_costs");
        element.junction_violated_restrictions = violated(*listed_element, "junction_violated");
        element.turn_violated_restrictions = violated(*listed_element, "turn_violated");
        element.edge_violated_restrictions = violated(*listed_element, "edge_violated");
        // Positions are required only where there is an edge, and they must be set before the
        // range is asked for, as they are part of the request.
        if (element.edge_eid != -1) {
            element.from_position = listed_element->get_double("from_position");
            element.to_position = listed_element->get_double("to_position");
            element.edge_source = view.get_source_object_range_for_edge(
                { element.edge_eid, element.from_position, element.to_position });
        }
        if (element.junction_eid != -1)
            element.junction_source = view.get_source_object_for_junction(element.junction_eid);
        if (element.turn_eid != -1)
            element.turn_source = view.get_source_object_for_turn(element.turn_eid);
        // Adds up the three kinds of cost: 0.5 for a junction, 0.1 for a turn and 2 for an edge
        // raise the total by 2.6.
        total += element.junction_costs.at(0) + element.turn_costs.at(0) + element.edge_costs.at(0);
        // Done before the element is moved away in the next step, as its edge source is read here.
        traversal.add_traversed_source_object({ element.edge_source.source_index, element.edge_source.object_id });
        traversal.elements.push_back(std::move(element));
    }
    // Runs once, after the loop has added the source objects of the whole route.
    traversal.run_source_queries({ total });
}

// The directions' street name fields by source name, one directions entry
// per source of the definition in its order.
void add_street_name_fields(Gdb::Transportation_network_definition& definition, const Common::JSON_object& by_source)
{
    definition.directions.length_attribute_name = "Minutes";
    // Starts the entries afresh, so what other helpers have put in them is lost. This is why
    // load_route calls it before the administrative areas and landmarks.
    definition.directions.source_directions.clear();
    for (const auto& source : definition.sources) {
        Gdb::Source_directions directions;
        directions.source_name = source.name;
        // A source the fixture doesn't mention still gets an entry, only without name fields, so
        // that entries and sources stay in step.
        if (has(by_source, source.name)) {
            const Array records = by_source.get_array(source.name);
            for (std::size_t r = 0; r < records->size(); ++r) {
                const Object record = object_at(*records, r);
                // A key left out gives an empty field name.
                const auto field = [&](const char* key) { return has(*record, key) ? record->get_string(key) : ""; };
                Gdb::Street_name_fields fields;
                fields.prefix_direction_field_name = field("prefix_direction");
                fields.prefix_type_field_name = field("prefix_type");
                fields.street_name_field_name = field("street_name");
                fields.suffix_direction_field_name = field("suffix_direction");
                fields.suffix_type_field_name = field("suffix_type");
                fields.highway_direction_field_name = field("highway_direction");
                fields.language_field_name = field("language");
                fields.full_name_field_name = field("full_name");
                // One source may list several sets of name fields, and they keep the fixture's
                // order.
                directions.street_name_fields.push_back(fields);
            }
        }
        definition.directions.source_directions.push_back(std::move(directions));
    }
}

// One directions entry per source of the definition in its order, kept
// when the street name fields made them.
std::vector<Gdb::Source_directions>& directions_entries(Gdb::Transportation_network_definition& definition)
{
    definition.directions.length_attribute_name = "Minutes";
    auto& entries = definition.directions.source_directions;
    // Equal counts are taken to mean that the entries are there already, so a second helper adds
    // to what the first one set. Otherwise they are made anew with just their source names.
    if (entries.size() != definition.sources.size()) {
        entries.clear();
        for (const auto& source : definition.sources) {
            Gdb::Source_directions directions;
            directions.source_name = source.name;
            entries.push_back(std::move(directions));
        }
    }
    // The reference leads into the definition itself, so callers change it in place. Adding or
    // removing entries elsewhere would make it invalid.
    return entries;
}

// The directions' administrative area field by source name.
void add_admin_area_fields(Gdb::Transportation_network_definition& definition, const Common::JSON_object& by_source)
{
    // Sources without a member in the fixture keep the field they have.
    for (auto& directions : directions_entries(definition))
        if (has(by_source, directions.source_name))
            directions.admin_area_field_name = by_source.get_string(directions.source_name);
}

// The directions' landmark sources by source name: "maneuver" and "event"
// lists of {feature_class, label_field, level_field, tolerance in meters},
// searched spatially.
void add_landmark_sources(Gdb::Transportation_network_definition& definition, const Common::JSON_object& by_source)
{
    const auto sources_of = [](const Common::JSON_object& listed, const char* kind) {
        std::vector<Gdb::Directions_landmark_source> out;
        const Array entries = optional_array(listed, kind);
        for (std::size_t k = 0; k < entries->size(); ++k) {
            const Object entry = object_at(*entries, k);
            const auto text = [&](const char* key) { return has(*entry, key) ? entry->get_string(key) : ""; };
            // A tolerance left out is passed on as -1, which can't be confused with a given
            // distance of 0.
            out.push_back({ text("feature_class"), text("label_field"), text("level_field"),
                has(*entry, "tolerance") ? entry->get_double("tolerance") : -1.0, true });
        }
        return out;
    };
    for (auto& directions : directions_entries(definition)) {
        // A source that isn't named keeps its lists. One that is named has both replaced, and a
        // kind it leaves out becomes an empty list.
        if (!has(by_source, directions.source_name))
            continue;
        const Object listed = by_source.get_object(directions.source_name);
        directions.landmark_maneuver_sources = sources_of(*listed, "maneuver");
        directions.landmark_event_sources = sources_of(*listed, "event");
    }
}

} // namespace

// Loads the fixture at the path into a new set of streets under the given name and hands the
// result to the caller. The steps can't be reordered freely: the definition comes before the
// network, the rows before the view, and the view before the traversal.
std::unique_ptr<Loaded_route> load_route(const std::string& name, const std::string& path)
{
    const Common::JSON_object fixture(file_text(path));
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    // The types are changed before network_of runs, which copies them into the weights. A change
    // made later would not reach those.
    if (has(fixture, "data_types")) {
        const Object types = fixture.get_object("data_types");
        Common::JSON_object_iterator member(*types);
        while (member.next())
            definition.attributes[static_cast<std::size_t>(attribute_index(definition, member.current_key()))].data_type
                = static_cast<std::int32_t>(number(member.current()));
    }
    if (has(fixture, "signposts")) {
        const Object signposts = fixture.get_object("signposts");
        definition.directions.length_attribute_name = "Minutes";
        definition.directions.signpost_feature_class_name = signposts->get_string("feature_class");
        definition.directions.signpost_streets_table_name = signposts->get_string("streets_table");
    }
    // The street names come first because they clear the directions' entries. The administrative
    // areas and landmarks then fill in the entries they find.
    if (has(fixture, "street_name_fields"))
        add_street_name_fields(definition, *fixture.get_object("street_name_fields"));
    if (has(fixture, "admin_area_fields"))
        add_admin_area_fields(definition, *fixture.get_object("admin_area_fields"));
    if (has(fixture, "landmark_sources"))
        add_landmark_sources(definition, *fixture.get_object("landmark_sources"));
    if (has(fixture, "time_zone_attribute")) {
        // Zone ids of the city's "TimeZones" table: 1 Venezuela, 2 India.
        definition.time_zone_attribute_name = fixture.get_string("time_zone_attribute");
        definition.time_zone_table_name = "TimeZones";
    }
    // Read from the definition in its final state, which is also the one the streets are made
    // with.
    const Network_description network = network_of(fixture, definition);
    auto route = std::make_unique<Loaded_route>();
    // The callback replaces the whole description it is given with the one made from the fixture.
    route->streets
        = view_fixture::make_streets(name, definition, [&](Network_description& written) { written = network; });
    // The tables follow the creation of the streets, since their markers are resolved through the
    // opened network.
    write_features(*route, fixture);
    write_tables(*route, fixture);
    // The rows are written by now, so the lookups of source objects made through this view can
    // find them.
    route->view = std::make_unique<search_grid::Grid_view>(route->streets, 3);
    // The traversal is built over the view held by the route, so both are kept together in the
    // result.
    route->traversal = std::make_unique<Na::Traversal_result>(*route->view->view);
    const Object listed = fixture.get_object("route");
    route->stops = stops_of(*listed);
    // Needs both the view, which finds the source objects, and the traversal, which it resets and
    // fills.
    fill_traversal(*route, *listed);
    return route;
}

} // namespace fixture_route

/*
 * Checks a route request against the network definition and turns attribute names into indices.
 * Each check appends what passes to the caller's lists and what fails to a problem list, as a kind
 * number with the positions of the entries concerned, so one run can report several problems. The
 * impedance and accumulation checks fill the same three cost lists; running the impedance check
 * first puts the impedance at the front, and the accumulation check relies on it being there when
 * it skips directions costs equal to it.
 */
#include "network_analyst/records/route_settings_checks.h"

#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/view/attribute_value_number.h"

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// An empty index list means nothing went wrong, so no problem is added. Problems without
// positions, such as 10, 13 and 14, are therefore pushed directly.
void report(Problems& problems, std::int32_t kind, std::vector<std::int32_t> indices)
{
    if (!indices.empty())
        problems.push_back({ kind, std::move(indices) });
}

// The attribute's index when it is one of the usage, else -1.
std::int32_t attribute_of_usage(
    const Gdb::Transportation_network_definition& network, const std::string& name, std::int32_t usage)
{
    const std::int32_t a = network.attribute_index(name);
    return a >= 0 && network.attributes[static_cast<std::size_t>(a)].usage_type == usage ? a : -1;
}

// The index is not checked here; callers rule out -1 first.
std::int32_t units_of(const Gdb::Transportation_network_definition& network, std::int32_t attribute)
{
    return network.attributes[static_cast<std::size_t>(attribute)].units;
}

// References to the caller's three parallel lists: entry n of each describes the same cost
// attribute, so they must grow only together.
struct Cost_lists
{
    std::vector<std::string>& names;
    std::vector<std::int32_t>& indices;
    std::vector<double>& seconds_per_unit;

    void add(const Gdb::Transportation_network_definition& network, const std::string& name, std::int32_t attribute)
    {
        names.push_back(name);
        indices.push_back(attribute);
        seconds_per_unit.push_back(Gdb::seconds_per_unit(units_of(network, attribute)));
    }
};

} // namespace

// Each entry gets at most one problem, from the first test it fails. Entries that pass all tests
// keep their order in accepted, with the attribute's index in place of its name.
void check_attribute_parameters(const Gdb::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<Gdb::Attribute_parameter_value>& accepted, Problems& errors, Problems& warnings)
{
    std::vector<std::int32_t> no_attribute, no_parameter, wrong_type, bad_usage, neutral_usage;
    const auto& entries = settings.attribute_parameter_values;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Route_attribute_parameter& entry = entries[i];
        const auto position = static_cast<std::int32_t>(i);
        const std::int32_t a = network.attribute_index(entry.attribute_name);
        if (a < 0) {
            no_attribute.push_back(position);
            continue;
        }
        const Gdb::Evaluated_network_attribute& attribute = network.attributes[static_cast<std::size_t>(a)];
        const Gdb::Network_attribute_parameter* parameter = nullptr;
        for (const Gdb::Network_attribute_parameter& candidate : attribute.parameters)
            if (candidate.name == entry.parameter_name) {
                parameter = &candidate;
                break;
            }
        if (parameter == nullptr) {
            no_parameter.push_back(position);
            continue;
        }
        // Types must match exactly, with no conversion. A value set through
        // set_attribute_parameter_text is a double, so it is refused here for a parameter of
        // another type.
        if (parameter->value.type != entry.value.type) {
            wrong_type.push_back(position);
            continue;
        }
        if (attribute.usage_type == Gdb::restriction_usage && parameter->usage_type == Gdb::restriction_parameter) {
            // A value that yields no number counts as 0 and is refused. Prohibited (-1.0) and
            // Avoid_High (5.0) both pass.
            const double v = Gdb::number_of_attribute_value(entry.value).value_or(0);
            if (v == 0) {
                bad_usage.push_back(position);
                continue;
            }
            // A factor of 1 draws only a warning, yet the entry is still left out of accepted.
            if (v == 1) {
                neutral_usage.push_back(position);
                continue;
            }
        }
        accepted.push_back({ entry.value, entry.parameter_name, a });
    }
    // Problems come out grouped by kind, not in the order of the entries.
    report(errors, 15, std::move(no_attribute));
    report(errors, 16, std::move(no_parameter));
    report(errors, 17, std::move(wrong_type));
    report(errors, 18, std::move(bad_usage));
    report(warnings, 19, std::move(neutral_usage));
}

// On failure the three lists stay untouched and only problem 10 is added.
void check_impedance(const Gdb::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<std::string>& names, std::vector<std::int32_t>& indices, std::vector<double>& seconds_per_unit,
    Problems& errors)
{
    const std::string& name = settings.impedance_attribute_name;
    const std::int32_t a = attribute_of_usage(network, name, Gdb::cost_usage);
    if (a < 0)
        errors.push_back({ 10, {} });
    else
        Cost_lists { names, indices, seconds_per_unit }.add(network, name, a);
}

// With impedance Minutes, accumulated Miles and Foo, and directions using Minutes and Miles, where
// Foo is no cost: Miles is added once, Foo gives problem 12 with position 1, and directions add
// nothing more.
void check_accumulations(const Gdb::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<std::string>& names, std::vector<std::int32_t>& indices, std::vector<double>& seconds_per_unit,
    Problems& errors)
{
    Cost_lists lists { names, indices, seconds_per_unit };
    const std::string& time = settings.directions_time_attribute_name;
    const std::string& length = network.directions.length_attribute_name;
    const std::string& impedance = settings.impedance_attribute_name;
    // These flags say whether directions still need a cost of their own; the impedance already has
    // its entry, and the loop below clears a flag when the caller accumulates that cost.
    bool add_time = settings.return_directions && !time.empty() && time != impedance;
    bool add_length = settings.return_directions && length != impedance;
    std::vector<std::int32_t> not_costs;
    const auto& accumulate = settings.accumulate_attribute_names;
    for (std::size_t i = 0; i < accumulate.size(); ++i) {
        const std::int32_t a = attribute_of_usage(network, accumulate[i], Gdb::cost_usage);
        if (a < 0) {
            not_costs.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        lists.add(network, accumulate[i], a);
        add_time = add_time && accumulate[i] != time;
        add_length = add_length && accumulate[i] != length;
    }
    report(errors, 12, std::move(not_costs));
    if (!settings.return_directions)
        return;
    // The time attribute is optional, so an empty name skips this test, while the length below is
    // checked whenever directions are wanted. Units are tested even for a cost already listed.
    if (!time.empty()) {
        const std::int32_t a = attribute_of_usage(network, time, Gdb::cost_usage);
        const std::int32_t units = a < 0 ? Gdb::unknown_units : units_of(network, a);
        if (units != Gdb::minutes_units && units != Gdb::hours_units)
            errors.push_back({ 13, {} });
        else if (add_time)
            lists.add(network, time, a);
    }
    const std::int32_t a = attribute_of_usage(network, length, Gdb::cost_usage);
    const std::int32_t units = a < 0 ? Gdb::unknown_units : units_of(network, a);
    // Time units are refused for a length, so the time and length attributes can never both be
    // added under one name.
    if (units == Gdb::unknown_units || units == Gdb::minutes_units || units == Gdb::hours_units)
        errors.push_back({ 14, {} });
    else if (add_length)
        lists.add(network, length, a);
}

// Names and indices stay parallel; a name that is no restriction is left out of both, and its
// position in the caller's list goes into problem 11.
void check_restrictions(const Gdb::Transportation_network_definition& network, const Route_settings& settings,
    std::vector<std::string>& names, std::vector<std::int32_t>& indices, Problems& errors)
{
    std::vector<std::int32_t> not_restrictions;
    const auto& restrictions = settings.restriction_attribute_names;
    for (std::size_t i = 0; i < restrictions.size(); ++i) {
        const std::int32_t a = attribute_of_usage(network, restrictions[i], Gdb::restriction_usage);
        if (a < 0) {
            not_restrictions.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        names.push_back(restrictions[i]);
        indices.push_back(a);
    }
    report(errors, 11, std::move(not_restrictions));
}

} // namespace Vexa_runtimecore::Network_analyst

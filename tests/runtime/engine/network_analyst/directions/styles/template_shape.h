#pragma once

// What a translation of an instruction template must keep of its English
// rule: everything but the literal texts. The shape of a rule holds its
// references (tokens, function calls with their arguments, variables,
// attribute names, numbers, commas) as a multiset, and its nesting with the
// order of the elements of each group left out, so a translation may reorder
// groups and #Select branches but not move a reference from one group into
// another.
//
// Expanded, every variable that names a string of the language stands for
// that string's rule as a group, as the parser reads it: a language that
// adds a string of its own and uses it in place of an English reference
// ("@StopArrivalFinish" for "@StopArrival"), or writes out a string it
// leaves out ("@ToProceed"), still has the shape of the English rule.

#include "network_analyst/directions/config/Directions_language_resources.h"
#include "network_analyst/directions/config/Directions_style_config.h"

#include <map>
#include <set>
#include <string>

namespace template_shape {

namespace Na = Vexa_runtimecore::Network_analyst;

struct Template_shape
{
    // "#Branch", "@@Names", "NAME", "#Intersection(ALT_NAME)",
    // "@@ExitNumberString(#ExitNumber)", "#Select", ",", "0", ...: a
    // reference whose group is its argument list is written with its
    // argument when that is a single reference, number or name.
    std::multiset<std::string> references;
    // The nesting, each group's elements sorted, literal texts left out.
    std::string structure;
};

// Which references take the group after them: the built-in functions that
// have parameters, the style's position tokens and the language's lookup
// mappings, as the template parser reads them.
class Shape_reader
{
public:
    Shape_reader(const Na::Directions_style_config& style, const Na::Directions_language_resources& language);

    // Scanner failures pass through as runtime errors.
    Template_shape shape_of(const std::string& rule, bool expanded = false) const;

private:
    bool takes_group(int kind, const std::string& name) const;
    std::string read_level(std::string_view text, Template_shape& shape, int expansions) const;

    std::set<std::string> functions_;
    std::set<std::string> lookups_;
    // The first rule of each string id, as the parser finds it.
    std::map<std::string, std::string> rules_;
};

// The references one shape has and the other lacks, as "missing X, Y;
// extra Z" (empty when the multisets are equal).
std::string reference_difference(const Template_shape& expected, const Template_shape& seen);

} // namespace template_shape

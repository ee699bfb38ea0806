/*
 * Reduces a template rule to its shape and tells how the references of two shapes differ. The
 * constructor collects the names that decide how a rule is read, and nothing changes them
 * afterwards, so one reader can serve many rules. shape_of starts read_level, which calls itself
 * for each group and each expanded string, returns the structure text of its own level and adds to
 * the one multiset that all levels share. reference_difference compares those multisets alone; the
 * structures have to be compared separately.
 */
#include "template_shape.h"

#include "network_analyst/directions/text/Template_scanner.h"
#include "network_analyst/directions/text/template_functions.h"

#include <algorithm>
#include <map>

namespace template_shape {

namespace {

using Token = Na::Template_token;

std::string prefix_of(int kind)
{
    switch (kind) {
    case Token::variable:
        return "@";
    case Token::required_variable:
        return "@@";
    case Token::token_reference:
        return "#";
    default:
        return "";
    }
}

// A group holding exactly one reference, number or name: its text as a
// reference ("#ExitNumber", "ALT_NAME", "1"); empty otherwise.
std::string single_argument(std::string_view text)
{
    Na::Template_scanner scanner(text.data(), text.data() + text.size());
    if (!scanner.scan())
        return {};
    // Kind and text are copied before the second scan in the condition below, because that scan
    // moves the scanner on. It comes last there and succeeds only if more than one token is
    // present.
    const int kind = scanner.kind();
    const std::string argument = prefix_of(kind) + std::string(scanner.token_text());
    if (kind == Token::text || kind == Token::group || kind == Token::comma || scanner.scan())
        return {};
    return argument;
}

} // namespace

Shape_reader::Shape_reader(const Na::Directions_style_config& style, const Na::Directions_language_resources& language)
{
    for (const Na::Template_function& function : Na::template_functions()) {
        if (function.has_parameters)
            functions_.emplace(function.name);
    }
    for (const Na::Position_token_config& token : style.tokens.position_tokens)
        functions_.insert(token.id);
    for (const auto& lookup : language.lookups)
        lookups_.insert(lookup->id);
    // emplace leaves an entry that is already there alone, which keeps the first of several equal
    // ids; assigning through [] would keep the last.
    for (const Na::Language_string& string : language.strings)
        rules_.emplace(string.id, string.rule);
}

// The name comes without its marks, and the kind picks the set to search, so a function and a
// lookup of the same name are not mixed up.
bool Shape_reader::takes_group(int kind, const std::string& name) const
{
    if (kind == Token::token_reference)
        return functions_.count(name) > 0;
    return (kind == Token::variable || kind == Token::required_variable) && lookups_.count(name) > 0;
}

Template_shape Shape_reader::shape_of(const std::string& rule, bool expanded) const
{
    // Strings that name each other in a ring stop expanding at this depth.
    constexpr int most_expansions = 8;
    Template_shape shape;
    shape.structure = read_level(rule, shape, expanded ? most_expansions : 0);
    return shape;
}

std::string Shape_reader::read_level(std::string_view text, Template_shape& shape, int expansions) const
{
    std::vector<std::string> elements;
    Na::Template_scanner scanner(text.data(), text.data() + text.size());
    while (scanner.scan()) {
        const int kind = scanner.kind();
        const std::string token(scanner.token_text());
        switch (kind) {
        case Token::text:
            break;
        case Token::group:
            // Nesting uses up no expansion; only replacing a variable by its rule does.
            elements.push_back("(" + read_level(token, shape, expansions) + ")");
            break;
        case Token::comma:
            shape.references.insert(",");
            // Sorted with the other elements, a comma shows how many a level has, not what stood
            // between them.
            elements.emplace_back(",");
            break;
        case Token::number:
        case Token::identifier:
            shape.references.insert(token);
            elements.push_back(token);
            break;
        default: {
            const std::string name = prefix_of(kind) + token;
            const auto string = rules_.find(token);
            // A lookup stays a call even if a string shares its id. An expanded variable leaves no
            // reference of its own, only those of its rule; once the expansions are used up it is
            // kept by name.
            if (expansions > 0 && kind != Token::token_reference && lookups_.count(token) == 0
                && string != rules_.end()) {
                elements.push_back("(" + read_level(string->second, shape, expansions - 1) + ")");
                break;
            }
            // The look ahead runs on a copy, so a token that is not an argument list is still
            // there for the next turn of the loop.
            Na::Template_scanner after = scanner;
            if (!takes_group(kind, token) || !after.scan() || after.kind() != Token::group) {
                shape.references.insert(name);
                elements.push_back(name);
                break;
            }
            scanner = after;
            const std::string arguments(scanner.token_text());
            // A single argument is tied to its call and not recorded alone, so moving ALT_NAME to
            // another call counts as a difference. A longer list is read as a level of its own and
            // adds its references one by one.
            const std::string argument = single_argument(arguments);
            if (!argument.empty()) {
                shape.references.insert(name + "(" + argument + ")");
                elements.push_back(name + "(" + argument + ")");
            } else {
                shape.references.insert(name);
                elements.push_back(name + "(" + read_level(arguments, shape, expansions) + ")");
            }
        }
        }
    }
    // Inner groups are already sorted when they get here, so "(NAME) #Branch" and "#Branch (NAME)"
    // both end as "#Branch (NAME)" at any depth.
    std::sort(elements.begin(), elements.end());
    std::string structure;
    for (const std::string& element : elements)
        structure += (structure.empty() ? "" : " ") + element;
    return structure;
}

std::string reference_difference(const Template_shape& expected, const Template_shape& seen)
{
    // Expected references count up and seen ones down, so a positive rest is missing and a
    // negative one extra. NAME twice against NAME and #Branch gives "missing NAME; extra #Branch".
    std::map<std::string, int> counts;
    for (const std::string& reference : expected.references)
        ++counts[reference];
    for (const std::string& reference : seen.references)
        --counts[reference];
    std::string missing;
    std::string extra;
    for (const auto& [reference, count] : counts) {
        for (int k = 0; k < count; ++k)
            missing += (missing.empty() ? "" : ", ") + reference;
        for (int k = 0; k < -count; ++k)
            extra += (extra.empty() ? "" : ", ") + reference;
    }
    if (missing.empty() && extra.empty())
        return {};
    return (missing.empty() ? "" : "missing " + missing) + (missing.empty() || extra.empty() ? "" : "; ")
        + (extra.empty() ? "" : "extra " + extra);
}

} // namespace template_shape

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// One character table of a locator configuration. An entry applies at
// level x when x <= its threshold. In the "default" table list A holds the
// skippable characters, B the neighbour characters and C the end
// characters; in the "scoring" table A holds insertion and deletion costs,
// B doubled-letter costs, and the rules substitution costs.
struct Character_table
{
    struct Rule
    {
        std::u16string from;
        std::u16string to;
        double threshold = 0.0;
        double weight = 0.0;
        bool bidirectional = false;
        std::uint8_t kind = 2; // 1 substitution (or one character each way), 2 character classes
    };
    struct Group
    {
        std::u16string characters;
        double threshold = 0.0;
        double weight = 0.0;
        bool exact = false; // false: the upper- and lower-case forms of the characters

        // The characters as they stand when exact, else upper-cased followed
        // by lower-cased.
        std::u16string matched_characters() const;
    };
    struct Allowance
    {
        std::vector<std::uint32_t> errors; // by query position
        double threshold = 0.0;
    };

    std::string name;
    std::vector<Rule> rules;
    std::vector<Group> list_a;
    std::vector<Group> list_b;
    std::vector<Group> list_c;
    std::vector<Allowance> allowances;
};

} // namespace Vexa_runtimecore::Geocoding

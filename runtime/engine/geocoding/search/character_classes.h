#pragma once

#include <string>
#include <unordered_map>

namespace Vexa_runtimecore::Geocoding {

// The spelling-variant class of a query character: the dictionary
// characters that may stand for it, sorted and unique, and whether it may
// be left out.
struct Character_class
{
    std::u16string characters;
    bool skippable = false;
};

using Character_classes = std::unordered_map<char16_t, Character_class>;

// Sorts the characters and removes repeats.
void sort_unique(std::u16string& characters);
// Adds each of `extra` to the sorted, unique characters where missing.
void insert_sorted(std::u16string& characters, std::u16string_view extra);
// The characters of `c` united with `extra`, sorted and unique.
std::u16string class_with(const Character_classes& classes, char16_t c, std::u16string_view extra);

} // namespace Vexa_runtimecore::Geocoding

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Memory_manager;

// What a locator tells its data manager: where the data is, how its
// configuration numbers the fields, and how to load the parts.
struct Data_manager_parameters
{
    // Accounts for every part's memory; required.
    std::shared_ptr<Memory_manager> memory_manager;
    // The locator data file (UTF-8).
    std::string path;
    // Configuration field name to its index; exact, case-sensitive.
    std::unordered_map<std::string, std::int32_t> field_indices;
    // By configuration field index: a word dictionary's splitters (" " when empty or absent).
    std::vector<std::u16string> word_splitters;
    // By configuration field index: 1 or 2 set the dictionary's first or second option.
    std::vector<std::uint8_t> dictionary_flags;
    // Keep dictionary trees compressed rather than expanded into arrays.
    bool compressed_dictionaries = false;
    // The lookup memo of every level-2 dictionary.
    bool cache_relations = true;
    // Skip ".REL" and ".L2D" parts whose fields another such part strictly covers.
    bool exclude_redundant_relations = false;
};

} // namespace Vexa_runtimecore::Geocoding

#pragma once

#include "geocoding/configuration/Configuration_contents.h"
#include "geocoding/configuration/Section_reader.h"
#include "geocoding/configuration/phrase_enumeration.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// What the section readers of one load share: the file, its directory and
// the links that wait for later sections.
struct Configuration_loading
{
    Configuration_loading(Configuration_contents& contents, const std::vector<std::uint8_t>& bytes)
        : contents(contents)
        , bytes(bytes)
    { }

    Configuration_contents& contents;
    const std::vector<std::uint8_t>& bytes;
    std::map<std::uint8_t, std::uint32_t> directory;
    // Input-field entry number to its index among the multi-field inputs.
    std::map<std::uint32_t, std::uint32_t> input_field_index_by_entry;
    std::uint32_t single_line_root_number = 0;
    std::vector<std::pair<Symbol*, std::uint32_t>> synonym_dictionary_numbers;
    std::vector<std::pair<Symbol*, std::uint32_t>> character_table_numbers;
    // Links to symbols and formatters that are read after the mapping schema.
    std::vector<std::function<void()>> deferred_bindings;
    Phrase_budget phrase_budget;

    // A reader at the section, none when the file has no such section.
    std::optional<Section_reader> section(std::uint8_t id) const
    {
        const auto found = directory.find(id);
        if (found == directory.end())
            return std::nullopt;
        return Section_reader(bytes, found->second);
    }
};

} // namespace Vexa_runtimecore::Geocoding

#pragma once

// Dictionary trees as the tests need them: built in memory from keys, and
// the same node array written as a dictionary part into a locator container
// in the test's temporary folder and loaded back.

#include "geocoding/search/Dictionary_tree.h"

#include <memory>
#include <string>
#include <vector>

namespace geocoding_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

std::vector<std::uint32_t> node_values(const Geocoding::Dictionary_tree& tree);

// Writes the part ".GGD" with `number` into a container and loads its tree
// through the container's stream, after reading the header as the data
// manager does; `number_read` gets the header's number.
std::shared_ptr<Geocoding::Dictionary_tree> load_tree_from_container(const std::vector<std::uint32_t>& values,
    bool in_memory, std::uint32_t number = 7, std::uint32_t* number_read = nullptr);

// Keys sorted by code units without repeats.
std::vector<std::u16string> sorted_unique(std::vector<std::u16string> keys);

} // namespace geocoding_test

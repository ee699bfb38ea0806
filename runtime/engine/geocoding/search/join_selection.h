#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The lookup (a relationship or a level-2 dictionary) that joins a set of
// components: the first whose inputs are exactly the components is taken at
// once; otherwise the one covering the most components, on equal coverage
// the one with fewer inputs, on a tie the earlier. A lookup covering none is
// never chosen.
struct Join_candidates
{
    std::function<std::size_t()> count;
    std::function<std::size_t(std::size_t lookup)> input_count;
    std::function<std::uint32_t(std::size_t lookup, std::size_t input)> input_dictionary;
};

std::optional<std::size_t> choose_join(
    const Join_candidates& candidates, const std::vector<std::uint32_t>& component_dictionaries);

} // namespace Vexa_runtimecore::Geocoding

#pragma once

#include "network_analyst/sequencing/Tsp_cost_context.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The tour an annealing starts from. What the matrix shows of the network
// is looked at first: a no-U-turn stop with one entry cut off from every
// other stop is fixed to its other entry, and stops that can only be left
// or only be reached (dead ends, one-way access) go to the ends of the
// tour with the stops only they lead to or come from. The rest is nearest
// neighbour, choosing entries where stops have two. Chosen entries are left
// in the context's stops; no solution throws as fail_unreachable does.
class Tsp_start_tour
{
public:
    // range: the solver's position range; random: its generator.
    Tsp_start_tour(Tsp_cost_context& context, bool preserve_first, bool preserve_last, bool static_mode,
        const std::array<std::int32_t, 2>& range, std::mt19937& random);

    std::vector<std::int32_t> build();

    // A stop index with a side bit (true: its flipped entry).
    struct Chained
    {
        std::int32_t stop;
        bool flipped;
    };
    using Chain = std::vector<Chained>;

    // The tour from the dead-end stops, or empty without any.
    std::vector<std::int32_t> place_end_stops();
    // Over all stops in their current entries; empty when some stop cannot
    // be reached from the ones placed.
    std::vector<std::int32_t> nearest_neighbour(std::int32_t start) const;
    // Over the stops outside preset (start included), choosing entries:
    // sides holds each stop's side bit, in and out. Empty on failure.
    std::vector<std::int32_t> nearest_neighbour_with_sides(
        std::int32_t start, const std::vector<bool>& preset, std::vector<bool>& sides) const;

private:
    bool finite(std::int32_t from_entry, std::int32_t to_entry) const;
    std::int32_t entry(std::int32_t s, bool flipped) const { return context_->entry(s, flipped); }
    // The stop's entries reach, or are reached from, another stop's.
    bool leaves(std::int32_t s, std::int32_t e) const;
    bool arrives(std::int32_t s, std::int32_t e) const;
    Chain grow_chain(std::int32_t x, bool forward) const;
    void flip_sides(const std::vector<bool>& sides);

    Tsp_cost_context* context_;
    bool preserve_first_;
    bool preserve_last_;
    bool static_mode_;
    const std::array<std::int32_t, 2>* range_;
    std::mt19937* random_;
};

} // namespace Vexa_runtimecore::Network_analyst

#pragma once

#include "network_analyst/sequencing/Tsp_cost_context.h"
#include "network_analyst/sequencing/Tsp_stop.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// One way of changing a tour at two positions i < j: it prices the tour
// after the change from the cost of the current one (by the links that
// change), applies it, and tells for each position of the new tour where its
// stop was and whether it is flipped, which is what the schedule of a tour
// is walked with.
class Tsp_move
{
public:
    struct Mapping
    {
        // The stop now at a, and the one now at a - 1, use their flipped
        // entries.
        bool flipped;
        bool previous_flipped;
        // Their positions in the current tour.
        std::int32_t position;
        std::int32_t previous_position;
    };

    Tsp_move(Tsp_cost_context& context, bool preserve_first, bool preserve_last)
        : context_(&context)
        , preserve_first_(preserve_first)
        , preserve_last_(preserve_last)
    { }
    Tsp_move(const Tsp_move&) = delete;
    Tsp_move& operator=(const Tsp_move&) = delete;
    virtual ~Tsp_move() = default;

    // The total cost of the tour after the move, given the current total.
    virtual double evaluate(
        const std::vector<std::int32_t>& tour, double cost, std::int32_t i, std::int32_t j) const = 0;
    virtual void apply(
        std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const = 0;
    // For position a of the tour after the move.
    virtual Mapping map(std::int32_t a, std::int32_t i, std::int32_t j) const;
    // The current position of the stop the move puts first.
    virtual std::int32_t first(std::int32_t i, std::int32_t j) const;

    // The solver's, shared by every move over its stops.
    Tsp_cost_context& context() const noexcept { return *context_; }
    bool preserve_first() const noexcept { return preserve_first_; }
    bool preserve_last() const noexcept { return preserve_last_; }

protected:
    // The last position a transposed block may reach.
    std::int32_t last_movable(std::int32_t n) const noexcept { return preserve_last_ ? n - 2 : n - 1; }
    double link(const std::vector<std::int32_t>& tour, std::int32_t p, std::int32_t q) const;
    // x without the link p -> q, with the link r -> s.
    double replace(const std::vector<std::int32_t>& tour, double x, std::int32_t p, std::int32_t q, std::int32_t r,
        std::int32_t s) const;
    // The same, r and s flipped when asked.
    double replace_with_sides(const std::vector<std::int32_t>& tour, double x, std::int32_t p, std::int32_t q,
        std::int32_t r, bool flip_r, std::int32_t s, bool flip_s) const;
    // Each link of t[i..j] replaced by its reverse, the stops flipped when
    // asked.
    double reversed_links(
        const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j, bool flipped) const;
    // The block's links with both ends flipped, in their own direction.
    double flipped_links(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const;
    // With preserve_first, a change starting at position 1 also turns the
    // first stop; with preserve_last, one ending at n - 2 the last.
    bool flips_first(std::int32_t i) const noexcept { return preserve_first_ && i == 1; }
    bool flips_last(std::int32_t j, std::int32_t n) const noexcept { return preserve_last_ && j == n - 2; }
    // The links into t[i] and out of t[j] once the stops at i and j (and the
    // preserved end stops next to them) are turned round and exchanged.
    double turned_ends(const std::vector<std::int32_t>& tour, double x, std::int32_t i, std::int32_t j) const;
    void flip_turned_ends(
        const std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const;

    // Current positions of the stops at p after each kind of change.
    static std::int32_t swapped_position(std::int32_t p, std::int32_t i, std::int32_t j) noexcept
    {
        return p == i ? j : (p == j ? i : p);
    }
    static std::int32_t inverted_position(std::int32_t p, std::int32_t i, std::int32_t j) noexcept
    {
        return i <= p && p <= j ? i + j - p : p;
    }
    std::int32_t transposed_position(std::int32_t p, std::int32_t i, std::int32_t j) const noexcept;
    // The position of the first stop after a swap or an inversion, and after
    // a transpose.
    static std::int32_t first_after_reorder(std::int32_t i, std::int32_t j) noexcept { return i == 0 ? j : 0; }
    std::int32_t first_after_transpose(std::int32_t i, std::int32_t j) const noexcept;

    static void flip_range(
        const std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j);
    // Moves t[i..j] to end at the last movable position.
    void transpose(std::vector<std::int32_t>& tour, std::int32_t i, std::int32_t j) const;

private:
    Tsp_cost_context* context_;
    bool preserve_first_;
    bool preserve_last_;
};

} // namespace Vexa_runtimecore::Network_analyst

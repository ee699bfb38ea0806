#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// What the restrictions in force say about the elements of one type, kept
// per eid once asked: an evaluated restriction costs an evaluator call and
// the weight reads behind it, and a search asks about the same edges and
// junctions over and over. The two answers are kept apart because a caller
// asks for the penalty only of an element it may pass: whether one of the
// prohibiting restrictions the index holds no bits for applies, and which of
// up to maximum_penalising penalising restrictions hold. One byte an eid,
// taken on the first use.
class Restriction_state_cache
{
public:
    static constexpr std::uint8_t prohibition_known = 0x80;
    static constexpr std::uint8_t prohibited = 0x40;
    static constexpr std::uint8_t penalties_known = 0x20;
    // Bit i: the i-th penalising restriction holds.
    static constexpr std::uint8_t penalty_mask = 0x1f;
    static constexpr std::size_t maximum_penalising = 5;

    // Forgets every state; eids run from 1 to count.
    void reset(std::int64_t count);
    // Forgets the states, keeping their room: the values behind them changed.
    void forget();

    // The state of a checked eid, 0 until something is known.
    std::uint8_t& state(std::int64_t eid)
    {
        if (states_.empty())
            states_.assign(static_cast<std::size_t>(count_ + 1), 0);
        return states_[static_cast<std::size_t>(eid)];
    }

private:
    std::int64_t count_ = 0;
    std::vector<std::uint8_t> states_;
};

} // namespace Vexa_runtimecore::Geodatabase

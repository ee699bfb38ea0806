/*
 * Steps through a caller's array of kinds, starting on the first entry, so that kind() can be read
 * before next() is called.
 */
#pragma once

#include "labeling/placement/Alternative_positions_generator.h"

#include <cstddef>

namespace Vexa_runtimecore::Labeling {

// The kinds of a list it does not own, which outlives it, in list order.
class Positions_array_based_generator : public Alternative_positions_generator
{
public:
    Positions_array_based_generator(const std::int32_t* kinds, std::size_t count)
        : kinds_(kinds)
        , count_(count)
    { }
    Positions_array_based_generator(const Positions_array_based_generator&) = delete;
    Positions_array_based_generator& operator=(const Positions_array_based_generator&) = delete;

    bool next() override
    {
        // With three kinds, next() returns true, true and then false for good.
        if (++index_ >= count_)
            done_ = true;
        return !done_;
    }
    // After the end this stays on the last kind, so the list needs at least one entry.
    std::int32_t kind() const override { return kinds_[done_ ? count_ - 1 : index_]; }
    double fraction() const override { return 0; }

private:
    const std::int32_t* kinds_;
    std::size_t count_;
    std::size_t index_ = 0;
    bool done_ = false;
};

} // namespace Vexa_runtimecore::Labeling

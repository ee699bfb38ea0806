/*
 * Steps through the placement kinds 0 to 7 in a ring, beginning just after the start kind and
 * ending when it comes round to it again.
 */
#pragma once

#include "labeling/placement/Alternative_positions_generator.h"

namespace Vexa_runtimecore::Labeling {

// The other seven kinds around a point after `start`, wrapping after 7.
class Offset_point_positions_generator : public Alternative_positions_generator
{
public:
    explicit Offset_point_positions_generator(std::int32_t start)
        : current_(start == 7 ? 0 : start + 1)
        , start_(start)
    { }

    // Started at 6, the kinds are 7, 0, 1 and so on to 5; reaching 6 returns false.
    bool next() override
    {
        current_ = current_ + 1 == 8 ? 0 : current_ + 1;
        return current_ != start_;
    }
    std::int32_t kind() const override { return current_; }
    double fraction() const override { return 0; }

private:
    std::int32_t current_;
    std::int32_t start_;
};

} // namespace Vexa_runtimecore::Labeling

#pragma once

#include "labeling/placement/Alternative_positions_generator.h"

namespace Vexa_runtimecore::Labeling {

// One Along kind at 16 fractions: the middle twice, then out by `step` in
// alternating directions.
class Positions_along_line_generator : public Alternative_positions_generator
{
public:
    Positions_along_line_generator(std::int32_t kind, double step)
        : kind_(kind)
        , step_(step)
    { }

    bool next() override { return ++n_ <= 15; }
    std::int32_t kind() const override { return kind_; }
    double fraction() const override
    {
        if (n_ == 0)
            return 0.5;
        return 0.5 + (n_ / 2) * step_ * (n_ % 2 == 1 ? -1 : 1);
    }

private:
    std::int32_t kind_;
    double step_;
    std::int32_t n_ = 0;
};

} // namespace Vexa_runtimecore::Labeling

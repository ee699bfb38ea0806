#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// A 16-bit floating-point code scaled to the largest value of its data: four
// exponent bits over twelve mantissa bits, 0xFFFF meaning no value.
class Scaled_half_codec
{
public:
    // From the data's maximum M = f · 2^x (0.5 ≤ f < 1): bias x − 15.
    void set_max(double maximum);
    double decode(std::uint8_t low, std::uint8_t high) const;

    std::int32_t bias() const noexcept { return bias_; }
    double factor() const noexcept { return factor_; }

private:
    std::int32_t bias_ = 0;
    double factor_ = 1.0;
};

} // namespace Vexa_runtimecore::Geodatabase

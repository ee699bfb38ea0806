/*
 * Expands two-byte codes to doubles on a scale that set_max derives from the data's maximum; it
 * must run before decode, or the bias stays 0.
 */
#include "network_analyst/index/Scaled_half_codec.h"

#include <cmath>

namespace Vexa_runtimecore::Geodatabase {

void Scaled_half_codec::set_max(double maximum)
{
    if (maximum > 0 && std::isfinite(maximum)) {
        int exponent = 0;
        std::frexp(maximum, &exponent);
        bias_ = exponent - 15;
        factor_ = std::ldexp(1.0, bias_);
    } else {
        bias_ = 0;
        factor_ = 1.0;
    }
}

double Scaled_half_codec::decode(std::uint8_t low, std::uint8_t high) const
{
    if (low == 0xFF && high == 0xFF)
        return -1.0;
    const int exponent = high >> 4;
    const int mantissa = (high & 0x0F) * 256 + low;
    if (exponent == 0)
        return std::ldexp(mantissa, bias_ - 12);
    // A maximum of 100 is 0.78125 · 2^7, so the bias is -8; low 0x00 and high 0xF9 give (0.5 +
    // 2304 / 8192) · 2^7 = 100.
    return std::ldexp(0.5 + std::ldexp(mantissa, -13), bias_ + exponent);
}

} // namespace Vexa_runtimecore::Geodatabase

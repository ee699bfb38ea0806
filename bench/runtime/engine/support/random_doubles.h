#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Doubles with random mantissas in [-1, 1) and exponents from -30 to 30,
// repeatable by seed: the input of the number-text benchmarks.
inline std::vector<double> random_doubles(std::uint64_t seed, std::size_t count = 1000000)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::vector<double> made(count);
    for (double& value : made)
        value = std::ldexp(mantissa(random), exponent(random));
    return made;
}

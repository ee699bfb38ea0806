#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The stored description of one weight: its value type, a hint on what the
// listed values mean and those values.
struct Weight_def
{
    std::int32_t type = 0; // 0 none, 1 boolean, 2 integer, 3 float, 4 double
    std::int32_t hint = 0;
    bool boolean_a = false;
    bool boolean_b = false;
    std::int32_t count = 0; // listed values the definition claims
    std::vector<std::int32_t> integers;
    std::vector<float> floats;
    std::vector<double> doubles;

    // Reads one definition from its byte string. Only the values the bytes
    // hold are kept, so a count beyond them allocates nothing; the codec
    // builder refuses such a definition. A type above 4 is refused here.
    static Weight_def decode(const std::uint8_t* bytes, std::int64_t length);
    static std::int32_t decode_type(std::uint8_t byte0);
    static std::int32_t decode_hint(std::uint8_t byte0);

    // The number of values the bytes held.
    std::int64_t values_read() const noexcept;
};

} // namespace Vexa_runtimecore::Geodatabase

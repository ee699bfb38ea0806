// Fuzz entry: decodes the input as base64 text; the decoded bytes, encoded and
// decoded again, come back unchanged, and encoding the raw input round-trips.

#include "common/text/base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Common = Vexa_runtimecore::Common;

namespace {

std::string encode(const std::string& bytes)
{
    return Common::base64_encode(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string decoded = Common::base64_decode(input);
    if (Common::base64_decode(encode(decoded)) != decoded)
        std::abort();
    if (Common::base64_decode(encode(input)) != input)
        std::abort();
    return 0;
}

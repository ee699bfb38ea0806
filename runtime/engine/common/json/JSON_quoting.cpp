#include "common/json/JSON_quoting.h"

#include <algorithm>

namespace Vexa_runtimecore::Common {

void append_json_quoted_string(std::string_view value, std::string& out)
{
    // Through a buffer on the stack, a piece at a time, so that a long value
    // never makes the output reserve room for its worst case.
    constexpr std::size_t piece = 256;
    char buffer[max_json_quoted_size(piece)];
    const auto* const bytes = reinterpret_cast<const unsigned char*>(value.data());
    out.push_back('"');
    for (std::size_t start = 0; start < value.size(); start += piece) {
        const std::size_t last = start + std::min(piece, value.size() - start);
        const char* const end = write_json_escaped(bytes, start, last, buffer);
        out.append(buffer, static_cast<std::size_t>(end - buffer));
    }
    out.push_back('"');
}

} // namespace Vexa_runtimecore::Common

#include "common/json/JSON_quoting.h"

namespace Vexa_runtimecore::Common {

namespace {

// Escape of each byte below 0x80 that needs one; "/" is decided by its neighbour.
const char* escape_of(unsigned char byte)
{
    static constexpr const char* control_escapes[0x20] = {
        "\\u0000",
        "\\u0001",
        "\\u0002",
        "\\u0003",
        "\\u0004",
        "\\u0005",
        "\\u0006",
        "\\u0007",
        "\\b",
        "\\t",
        "\\n",
        "\\u000b",
        "\\f",
        "\\r",
        "\\u000e",
        "\\u000f",
        "\\u0010",
        "\\u0011",
        "\\u0012",
        "\\u0013",
        "\\u0014",
        "\\u0015",
        "\\u0016",
        "\\u0017",
        "\\u0018",
        "\\u0019",
        "\\u001a",
        "\\u001b",
        "\\u001c",
        "\\u001d",
        "\\u001e",
        "\\u001f",
    };
    if (byte < 0x20)
        return control_escapes[byte];
    if (byte == '"')
        return "\\\"";
    if (byte == '\\')
        return "\\\\";
    return nullptr;
}

} // namespace

void append_json_quoted_string(std::string_view value, std::string& out)
{
    out.push_back('"');
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(value[i]);
        const char* escape = escape_of(byte);
        if (escape == nullptr && byte == '/' && i > 0 && value[i - 1] == '<')
            escape = "\\/";
        if (escape == nullptr)
            continue;
        out.append(value.substr(run_start, i - run_start));
        out.append(escape);
        run_start = i + 1;
    }
    out.append(value.substr(run_start));
    out.push_back('"');
}

} // namespace Vexa_runtimecore::Common

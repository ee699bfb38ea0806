// Fuzz entry: reads the input token by token with every accessor the current
// token allows, and looks ahead with save/restore and current_value_text.

#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Common = Vexa_runtimecore::Common;
using Common::JSON_token;

namespace {

void read_accessors(const Common::JSON_parser& parser)
{
    try {
        parser.current_string();
    } catch (const Common::JSON_exception&) { }
    try {
        parser.current_double();
        parser.current_int64();
        parser.current_int32();
    } catch (const Common::JSON_exception&) { }
    parser.current_token_text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Common::JSON_parser parser(text);
        std::size_t count = 0;
        while (parser.next_token() != JSON_token::none) {
            read_accessors(parser);
            if (++count % 7 == 0 && parser.save_state()) {
                parser.current_value_text();
                parser.restore_state();
            }
        }
    } catch (const Common::JSON_exception&) { }
    return 0;
}

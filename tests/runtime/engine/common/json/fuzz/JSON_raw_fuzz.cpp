// Fuzz entry: appends the input as raw JSON inside an array; when accepted, the
// written document must read completely.

#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Common = Vexa_runtimecore::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Common::JSON_string_writer writer;
    writer.start_array();
    try {
        writer.add_raw_json(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Common::JSON_exception&) { }
    writer.end_array();
    Common::JSON_parser parser(writer.get_json_string());
    try {
        while (parser.next_token() != Common::JSON_token::none) { }
    } catch (const Common::JSON_exception&) {
        std::abort();
    }
    return 0;
}

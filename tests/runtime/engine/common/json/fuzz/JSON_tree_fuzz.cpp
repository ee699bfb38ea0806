// Fuzz entry: builds a value tree from the input and writes it; the written
// text must read back, and its tree must write the same text again up to the
// member order of objects (so of the same length). Only a raw NUL byte in a
// string does not come back: it is written as \u0000, which the reader refuses
// to decode.

#include "common/json/JSON_array.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace Common = Vexa_runtimecore::Common;
using Common::JSON_token;

namespace {

std::shared_ptr<Common::JSON_value> read_tree(const std::string& text)
{
    Common::JSON_parser parser(text);
    if (parser.next_token() == JSON_token::start_object)
        return parser.read_object();
    return parser.read_array();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string written;
    try {
        written = read_tree(text)->to_string();
    } catch (const Common::JSON_exception&) {
        return 0;
    }
    if (text.find('\0') != std::string::npos)
        return 0;
    try {
        // The first rewrite may normalise (the double -0 reads back as the
        // integer 0); from then on the text is stable.
        const std::string rewritten = read_tree(written)->to_string();
        if (read_tree(rewritten)->to_string().size() != rewritten.size())
            std::abort();
    } catch (const Common::JSON_exception&) {
        std::abort();
    }
    return 0;
}

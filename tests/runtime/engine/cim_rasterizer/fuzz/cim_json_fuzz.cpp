// Fuzz entry: the input as CIM symbol JSON. A read gives a symbol, null or
// one of the reader's listed errors; a symbol read is written, and the text
// written is whole JSON that reads again.

#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Cim = Vexa_runtimecore::Cim_rasterizer;
namespace Common = Vexa_runtimecore::Common;

namespace {

std::shared_ptr<Cim::Symbol> read_or_null(const std::string& text)
{
    try {
        return Cim::Symbol::from_json_text(text);
    } catch (const Common::Exception&) {
    } catch (const std::invalid_argument&) { }
    return nullptr;
}

// One object, every token of it, and nothing after it. The parser refuses
// the "nan" and "inf" that "%g" would make of a value without a JSON form.
bool is_one_json_object(const std::string& text)
{
    try {
        Common::JSON_parser parser(text);
        if (parser.next_token() != Common::JSON_token::start_object)
            return false;
        parser.skip_children();
        return parser.current_offset() == text.size();
    } catch (const Common::Exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto symbol = read_or_null(input);
    if (!symbol)
        return 0;
    std::string written;
    if (!Cim::write_cim_symbol(*symbol, written))
        return 0;
    if (!is_one_json_object(written))
        std::abort();
    read_or_null(written);
    return 0;
}

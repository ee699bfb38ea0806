// Fuzz entry: reads the input as ISO date text. A date either reads or raises
// "Invalid date."; one that reads, written and read again, keeps its value
// (years 0-9999, the range the text form holds).

#include "common/errors/Common_exceptions.h"
#include "common/text/Date_time.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Common = Vexa_runtimecore::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Common::Date_time date;
    try {
        date = Common::Date_time::from_iso_string(text);
    } catch (const Common::Invalid_argument_exception& failure) {
        if (failure.message() != "Invalid date.")
            std::abort();
        return 0;
    }
    const std::string written = date.to_iso_string(false);
    if (written.size() != 26)
        return 0; // a year beyond four digits
    if (Common::Date_time::from_iso_string(written).milliseconds() != date.milliseconds())
        std::abort();
    date.to_iso_string(true);
    return 0;
}

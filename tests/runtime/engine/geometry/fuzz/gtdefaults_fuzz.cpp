// Fuzz entry: scans the input as a gtdefaults.json text. Entries read are
// written back in the file's plain form, which must scan to the same entries.

#include "geometry/spatial_reference/Geog_tran_defaults.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Vexa_runtimecore::Geometry::Geog_tran_defaults;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Geog_tran_defaults::Geog_tran_default_entry> entries;
    // A text the scanner rejects ends the run quietly; from here on a mismatch aborts, which the
    // fuzzer reports as a crash.
    if (!Geog_tran_defaults::parse(text, entries))
        return 0;
    std::string written = "{\"d\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // A step is held as one signed code but written as magnitude and sign flag: -5 becomes 5,1
        // and 5 becomes 5,0. Widening before the negation matters for -2147483648, whose magnitude
        // doesn't fit in a signed 32-bit integer.
        auto step = [](std::int32_t code) {
            return std::to_string(code < 0 ? -static_cast<long long>(code) : code) + "," + (code < 0 ? "1" : "0");
        };
        written += (i > 0 ? ",[" : "[") + std::to_string(e.from) + "," + std::to_string(e.to) + "," + step(e.first_step)
            + "," + step(e.second_step) + "]";
    }
    written += "]}";
    std::vector<Geog_tran_defaults::Geog_tran_default_entry> again;
    if (!Geog_tran_defaults::parse(written, again) || again.size() != entries.size())
        std::abort();
    // Equal sizes were established above, so one index serves both vectors; entries must also come
    // back in the same order.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (again[i].from != entries[i].from || again[i].to != entries[i].to
            || again[i].first_step != entries[i].first_step || again[i].second_step != entries[i].second_step)
            std::abort();
    }
    return 0;
}

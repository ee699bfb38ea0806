// Fuzz entry: the input's bytes as UTF-16 text (little-endian pairs) through
// the visual runs, the script runs to the end and the cluster numbers. Runs
// must cover the text exactly once and cluster numbers start at 0 and rise
// by at most one per code unit.

#include "labeling/text/Bidi_runs.h"
#include "labeling/text/ScriptRun.h"
#include "labeling/text/clusters.h"

#include <unicode/ubidi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Text = Vexa_runtimecore::Map_renderer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char16_t> text(size / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    const auto length = static_cast<std::int32_t>(text.size());

    UErrorCode error = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(0, 0, &error);
    if (bidi == nullptr)
        std::abort();
    Text::Bidi_runs runs(bidi);
    if (runs.compute(text.data(), length)) {
        std::vector<int> covered(text.size(), 0);
        for (const auto& run : runs.runs()) {
            if (run.logical_start < 0 || run.length < 0 || run.logical_start + run.length > length)
                std::abort();
            for (std::int32_t i = run.logical_start; i < run.logical_start + run.length; ++i)
                ++covered[static_cast<std::size_t>(i)];
        }
        for (const int count : covered)
            if (count != 1)
                std::abort();
    }
    ubidi_close(bidi);

    Text::ScriptRun script_runs(text.data(), 0, length);
    std::int32_t end = 0;
    while (script_runs.next()) {
        if (script_runs.getScriptStart() != end || script_runs.getScriptEnd() <= end
            || script_runs.getScriptEnd() > length)
            std::abort();
        end = script_runs.getScriptEnd();
    }
    if (end != length)
        std::abort();

    const auto clusters = Text::cluster_indices(text.data(), text.data() + text.size());
    if (clusters.size() != text.size())
        std::abort();
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const unsigned before = i == 0 ? 0u : clusters[i - 1];
        if ((i == 0 && clusters[i] != 0) || (i > 0 && clusters[i] != before && clusters[i] != before + 1))
            std::abort();
    }
    return 0;
}

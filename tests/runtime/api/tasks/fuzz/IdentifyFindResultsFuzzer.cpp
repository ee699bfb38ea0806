// Fuzz target of the identify and find result readers: the first byte
// chooses IdentifyResult::setJson or FindResult::setJson, the rest is the
// element's text. Every read leaves a feature. Nothing may throw.

#include "tasks/FindResult.h"
#include "tasks/IdentifyResult.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    if (data[0] % 2 == 0) {
        IdentifyResult result;
        result.setJson(text);
        result.setJson(text);
        if (!result.feature())
            std::abort();
    } else {
        FindResult result;
        result.setJson(text);
        if (!result.feature())
            std::abort();
    }
    return 0;
}

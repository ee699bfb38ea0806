// Fuzz target of the identify and find result readers: the first byte
// chooses IdentifyResult::setJson, FindResult::setJson or the whole reply's
// one walk, the rest is the text. Every read leaves a feature; the walk
// tells the error the reply's own error walk tells, and an array over the
// limit gives no elements. Nothing may throw.

#include "query/online_task.h"
#include "tasks/FindResult.h"
#include "tasks/IdentifyResult.h"
#include "tasks/Result_element.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    if (data[0] % 3 == 2) {
        const Result_reply read = read_result_reply(text, 3);
        const ServiceError expected = online_task_reply_error(text);
        if (read.error.isEmpty() != expected.isEmpty() || read.error.code() != expected.code()
            || read.error.message() != expected.message() || (read.over_limit && !read.elements.empty())
            || read.elements.size() > 3)
            std::abort();
    } else if (data[0] % 3 == 0) {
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

// Fuzz target of the identify and find result readers: the first byte
// chooses IdentifyResult::setJson, FindResult::setJson or the whole reply's
// one walk, the rest is the text. Every read leaves a feature; the walk
// tells the error the reply's own error walk tells, an array over the
// limit gives no elements, and the reply's bytes read in the walk that
// classifies them give what their text gives. Nothing may throw.

#include "network/classify_error_response.h"
#include "query/online_task.h"
#include "tasks/FindResult.h"
#include "tasks/IdentifyResult.h"
#include "tasks/Result_element.h"
#include "tasks/Result_reply_reader.h"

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
        // The bytes read in the walk that classifies them read as their text.
        const QByteArray body(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
        Result_reply_reader reader(3);
        const int code = classify_reply_body(body, &reader);
        const Result_reply walked = reader.take(body);
        const Result_reply as_text = read_result_reply(QString::fromUtf8(body), 3);
        if (code != classify_reply_body(body) || walked.error.code() != as_text.error.code()
            || walked.error.message() != as_text.error.message() || walked.over_limit != as_text.over_limit
            || walked.elements.size() != as_text.elements.size())
            std::abort();
        for (std::size_t i = 0; i < walked.elements.size(); ++i)
            if (walked.elements[i].value != as_text.elements[i].value
                || walked.elements[i].attributes != as_text.elements[i].attributes
                || walked.elements[i].geometry != as_text.elements[i].geometry)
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

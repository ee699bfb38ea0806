// Fuzz target of the query package's readers: the first byte chooses
// RelatedRecordSet::setJson or ImageServiceInfo::fromJson (and the online
// tasks' reply test), the rest is the text. Nothing may throw; a second read
// of a reply appends exactly as many groups as the first read made.

#include "query/ImageServiceInfo.h"
#include "query/RelatedRecordSet.h"
#include "query/online_task.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    static_cast<void>(online_task_reply_error(text));
    if (data[0] % 2 == 0) {
        RelatedRecordSet set;
        set.setJson(text);
        const int groups = set.relatedRecordGroups().size();
        set.setJson(text);
        if (set.relatedRecordGroups().size() != 2 * groups)
            std::abort();
        static_cast<void>(set.fields());
    } else {
        ImageServiceInfo info;
        info.fromJson(text, QStringLiteral("u"));
        const ImageServiceInfo copy = info;
        if (copy.fields().size() != info.fields().size())
            std::abort();
        static_cast<void>(info.extent());
    }
    return 0;
}

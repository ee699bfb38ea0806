// Fuzz target of the edit-outcome and query-reply readers: the first byte
// picks FeatureEditResult, FeatureEditError, AttachmentInfo or the query
// result reader (with a feature cap taken from the byte), the rest is the
// text it reads. Whatever the text, the reader returns and the result can be
// walked to its end.

#include "data/AttachmentInfo.h"
#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "features/Feature.h"
#include "features/FeatureEditError.h"
#include "features/FeatureEditResult.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 4) {
    case 0: {
        FeatureEditResult result;
        result.setJson(json);
        (void)result.error().toString();
        break;
    }
    case 1: {
        FeatureEditError error;
        error.setJson(json);
        if (error.toString().isEmpty())
            std::abort();
        break;
    }
    case 2: {
        AttachmentInfo info;
        info.setJson(json);
        break;
    }
    default: {
        const int cap = int(data[0] / 4) - 1;
        FeatureResult result(json, cap, nullptr);
        auto* features = static_cast<FeatureQueryIterator*>(result.iterator());
        if (!features)
            std::abort();
        qint64 walked = 0;
        while (Feature* feature = features->next()) {
            (void)feature->toJson();
            ++walked;
        }
        if (walked != result.featureCount())
            std::abort();
        break;
    }
    }
    return 0;
}

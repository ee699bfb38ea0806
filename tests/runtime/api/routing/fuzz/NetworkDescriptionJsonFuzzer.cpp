// Fuzz target of the network description reader: whatever the text, the
// reader returns, and a second read of the same text doubles every list.

#include "routing/NetworkDescription.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    NetworkDescription description;
    if (!description.fromJson(json))
        return 0;
    const int costs = description.costAttributes().size();
    const int languages = description.supportedDirectionsLanguages().size();
    description.fromJson(json);
    if (description.costAttributes().size() != 2 * costs
        || description.supportedDirectionsLanguages().size() != 2 * languages)
        std::abort();
    return 0;
}

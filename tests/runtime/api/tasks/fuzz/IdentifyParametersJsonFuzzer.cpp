// Fuzz target of IdentifyParameters::setJson: the text is read, written and
// read again; copies write what their sources write. Nothing may throw.

#include "tasks/IdentifyParameters.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    IdentifyParameters parameters;
    parameters.setJson(text);
    const QString json = parameters.toJson();
    const IdentifyParameters copy(parameters);
    if (copy.toJson() != json)
        std::abort();
    IdentifyParameters again;
    again.setJson(json);
    static_cast<void>(again.toJson());
    return 0;
}

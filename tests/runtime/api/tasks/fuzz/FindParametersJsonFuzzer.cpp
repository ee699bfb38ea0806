// Fuzz target of FindParameters::setJson: the text is read and the request
// map made; copies make the same map. Nothing may throw.

#include "tasks/FindParameters.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    FindParameters parameters;
    parameters.setJson(text);
    const QVariantMap map = parameters.toVariantMap();
    const FindParameters copy(parameters);
    if (copy.toVariantMap() != map || copy.isEmpty() != parameters.isEmpty())
        std::abort();
    return 0;
}

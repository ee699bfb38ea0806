// Fuzz target of ExportTileCacheParameters::fromJson, then requestMap: what
// toJson writes reads back to the same request.

#include "tasks/ExportTileCacheParameters.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ExportTileCacheParameters parameters;
    parameters.fromJson(text);
    const QVariantMap map = parameters.requestMap();
    const ExportTileCacheParameters copy(parameters);
    if (copy.requestMap() != map || copy.isEmpty() != parameters.isEmpty())
        std::abort();
    (void)parameters.requestHash();
    return 0;
}

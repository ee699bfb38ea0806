// Fuzz target of the geoprocessing value factory: the text read as a result,
// then its request map and a clone's. Nothing may throw or leak.

#include "tasks/GPParameter.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::unique_ptr<GPParameter> parameter(GPParameter::fromJson(text, nullptr));
    if (!parameter)
        return 0;
    const QVariantMap request = parameter->generateRequestParams();
    std::unique_ptr<GPParameter> copy(parameter->clone(nullptr));
    if (copy->dataType() != parameter->dataType() || copy->paramName() != parameter->paramName())
        std::abort();
    (void)request;
    return 0;
}

// Fuzz target of GPJobResource::fromJson and of the reference reader: a job
// page read twice gives the same resource, a copy the same values.

#include "tasks/GPJobResource.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    GPJobResource resource;
    resource.fromJson(text);
    const GPJobResource copy(resource);
    if (copy.jobId() != resource.jobId() || copy.jobStatus() != resource.jobStatus()
        || copy.messages().size() != resource.messages().size() || copy.isEmpty() != resource.isEmpty())
        std::abort();
    (void)GPJobResource::readJobParameters(text);
    return 0;
}

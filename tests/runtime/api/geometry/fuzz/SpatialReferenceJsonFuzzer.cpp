// Fuzz target of SpatialReference::fromJson: whatever the text, it returns
// without throwing, and a reference it made writes JSON that reads back to
// an equal reference: the engine reads its own coordinate-system text again,
// names holding quotes too.

#include "geometry/SpatialReference.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    SpatialReference sr(4326);
    sr.fromJson(json);
    if (sr.isEmpty())
        return 0;
    SpatialReference again;
    again.fromJson(sr.toJson());
    if (again != sr)
        std::abort();
    return 0;
}

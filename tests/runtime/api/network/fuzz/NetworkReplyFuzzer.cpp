// Fuzz target of the readers of routing and upload replies: whatever the
// text, decode_compressed_geometry and Upload_response::from_json return
// without throwing; a decoded polyline has one path of at most one vertex
// per four characters (a vertex takes two signed numbers), and an upload
// response without success, item texts or date counts as empty.

#include "network/Upload_response.h"
#include "network/decode_compressed_geometry.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const Polyline line = decode_compressed_geometry(text, SpatialReference());
    if (!line.isEmpty() && (line.pathCount() != 1 || line.pointCount() > text.size() / 4))
        std::abort();

    const Upload_response response = Upload_response::from_json(text);
    const bool nothing = !response.success && response.item_id.isEmpty() && response.item_name.isEmpty()
        && response.description.isEmpty() && response.date.isNull() && !response.committed
        && response.service_name.isEmpty();
    if (response.is_empty() != nothing)
        std::abort();
    return 0;
}

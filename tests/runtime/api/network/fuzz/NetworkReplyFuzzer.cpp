// Fuzz target of the readers of service replies: whatever the text,
// decode_compressed_geometry, Upload_response::from_json, the reply
// classification and the token-answer reader return without throwing; a decoded polyline has one path
// of at most one vertex per four characters (a vertex takes two signed
// numbers), an upload response without success, item texts or date counts
// as empty, a reply's code is one the state machine knows, and no token
// keeps a CR LF pair.

#include "network/Upload_response.h"
#include "network/classify_error_response.h"
#include "network/decode_compressed_geometry.h"
#include "network/token_answer.h"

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

    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    const int code = classify_reply_body(body);
    if (code < 0 || code > 8 || code == 5 || code == 6 || code == 7)
        std::abort();

    const Token_answer token = read_token_answer(body, size > 0 && (data[0] & 1) != 0, QStringLiteral("app"));
    if (!body.startsWith('{') && token.token.contains(QLatin1String("\r\n")))
        std::abort();
    return 0;
}

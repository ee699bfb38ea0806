// Fuzz target of the public API's JSON readers: service error replies, time
// infos, layer sync infos, and any object or array text. Whatever the input,
// every reader returns without throwing, and what the map and list readers
// built writes as JSON that they read again; from then on the text is stable
// (the first pass may drop what JSON cannot carry: a NaN becomes null, which
// a list then drops).

#include "core/LayerSyncInfo.h"
#include "core/ServiceError.h"
#include "core/TimeInfo.h"
#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

template <typename Container, typename Read, typename Write>
void check_round_trip(const Container& value, Read read, Write write)
{
    Container once;
    if (!read(once, write(value)))
        std::abort();
    const QString json = write(once);
    Container twice;
    if (!read(twice, json) || write(twice) != json)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    QVariantMap map;
    json_to_variant_map(map, text);
    check_round_trip(
        map, [](QVariantMap& out, const QString& json) { return json_to_variant_map(out, json); },
        [](const QVariantMap& in) { return variant_map_to_json(in); });

    QVariantList list;
    json_array_to_variant_list(list, QStringLiteral("array"), text);
    check_round_trip(
        list,
        [](QVariantList& out, const QString& json) {
            return json_array_to_variant_list(out, QStringLiteral("array"), json);
        },
        [](const QVariantList& in) { return variant_list_to_json(in); });

    ServiceError error;
    error.fromJson(text);
    ServiceError error_again;
    error_again.fromJson(error.toJson());
    if (error_again.code() != error.code() || error_again.message() != error.message()
        || error_again.details() != error.details())
        std::abort();

    TimeInfo info;
    info.fromJson(text);
    info.toString();

    LayerSyncInfo sync;
    sync.setJson(text);
    LayerSyncInfo sync_again;
    sync_again.setJson(sync.toJson());
    if (sync_again.toJson() != sync.toJson())
        std::abort();
    return 0;
}

// Fuzz target of the dynamic map service layer's export requests: the input
// gives an engine request (four doubles of extent, width, height) and picks
// the layer's spatial reference (WGS 84, Web Mercator, another one) and
// whether the map wraps around. Whatever the numbers, building the request
// extent and its query items returns, with "bbox" and "format" always there
// and "size" only for a positive size.

#include "layers/Terrix_dynamic_map_service_impl.h"

#include "map/Map.h"
#include "network/Connect_message.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

// One layer per spatial reference, initialised from a description once.
Terrix_dynamic_map_service_impl& layer_of(int index)
{
    static const std::array<const char*, 3> wkids { "4326", "3857", "2193" };
    static std::array<std::unique_ptr<Terrix_dynamic_map_service_impl>, 3> layers;
    auto& layer = layers.at(std::size_t(index));
    if (!layer) {
        layer = std::make_unique<Terrix_dynamic_map_service_impl>();
        layer->set_url(QStringLiteral("http://127.0.0.1:9/s"));
        Connect_message reply;
        reply.response = QByteArray(R"({"spatialReference":{"wkid":)") + wkids.at(std::size_t(index))
            + R"(},"fullExtent":{"xmin":-180,"ymin":-90,"xmax":180,"ymax":90},"layers":[{"id":0,"name":"a",)"
              R"("defaultVisibility":false,"subLayerIds":[1]},{"id":1,"name":"b"}]})";
        layer->on_receive_connect_response(reply);
    }
    return *layer;
}

template <typename T>
T take(const uint8_t*& data, size_t& size)
{
    T value {};
    const size_t count = std::min(size, sizeof(T));
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto choice = take<uint8_t>(data, size);
    const auto xmin = take<double>(data, size);
    const auto ymin = take<double>(data, size);
    const auto xmax = take<double>(data, size);
    const auto ymax = take<double>(data, size);
    const auto width = take<int32_t>(data, size);
    const auto height = take<int32_t>(data, size);
    static Map map;
    map.setWrapAroundEnabled(choice & 0x10);
    Terrix_dynamic_map_service_impl& layer = layer_of(choice % 3);
    layer.set_map(&map);
    const Envelope sent = layer.request_extent(xmin, ymin, xmax, ymax);
    const QHash<QString, QString> items = layer.export_query(width, height, sent);
    layer.set_map(nullptr);
    if (!items.contains(QStringLiteral("bbox")) || items.value(QStringLiteral("format")) != QLatin1String("png32"))
        std::abort();
    if (items.contains(QStringLiteral("size")) != (width > 0 && height > 0))
        std::abort();
    return 0;
}

// The dynamic map service layer's two hot paths against their floors:
// - one export request per engine request for random views (extent, query
//   items, message handed on), beside the bare engine request callback that
//   does no work at all: the difference is the API's cost per request;
// - the hand-over of a 1920 x 1080 PNG answer to the engine image layer
//   (staleness check on the layer's thread, decoding and set_image on the
//   thread pool), beside QImage::loadFromData of the same bytes, which any
//   reader must do; aimed at 10 % overhead at most.

#include "layers/Terrix_dynamic_map_service_impl.h"

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"

#include "map_renderer/tiles/Service_image_layer.h"

#include "support/Ratio_reporter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

namespace Engine = Vexa_runtimecore::Map_renderer;

struct View
{
    double xmin, ymin, xmax, ymax;
};

const std::vector<View>& views()
{
    static const std::vector<View> list = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> centre_x(-170, 170);
        std::uniform_real_distribution<double> centre_y(-80, 80);
        std::uniform_real_distribution<double> half(0.001, 10);
        std::vector<View> made;
        for (int i = 0; i < 1024; ++i) {
            const double x = centre_x(random), y = centre_y(random), h = half(random);
            made.push_back({ x - h, y - h * 0.75, x + h, y + h * 0.75 });
        }
        return made;
    }();
    return list;
}

// A layer of a service with five sub-layers, two of them hidden.
Terrix_dynamic_map_service_impl& layer()
{
    static Terrix_dynamic_map_service_impl* made = [] {
        auto* impl = new Terrix_dynamic_map_service_impl();
        impl->set_url(QStringLiteral("http://127.0.0.1:9/s"));
        Connect_message reply;
        reply.response = R"({"spatialReference":{"wkid":4326},"fullExtent":{"xmin":-180,"ymin":-90,"xmax":180,)"
                         R"("ymax":90},"layers":[{"id":0,"name":"a"},{"id":1,"name":"b","defaultVisibility":false,)"
                         R"("subLayerIds":[2,3]},{"id":2,"name":"c"},{"id":3,"name":"d"},{"id":4,"name":"e",)"
                         R"("defaultVisibility":false}]})";
        impl->on_receive_connect_response(reply);
        return impl;
    }();
    return *made;
}

class Idle_callback : public Engine::Service_image_layer::Image_request_callback
{
public:
    void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax, double ymax,
        const std::uint8_t* context) override
    {
        benchmark::DoNotOptimize(width + height + xmin + ymin + xmax + ymax);
        benchmark::DoNotOptimize(context);
    }
};

void request_floor(benchmark::State& state)
{
    const auto callback = std::make_shared<Idle_callback>();
    Engine::Service_image_layer::Image_request_callback* engine_side = callback.get();
    std::size_t i = 0;
    for (auto _ : state) {
        const View& v = views()[i++ % views().size()];
        engine_side->request_image(800, 600, v.xmin, v.ymin, v.xmax, v.ymax, nullptr);
    }
}

void request_api(benchmark::State& state)
{
    Terrix_dynamic_map_service_impl& impl = layer();
    std::size_t i = 0;
    for (auto _ : state) {
        const View& v = views()[i++ % views().size()];
        impl.on_request_image(800, 600, v.xmin, v.ymin, v.xmax, v.ymax);
    }
}

const QByteArray& picture()
{
    static const QByteArray bytes = [] {
        QImage image(1920, 1080, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba((x * 3) % 256, (y * 5) % 256, ((x + y) * 7) % 256, 255));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

void decode_floor(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image;
        benchmark::DoNotOptimize(image.loadFromData(picture()));
    }
}

// What the layer does with an answer to its latest request.
class Answered_layer : public Terrix_dynamic_map_service_impl
{
public:
    using Layer_impl::background_work;
};

void decode_api(benchmark::State& state)
{
    auto* impl = new Answered_layer();
    impl->set_url(QStringLiteral("http://127.0.0.1:9/s"));
    Connect_message reply;
    reply.response = R"({"spatialReference":{"wkid":4326},"fullExtent":{"xmin":-180,"ymin":-90,"xmax":180,"ymax":90}})";
    impl->on_receive_connect_response(reply);
    Tile_request_message answer;
    QObject::connect(
        impl, &Layer_impl::signal_tile_request, [&answer](const Tile_request_message& message) { answer = message; });
    impl->on_request_image(1920, 1080, -96, -54, 96, 54);
    answer.state = 4;
    answer.data = picture();
    for (auto _ : state) {
        impl->on_receive_tile_response(answer);
        impl->background_work().wait_for_finished();
    }
    delete impl;
}

BENCHMARK(request_floor)->Name("request_floor")->Unit(benchmark::kNanosecond);
BENCHMARK(request_api)->Name("request_api")->Unit(benchmark::kNanosecond);
BENCHMARK(decode_floor)->Name("decode_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(decode_api)->Name("decode_api")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "request_floor", "request_api" }, { "decode_floor", "decode_api" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}

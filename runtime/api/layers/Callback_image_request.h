#pragma once

#include "map_renderer/tiles/Service_image_layer.h"

#include <QObject>

namespace VexaRuntimeQt {

// The engine image layer's picture requests as a Qt signal. The engine calls
// from its own threads; a receiver connected automatically gets the request
// queued on its own thread. Made by make_shared without Qt parent and shared
// by the layer and the engine image layer.
class Callback_image_request : public QObject,
                               public Vexa_runtimecore::Map_renderer::Service_image_layer::Image_request_callback
{
    Q_OBJECT

public:
    Callback_image_request();
    ~Callback_image_request() override;

    // Emits process_request_image with the same size and extent.
    void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax, double ymax,
        const std::uint8_t* context) override;

signals:
    void process_request_image(int width, int height, double xmin, double ymin, double xmax, double ymax);
};

} // namespace VexaRuntimeQt

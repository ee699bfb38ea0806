#pragma once

// A concrete layer over a real engine graphics layer for the base's tests:
// it asks its service through the dispatcher thread, reads the answer and
// makes its engine layer, like the online layers do.

#include "map/LayerType.h"
#include "map/Layer_impl.h"
#include "map/Layer_spatial_reference_status_callback.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"

#include <QList>
#include <QThread>
#include <QUrl>

namespace VexaRuntimeQt::test {

class Service_layer_impl : public Layer_impl
{
public:
    explicit Service_layer_impl(const QString& url, int type = LayerTypeGraphics)
    {
        set_url(url);
        set_layer_type(type);
    }

    void internal_init() override
    {
        ensure_dispatcher();
        if (status() != LayerStatusUninitialized)
            return;
        set_status(LayerStatusInitializing);
        emit signal_connect_message(Connect_message(layer_id(), QUrl(url()), credentials(), 1, QByteArray(), QString()));
    }

    void on_receive_connect_response(const Connect_message& message) override
    {
        ++responses;
        // The engine layer first: the service's map name goes to it.
        initialize_native_layer();
        apply_service_info(QString::fromUtf8(message.response));
        if (status() == LayerStatusErrored)
            return;
        setup_native_layer();
        apply_scale_range(service_min_scale, service_max_scale);
        set_status(LayerStatusInitialized);
        emit layer_create_complete();
    }

    void initialize_native_layer() override
    {
        auto layer = Vexa_runtimecore::Map_renderer::Graphics_layer::create(make_spatial_reference_status_callback(), 1);
        const Vexa_runtimecore::Geometry::Envelope_2D extent(0, 0, 1000, 500);
        layer->initialize(Vexa_runtimecore::Geometry::Spatial_reference::create(3857), nullptr, &extent);
        set_layer(layer);
    }

    void on_spatial_reference_status(int status) override
    {
        spatial_reference_statuses << status;
        on_layer_thread = thread() == QThread::currentThread();
    }

    using Layer_impl::apply_scale_range;
    using Layer_impl::apply_service_info;
    using Layer_impl::dispatcher;
    using Layer_impl::make_spatial_reference_status_callback;
    using Layer_impl::setup_native_layer;

    double service_min_scale = 0;
    double service_max_scale = 0;
    int responses = 0;
    QList<int> spatial_reference_statuses;
    bool on_layer_thread = false;
};

} // namespace VexaRuntimeQt::test

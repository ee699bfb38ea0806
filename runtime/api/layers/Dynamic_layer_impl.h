#pragma once

#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/Layer_impl.h"
#include "map/MapServiceInfo.h"

#include <atomic>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Service_image_layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Callback_image_request;

// The implementation base of the layers that show one server-drawn picture
// per view. The engine image layer and its two bridges exist from
// construction on; the engine asks for pictures through the image request
// bridge, the concrete layer's on_request_image sends the request, and the
// answer to the latest request is handed to the engine image layer from the
// thread pool. Answers to older requests are dropped on the layer's thread
// before anything is decoded.
class Dynamic_layer_impl : public Layer_impl
{
    Q_OBJECT

public:
    explicit Dynamic_layer_impl(QObject* parent = nullptr);
    // Nothing delivered after the closing flag; waits for the pool work.
    ~Dynamic_layer_impl() override;

    // The service's spatial reference once read, else the default one.
    SpatialReference spatial_reference() const override;
    // The map's resolution in status 2 inside a map, else 0.
    double map_resolution() const override;
    // Initialises the engine image layer over the full extent (wrapping for
    // WGS 84 and Web Mercator), tunes its request throttle and asks for the
    // first picture.
    void initialize_native_layer() override;

    // Only while the status is 3.
    virtual void set_service_url(const QString& url);
    // The engine image layer asks for a new picture on its next pass.
    virtual void refresh();
    // The engine image layer's values (-1, 0 and 0 without one); a setter
    // ignores values outside [-100, 100].
    virtual float brightness() const;
    virtual void set_brightness(const float& value);
    virtual float contrast() const;
    virtual void set_contrast(const float& value);
    virtual float gamma() const;
    virtual void set_gamma(const float& value);

    // The extent to send for an engine request: in a wrapping map, moved
    // into the world and, when it runs past the world's edge, centred on x
    // 0 with the central meridian kept for central_meridian_spatial_reference.
    Envelope request_extent(double xmin, double ymin, double xmax, double ymax);
    bool crosses_dateline() const { return m_crosses_dateline; }
    double central_meridian() const { return m_central_meridian; }
    // The JSON of a coordinate system of the reference's kind centred on the
    // central meridian; empty for a reference that is neither WGS 84 nor
    // Web Mercator.
    QString central_meridian_spatial_reference(const SpatialReference& spatial_reference) const;
    // The extent of the latest request as sent; the layer's thread only.
    Envelope last_request_extent() const { return m_last_request_extent; }
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Service_image_layer> image_layer() const;
    // The service description as the concrete layer read it.
    const MapServiceInfo& map_service_info() const { return m_map_service_info; }

public slots:
    virtual void on_request_image(int width, int height, double xmin, double ymin, double xmax, double ymax);
    // Drops answers of another kind than 4, without data, with an empty
    // image extent or for another extent than the latest request's; hands
    // the others to the engine image layer on the thread pool.
    void on_receive_tile_response(const Tile_request_message& message) override;

protected:
    // New bridges and a new engine image layer, then the base's pending
    // values; a request sent before answers to nothing from then on.
    void setup_native_layer() override;
    void set_last_request_extent(const Envelope& extent) { m_last_request_extent = extent; }
    void set_map_service_info(const MapServiceInfo& info) { m_map_service_info = info; }
    // Whether the layer is in a map that wraps around the 180th meridian.
    bool map_wraps_around() const;

private:
    void make_engine_layer();
    Envelope wrap_extent(const Envelope& extent, double half_width, bool projected);

    Envelope m_last_request_extent;
    std::shared_ptr<Callback_image_request> m_image_request;
    std::shared_ptr<Layer_spatial_reference_status_callback> m_spatial_reference_callback;
    double m_central_meridian = 0;
    bool m_crosses_dateline = false;
    // Read by the pool tasks.
    std::atomic<bool> m_closing { false };
    MapServiceInfo m_map_service_info;
};

} // namespace VexaRuntimeQt

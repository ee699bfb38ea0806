#pragma once

#include "map_renderer/canvas/Image_drawable.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/tiles/View_change_tracker.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// One image at a time covering the view, such as the exported map of a
// dynamic map service: whenever the view settles on a new extent or
// resolution the layer asks its owner's callback for an image of that pixel
// size and extent, and the owner answers later through set_image with the
// encoded bytes. The image is drawn with the layer's brightness, contrast,
// gamma and opacity.
class Service_image_layer : public Layer_2D, public Image_drawable
{
public:
    // The owner implements one of the two kinds below. Requests are made on
    // an engine worker thread; `context` is the layer's 16-byte request
    // context, handed through untouched.
    class Image_request_callback_base
    {
    public:
        virtual ~Image_request_callback_base() = default;
    };
    class Image_request_callback : public Image_request_callback_base
    {
    public:
        virtual void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax,
            double ymax, const std::uint8_t* context)
            = 0;
    };
    // Asked for the view's own pixel size, unrotated around the view's
    // centre, with the map rotation in degrees.
    class Image_request_callback_rotated : public Image_request_callback_base
    {
    public:
        virtual void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax,
            double ymax, double rotation, const std::uint8_t* context)
            = 0;
    };

    // Request states.
    static constexpr std::int32_t no_request_due = 0;
    static constexpr std::int32_t request_due = 1;
    static constexpr std::int32_t request_forced = 2;

    // Throws Null_ptr_exception (1) for a null callback.
    static std::shared_ptr<Service_image_layer> create(
        std::shared_ptr<Spatial_reference_status_callback> argument, std::shared_ptr<Image_request_callback_base> callback);

    // Throws Invalid_call_exception (16) when already initialized. False for
    // a null spatial reference or an empty extent (xmin, ymin, xmax, ymax).
    bool initialize(const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, const double* extent,
        const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* supported, bool wraps_around);

    // The owner's answer: the encoded image for the extent, turned by
    // `rotation` degrees when not 0. No bytes clear the shown image; false
    // for those and for bytes that do not decode.
    bool set_image(double xmin, double ymin, double xmax, double ymax, const std::uint8_t* bytes, std::int64_t length,
        double rotation);

    // The image turned about its centre on a transparent bitmap of its
    // bounding box; null when that box is empty, not finite or larger than
    // the kit makes pictures.
    static std::shared_ptr<Kit::Bitmap> rotate_image(const Kit::Bitmap& image, double degrees);

    // The next settled frame asks for an image even for an unchanged view.
    void refresh();
    std::int32_t request_state() const { return m_request_state.load(); }
    bool request_pending() const { return m_request_pending.load(); }
    bool wraps_around() const { return m_wraps_around; }
    void set_request_context(const std::array<std::uint8_t, 16>& context);
    // Tuned by the owner after initialize.
    View_change_tracker& refresh_tracker() { return m_refresh_tracker; }

    const Geometry::Envelope_2D* extent() const override;
    void on_unbind() override;

    bool is_visible() override;
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference) override;
    // Once per frame: asks for an image when the view settled on a new one;
    // whether the layer needs drawing again.
    bool prepare(std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties) override;
    // A use pins the layer to its map and the drawable to its images.
    bool begin_use() override;
    void end_use() override;
    // Ends the attachment only: attach counted no use of the layer.
    void detach() override { Image_drawable::end_use(); }
    // Still waiting for the image of a request.
    bool is_busy() override { return request_pending(); }

protected:
    Service_image_layer(
        std::shared_ptr<Spatial_reference_status_callback> argument, std::shared_ptr<Image_request_callback_base> callback);
    void image_changed() override { m_redraw.store(true); }

private:
    // Attached, visible, not transparent and inside the scale range.
    bool shows_at(const Display_properties& display) const;
    void request_image(const Display_properties& display);

    View_change_tracker m_refresh_tracker;
    std::shared_ptr<Image_request_callback_base> m_callback;
    Image_request_callback* m_plain_callback = nullptr;
    Image_request_callback_rotated* m_rotated_callback = nullptr;
    bool m_wraps_around = false;
    std::atomic<std::int32_t> m_request_state { no_request_due };
    double m_last_rotation = 0;
    std::atomic<bool> m_redraw { false };
    std::atomic<bool> m_request_pending { false };
    std::array<std::uint8_t, 16> m_request_context {};
};

} // namespace Vexa_runtimecore::Map_renderer

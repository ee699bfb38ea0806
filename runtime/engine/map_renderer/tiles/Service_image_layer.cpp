#include "map_renderer/tiles/Service_image_layer.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/display/Display_properties.h"

#include <pplx/pplxtasks.h>

#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Below this a sine or cosine is taken as 0, so that right angles turn the
// pixels exactly.
constexpr float rotation_snap = 0x1p-12F;
// Requests for views finer than this ask for nothing.
constexpr double min_request_resolution = 0x1p-52;

// Pixels across a length: a length within rounding of a whole number of
// pixels asks for no extra pixel.
std::int32_t pixels_across(double length, double resolution)
{
    const double pixels = length / resolution;
    return static_cast<std::int32_t>(std::ceil(pixels - std::fabs(pixels) * 0x1p-40));
}

// The owner's request runs on a task of its own; nothing it throws may
// leave the task.
template <class Request> void start_image_request(Request request)
{
    pplx::create_task([request = std::move(request)] {
        try {
            request();
        } catch (const std::exception& e) {
            Common::report_internal_error(std::string("Image request failed: ") + e.what());
        } catch (...) {
            Common::report_internal_error("Image request failed");
        }
    });
}

double request_resolution(const Geometry::Envelope_2D& extent, std::int32_t width, std::int32_t height)
{
    return width > height ? (extent.xmax - extent.xmin) / width : (extent.ymax - extent.ymin) / height;
}

} // namespace

std::shared_ptr<Service_image_layer> Service_image_layer::create(
    std::shared_ptr<Spatial_reference_status_callback> argument, std::shared_ptr<Image_request_callback_base> callback)
{
    if (!callback)
        throw Common::Null_ptr_exception("Request callback pointer must not be null.");
    return std::shared_ptr<Service_image_layer>(new Service_image_layer(std::move(argument), std::move(callback)));
}

Service_image_layer::Service_image_layer(
    std::shared_ptr<Spatial_reference_status_callback> argument, std::shared_ptr<Image_request_callback_base> callback)
    : Layer_2D(std::move(argument), layer_kind_image_service)
    , m_callback(std::move(callback))
    , m_plain_callback(dynamic_cast<Image_request_callback*>(m_callback.get()))
    , m_rotated_callback(dynamic_cast<Image_request_callback_rotated*>(m_callback.get()))
{
    const double nan = std::nan("");
    m_full_extent.xmin = m_full_extent.ymin = m_full_extent.xmax = m_full_extent.ymax = nan;
}

bool Service_image_layer::initialize(const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
    const double* extent, const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* supported,
    bool wraps_around)
{
    if (initialized())
        throw Common::Invalid_call_exception("Layer has already been initialized!");
    if (!spatial_reference || !extent || !(extent[2] > extent[0]) || !(extent[3] > extent[1]))
        return false;
    m_request_state.store(request_due);
    m_full_extent.xmin = extent[0];
    m_full_extent.ymin = extent[1];
    m_full_extent.xmax = extent[2];
    m_full_extent.ymax = extent[3];
    m_wraps_around = wraps_around;
    set_spatial_references(spatial_reference, supported);
    m_initialized = true;
    return true;
}

const Geometry::Envelope_2D* Service_image_layer::extent() const
{
    return &m_full_extent;
}

void Service_image_layer::refresh()
{
    m_request_state.store(request_forced);
    mark_changed();
}

void Service_image_layer::set_request_context(const std::array<std::uint8_t, 16>& context)
{
    std::lock_guard lock(Layer::m_mutex);
    m_request_context = context;
}

void Service_image_layer::on_unbind()
{
    // The textures go back to the map that is being left.
    release_images(get_map());
}

bool Service_image_layer::is_visible()
{
    return effective_visible() && effective_opacity() > 0;
}

bool Service_image_layer::accepts_spatial_reference(
    const std::shared_ptr<Geometry::Spatial_reference>& map_reference)
{
    return is_spatial_reference_supported(map_reference);
}

bool Service_image_layer::begin_use()
{
    if (!Layer_2D::begin_use())
        return false;
    Image_drawable::begin_use();
    return true;
}

void Service_image_layer::end_use()
{
    Image_drawable::end_use();
    Layer_2D::end_use();
}

bool Service_image_layer::shows_at(const Display_properties& display) const
{
    return get_map() != nullptr && effective_visible() && effective_opacity() > 0
        && is_visible_at_scale(display.scale);
}

bool Service_image_layer::prepare(
    std::shared_ptr<Render_properties>& /*render_properties*/, const std::shared_ptr<Display_properties>& display)
{
    const bool changed = take_changed();
    if (display && initialized() && shows_at(*display)) {
        const std::int32_t answer = m_refresh_tracker.decide(*display, changed);
        if (answer == View_change_tracker::request_now) {
            request_image(*display);
        } else if (answer == View_change_tracker::changing || (display->interacting && !m_refresh_tracker.hold)) {
            std::int32_t none = no_request_due;
            m_request_state.compare_exchange_strong(none, request_due);
        } else if (answer != View_change_tracker::nothing_to_do && m_request_state.load() != no_request_due) {
            request_image(*display);
        }
    }
    return m_redraw.exchange(false) || changed;
}

void Service_image_layer::request_image(const Display_properties& display)
{
    double resolution = display.resolution;
    const float dpi = effective_dpi(static_cast<float>(display.dpi));
    if (dpi > 0)
        resolution = display.dpi * resolution / dpi;
    if (!(resolution > 0))
        return;
    std::array<std::uint8_t, 16> context;
    {
        std::lock_guard lock(Layer::m_mutex);
        context = m_request_context;
    }

    if (m_rotated_callback) {
        const std::int32_t width = display.width;
        const std::int32_t height = display.height;
        const double half_width = width * resolution / 2;
        const double half_height = height * resolution / 2;
        const Geometry::Envelope_2D extent { display.center.x - half_width, display.center.y - half_height,
            display.center.x + half_width, display.center.y + half_height };
        const double rotation = display.rotation;
        const double wanted = request_resolution(extent, width, height);
        const std::int32_t state = m_request_state.exchange(no_request_due);
        if (state != request_forced && rotation == m_last_rotation && compare_view(wanted, extent) == 0)
            return;
        if (!(wanted > min_request_resolution))
            return;
        m_last_rotation = rotation;
        m_request_pending.store(true);
        start_image_request([callback = m_callback, width, height, extent, rotation, context] {
            static_cast<Image_request_callback_rotated&>(*callback).request_image(
                width, height, extent.xmin, extent.ymin, extent.xmax, extent.ymax, rotation, context.data());
        });
        return;
    }

    const auto [low, high] = display.visible_bounds();
    const std::int32_t width = pixels_across(high.x - low.x, resolution);
    const std::int32_t height = pixels_across(high.y - low.y, resolution);
    const Geometry::Envelope_2D extent { low.x, low.y, low.x + width * resolution, low.y + height * resolution };
    const double wanted = request_resolution(extent, width, height);
    const std::int32_t state = m_request_state.exchange(no_request_due);
    if (state != request_forced && compare_view(wanted, extent) == 0)
        return;
    if (!(wanted > min_request_resolution) || !m_plain_callback)
        return;
    m_request_pending.store(true);
    start_image_request([callback = m_callback, width, height, extent, context] {
        static_cast<Image_request_callback&>(*callback).request_image(
            width, height, extent.xmin, extent.ymin, extent.xmax, extent.ymax, context.data());
    });
}

void Service_image_layer::draw(const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<Render_properties>& /*render_properties*/, const std::shared_ptr<Display_properties>& display)
{
    if (!display || !device || !shows_at(*display))
        return;
    draw_image(device, *display, effective_opacity());
}

bool Service_image_layer::set_image(double xmin, double ymin, double xmax, double ymax, const std::uint8_t* bytes,
    std::int64_t length, double rotation)
{
    if (!bytes || length <= 0) {
        clear_image();
        return false;
    }
    std::shared_ptr<Kit::Bitmap> image = Kit::decode_image(bytes, static_cast<std::size_t>(length));
    if (!image)
        return false;
    const double resolution
        = image->width() > image->height() ? (xmax - xmin) / image->width() : (ymax - ymin) / image->height();
    Geometry::Envelope_2D extent { xmin, ymin, xmax, ymax };
    if (rotation != 0) {
        image = rotate_image(*image, rotation);
        if (!image)
            return false;
        const double centre_x = (xmin + xmax) / 2;
        const double centre_y = (ymin + ymax) / 2;
        const double half_width = image->width() * resolution / 2;
        const double half_height = image->height() * resolution / 2;
        extent = { centre_x - half_width, centre_y - half_height, centre_x + half_width, centre_y + half_height };
    }
    m_request_pending.store(false);
    return Image_drawable::set_image(*image, extent, resolution);
}

std::shared_ptr<Kit::Bitmap> Service_image_layer::rotate_image(const Kit::Bitmap& image, double degrees)
{
    const auto angle = static_cast<float>(degrees * 0.017453292);
    float sine = std::sin(angle);
    float cosine = std::cos(angle);
    if (std::fabs(sine) <= rotation_snap)
        sine = 0;
    if (std::fabs(cosine) <= rotation_snap)
        cosine = 0;
    const auto w = static_cast<float>(image.width());
    const auto h = static_cast<float>(image.height());
    Kit::Matrix turn = Kit::Matrix::from_values({ cosine, -sine, (1 - cosine) * w / 2 + sine * h / 2, sine, cosine,
        (1 - cosine) * h / 2 - sine * w / 2, 0, 0, 1 });

    float left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const Kit::Point corner : { Kit::Point { 0, 0 }, Kit::Point { w, 0 }, Kit::Point { 0, h }, Kit::Point { w, h } }) {
        const Kit::Point p = turn.map_point(corner);
        left = first ? p.x : std::min(left, p.x);
        right = first ? p.x : std::max(right, p.x);
        top = first ? p.y : std::min(top, p.y);
        bottom = first ? p.y : std::max(bottom, p.y);
        first = false;
    }
    const double box_width = std::ceil(static_cast<double>(right) - left);
    const double box_height = std::ceil(static_cast<double>(bottom) - top);
    // The box of a hostile or broken image may be anything: no bitmap
    // beyond what the kit makes of a picture.
    if (!(box_width >= 1) || !(box_height >= 1) || box_width > Kit::max_decoded_side
        || box_height > Kit::max_decoded_side || box_width * box_height > static_cast<double>(Kit::max_decoded_pixels))
        return nullptr;
    const auto new_width = static_cast<int>(box_width);
    const auto new_height = static_cast<int>(box_height);
    auto rotated = std::make_shared<Kit::Bitmap>();
    if (!rotated->allocate(new_width, new_height))
        return nullptr;
    turn.post_concat(Kit::Matrix::translate((new_width - w) / 2, (new_height - h) / 2));
    Kit::Canvas canvas(*rotated);
    Kit::Paint paint;
    paint.set_antialias(true);
    paint.set_filter(Kit::Filter::bilinear);
    canvas.draw_bitmap(image, turn, &paint);
    return rotated;
}

} // namespace Vexa_runtimecore::Map_renderer

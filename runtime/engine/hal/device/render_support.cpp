#include "hal/device/render_support.h"

#include "geometry/base/Envelope_2D.h"
#include "hal/device/gl_extensions.h"
#include "hal/device/graphics_api.h"
#include "hal/kit/image_codecs.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <utility>

namespace Vexa_runtimecore::HAL {

int highest_set_bit(std::uint32_t v) noexcept
{
    // A bisection over the masks of all bits from i upward.
    const auto has_bits_from = [v](int i) { return (v & (0xFFFFFFFFu << i)) != 0; };
    int lo = 0;
    int i = 16;
    int hi = 32;
    while (true) {
        if (has_bits_from(i)) {
            lo = i;
            i = (i + 1 + hi) / 2;
            if (i == hi)
                return i - 1;
        } else {
            hi = i;
            i = (i + lo) / 2;
            if (i == lo)
                return has_bits_from(i) ? i : i - 1;
        }
    }
}

namespace {

constexpr int opengl_es = 1;

void unbind_vertex_state()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const Gl_extension_functions& functions = gl_extension_functions();
    if (functions.bind_vertex_array_oes && has_gl_extension("GL_OES_vertex_array_object"))
        functions.bind_vertex_array_oes(0);
}

} // namespace

void set_frame_gl_state()
{
    if (graphics_api() != opengl_es)
        return;
    // Drawing code binds what it draws with: the frame starts with nothing.
    unbind_vertex_state();
    // Without the extension the hint is an invalid enum.
    if (has_gl_extension("GL_OES_standard_derivatives"))
        glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT_OES, GL_NICEST);
}

void end_frame_gl_state()
{
    if (graphics_api() != opengl_es)
        return;
    // A vertex array left bound belongs to the engine's last draw: the host's
    // own attribute calls between frames (Qt Quick resets every attribute
    // array) would go into it and leave that drawable's next quads without
    // vertices.
    unbind_vertex_state();
}

std::shared_ptr<Kit::Bitmap> decode_image_argb32(const std::uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return nullptr;
    // The kit decodes every format (palettes, grey, 16-bit channels) straight
    // into 32-bit premultiplied pixels: nothing is left to convert.
    return Kit::decode_image(bytes, static_cast<std::size_t>(length));
}

void scale_envelope(Geometry::Envelope_2D& envelope, double fx, double fy)
{
    if (envelope.is_empty())
        return;
    const Geometry::Point_2D center = envelope.get_center();
    const double half_width = envelope.get_width() * fx * 0.5;
    const double half_height = envelope.get_height() * fy * 0.5;
    double xmin = center.x - half_width;
    double xmax = center.x + half_width;
    double ymin = center.y - half_height;
    double ymax = center.y + half_height;
    if (xmin > xmax)
        std::swap(xmin, xmax);
    if (ymin > ymax)
        std::swap(ymin, ymax);
    if (!(xmin <= xmax && ymin <= ymax)) {
        envelope.set_empty();
        return;
    }
    envelope.xmin = xmin;
    envelope.ymin = ymin;
    envelope.xmax = xmax;
    envelope.ymax = ymax;
}

} // namespace Vexa_runtimecore::HAL

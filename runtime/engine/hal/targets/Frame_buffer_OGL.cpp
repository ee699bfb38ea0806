/*
 * Draws into textures through an OpenGL framebuffer object and brings the result back as CPU bytes
 * or as a copy in another texture. bind notes the framebuffer that was current and hands over to
 * make_current, which builds the object on first use or for a new size, from its own textures or
 * from attachments already present, and binds it. The copying and attaching methods work on GL's
 * current binding, so they belong between bind and unbind, which goes back to the noted
 * framebuffer. The GL context must be current on the calling thread, for release and the
 * destructor too.
 */
#include "hal/targets/Frame_buffer_OGL.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Pixel_format.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture_ogl.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace Vexa_runtimecore::HAL {

namespace {

// The formats an attachment must have: init_own makes its textures in them, and the setters and
// init_from_attachments refuse others.
constexpr std::int32_t color_format = static_cast<std::int32_t>(Pixel_format::b8g8r8a8);
constexpr std::int32_t depth_stencil_format = static_cast<std::int32_t>(Pixel_format::d24fs8);

void report(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

// Attachments sample as stored pixels: no filtering across texels, nothing
// read past the edge.
void set_nearest_clamped(unsigned texture)
{
    // The texture stays bound to the active unit afterwards. Clamping and a filter without mipmaps
    // also matter for sampling in OpenGL ES 2, where a texture of non-power-of-two size or without
    // mipmap levels is otherwise incomplete and reads as black.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

// A side the driver can make: positive and at most GL_MAX_TEXTURE_SIZE.
bool is_makeable_side(int side)
{
    // Should the query write nothing, the limit stays 0 and every side is refused.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return side > 0 && side <= largest;
}

// Whether [offset, offset + size) lies in [0, limit), summed in 64 bits so
// that no argument can wrap.
bool lies_within(int offset, int size, int limit)
{
    return offset >= 0 && size >= 0 && std::int64_t { offset } + size <= limit;
}

// Null both for a null pointer and for a texture of another class, so callers test for the two at
// once.
std::shared_ptr<Texture_ogl> as_ogl(const std::shared_ptr<Texture>& texture)
{
    return std::dynamic_pointer_cast<Texture_ogl>(texture);
}

} // namespace

Frame_buffer_OGL::Frame_buffer_OGL(Usage usage, bool rgba_output, bool no_depth_stencil)
    : Frame_buffer(usage, rgba_output, no_depth_stencil)
{ }

Frame_buffer_OGL::~Frame_buffer_OGL()
{
    // Inside the destructor this call reaches this class's release, not an override in a derived
    // class.
    release();
}

bool Frame_buffer_OGL::bind(const std::shared_ptr<Device>& device, int width, int height)
{
    // The framebuffer to go back to is noted only here. make_current on its own leaves
    // m_previous_framebuffer as it was, 0 until the first bind.
    GLint current = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    m_previous_framebuffer = current;
    return make_current(device, width, height);
}

bool Frame_buffer_OGL::make_current(const std::shared_ptr<Device>& device, int width, int height)
{
    // The same size with a live object needs no rebuilding and goes straight to the binding below.
    if (width != m_width || height != m_height || m_framebuffer == 0) {
        // Checked before anything is released, so a refused size, such as 0 or one above the
        // driver's limit, leaves the present object and its contents alone.
        if (!is_makeable_side(width) || !is_makeable_side(height))
            return false;
        // Attachments are taken as they are only while the size is 0 × 0 and the colour texture
        // has a GL name. Going from 256 × 256 to 512 × 512 takes init_own instead, which
        // initialises the textures again at the new size.
        const bool made
            = m_width == 0 && m_height == 0 && m_color_attachment && as_ogl(m_color_attachment)->texture_name() != 0
            ? init_from_attachments(width, height)
            : init_own(device, width, height);
        if (!made)
            return false;
    }
    // Needed when the object is reused; after a build it is bound already.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_bound = true;
    // Completeness is judged over all attachments together, so textures that were each made
    // without error can still give false when the driver does not support their combination.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool Frame_buffer_OGL::unbind(const std::shared_ptr<Device>& device)
{
    // shared_from_this needs this object to be owned by a shared_ptr; without a device that step
    // is left out.
    if (device)
        device->bind_helper()->unbind_frame_buffer(shared_from_this());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous_framebuffer));
    m_bound = false;
    return true;
}

bool Frame_buffer_OGL::init_own(const std::shared_ptr<Device>& device, int width, int height)
{
    // Puts the earlier framebuffer back if the old object was bound, sets the size to 0 × 0 and
    // keeps the attachments. The size is set again only at the end, in allocate_arrays, so after a
    // failure in between the next make_current does not take the half-built object for a finished
    // one.
    release();
    glGenFramebuffers(1, &m_framebuffer);
    if (m_framebuffer == 0) {
        report("Frame_buffer_OGL::init_ FAILED to create_ FramebufferName");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    Texture_description description;
    description.pixel_format = color_format;
    description.filter = 0;
    description.wrap = 0;
    description.flip = 0;
    description.render_target = 1;
    description.width = width;
    description.height = height;
    // An existing texture object is initialised again rather than replaced, so other holders of
    // its shared pointer keep seeing the texture this buffer draws to.
    auto color = as_ogl(m_color_attachment);
    if (!color) {
        color = std::make_shared<Texture_ogl>();
        m_color_attachment = color;
    }
    if (!color->init(device, description) || color->texture_name() == 0) {
        report("Frame_buffer_OGL::init_ FAILED to create_ TextutreName");
        return false;
    }
    if (!attach_color(*color))
        return false;
    if (!m_no_depth_stencil) {
        // Only the format changes in the description, so the depth-stencil texture is asked for at
        // the same size as the colour one.
        description.pixel_format = depth_stencil_format;
        auto depth_stencil = as_ogl(m_depth_stencil_attachment);
        if (!depth_stencil) {
            depth_stencil = std::make_shared<Texture_ogl>();
            m_depth_stencil_attachment = depth_stencil;
        }
        if (!depth_stencil->init(device, description) || !attach_depth_stencil(*depth_stencil))
            return false;
    }
    return allocate_arrays(width, height);
}

bool Frame_buffer_OGL::init_from_attachments(int width, int height)
{
    // Used without a null check because make_current comes here only after finding a texture name
    // in this attachment.
    const auto color = as_ogl(m_color_attachment);
    if (color->description().pixel_format != color_format) {
        report("Frame_buffer_OGL::set_color_attachment FAILED bad color attachment pixel format, must be "
               "Pixel_format::b8g8r8a8.");
        return false;
    }
    const auto depth_stencil = as_ogl(m_depth_stencil_attachment);
    // Having no depth-stencil attachment is accepted. One of another texture class or format fails
    // the setup, and it does so before the release below touches any GL state.
    if (m_depth_stencil_attachment
        && (!depth_stencil || depth_stencil->description().pixel_format != depth_stencil_format)) {
        report("Frame_buffer_OGL::init_ bad pixel format for the depth stencil attachment texture. Must be "
               "Pixel_format::d24fs8.");
        return false;
    }
    release();
    glGenFramebuffers(1, &m_framebuffer);
    if (m_framebuffer == 0) {
        report("Frame_buffer_OGL::init_ FAILED to create_ FramebufferName");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (!attach_color(*color) || (depth_stencil && !attach_depth_stencil(*depth_stencil)))
        return false;
    return allocate_arrays(width, height);
}

bool Frame_buffer_OGL::attach_color(const Texture_ogl& texture)
{
    if (texture.texture_name() == 0) {
        report("Frame_buffer_OGL::init_ FAILED to create_ OpenGL texture is not initialized.");
        return false;
    }
    set_nearest_clamped(texture.texture_name());
    // Attaches level 0 to whichever framebuffer is bound, so this object must be bound first; the
    // same holds for attach_depth_stencil.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.texture_name(), 0);
    return true;
}

bool Frame_buffer_OGL::attach_depth_stencil(const Texture_ogl& texture)
{
    if (texture.texture_name() == 0) {
        report("Frame_buffer_OGL::init_ FAILED to create_ OpenGL texture is not initialized.");
        return false;
    }
    set_nearest_clamped(texture.texture_name());
    // OpenGL ES 2 has no combined attachment point for packed depth and stencil, so the one
    // texture goes to both points.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture.texture_name(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture.texture_name(), 0);
    return true;
}

bool Frame_buffer_OGL::allocate_arrays(int width, int height)
{
    // Four bytes per pixel: 640 × 480 gives 1228800. The sides are widened before multiplying, so
    // that the product is not formed in int.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    try {
        if (m_usage == Usage::read_pixel_data)
            m_pixel_data.assign(bytes, 0);
        // With render_to_texture both arrays stay empty, and read_pixels takes an empty
        // m_read_back as a reason to return false.
        if (m_usage != Usage::render_to_texture)
            m_read_back.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        report("FrameBufferARGB32::init_ FAILED to allocate memory for Data");
        m_pixel_data.clear();
        m_read_back.clear();
        return false;
    }
    // Stored last, as the mark of a finished setup that make_current compares against.
    m_width = width;
    m_height = height;
    return true;
}

bool Frame_buffer_OGL::release()
{
    if (m_framebuffer != 0) {
        GLint current = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
        // Deleting the bound object would leave drawing on framebuffer 0,
        // not on what was current before.
        if (static_cast<unsigned>(current) == m_framebuffer)
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous_framebuffer));
        glDeleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
    }
    // Empty arrays and a zero size make read_pixels and read_frame refuse until the buffer is
    // built again.
    m_pixel_data = {};
    m_read_back = {};
    m_width = 0;
    m_height = 0;
    m_bound = false;
    return true;
}

bool Frame_buffer_OGL::read_pixels(
    const std::shared_ptr<Device>&, int x, int y, int width, int height, std::uint8_t* destination)
{
    // A region inside the buffer also fits m_read_back, which holds the whole of it.
    if (!destination || !lies_within(x, width, m_width) || !lies_within(y, height, m_height) || m_read_back.empty())
        return false;
    glFinish();
    // Rows come without padding, so each one is exactly width × 4 bytes, as the copy below
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_read_back.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL delivers the bottom row first and the destination gets the top row first: with height
    // 3, destination row 0 comes from row 2 of the read-back array.
    for (int r = 0; r < height; ++r)
        std::memcpy(destination + static_cast<std::size_t>(r) * row,
            m_read_back.data() + static_cast<std::size_t>(height - 1 - r) * row, row);
    return true;
}

bool Frame_buffer_OGL::read_frame(const std::shared_ptr<Device>& device)
{
    if (m_usage != Usage::read_pixel_data)
        throw Common::Internal_error_exception(
            "Frame buffer mode isn't' Usage::read_pixel_data.", Common::facility_graphics);
    if (m_pixel_data.empty())
        return false;
    return read_pixels(device, 0, 0, m_width, m_height, m_pixel_data.data());
}

void Frame_buffer_OGL::activate_unit_0(const std::shared_ptr<Device>& device)
{
    glActiveTexture(GL_TEXTURE0);
    if (device)
        device->bind_helper()->set_current_texture_unit(0);
}

bool Frame_buffer_OGL::read_from_display_buffer(const std::shared_ptr<Device>& device, int width, int height)
{
    const auto color = as_ogl(m_color_attachment);
    if (!m_bound || !color || !lies_within(0, width, m_width) || !lies_within(0, height, m_height))
        return false;
    // glCopyTexSubImage2D reads from the bound framebuffer, so the earlier one is bound for the
    // copy and this one again after it. The pixels land in the colour attachment from its corner
    // (0, 0).
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous_framebuffer));
    activate_unit_0(device);
    glBindTexture(GL_TEXTURE_2D, color->texture_name());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

bool Frame_buffer_OGL::copy_to_texture(const std::shared_ptr<Device>& device, int source_x, int source_y, int width,
    int height, int target_x, int target_y, const std::shared_ptr<Texture>& target)
{
    const auto target_ogl = as_ogl(target);
    // A missing target or one of another class gives false; the misuses checked below throw
    // instead.
    if (!target_ogl || !m_color_attachment)
        return false;
    if (!m_bound)
        throw Common::Internal_error_exception("Frame_buffer_OGL::copy_to_texture() - a buffer must be bound in order "
                                               "to copy it onto a target texture.",
            Common::facility_graphics);
    if (width <= 0 || height <= 0 || source_x < 0 || source_y < 0 || target_x < 0 || target_y < 0)
        throw Common::Invalid_argument_exception(
            "Frame_buffer_OGL::copy_to_texture() - bad size or offsets.", Common::facility_graphics);
    const Texture_description& source = m_color_attachment->description();
    const Texture_description& into = target->description();
    // Both rectangles are checked against their own texture: with a source 256 wide, source_x 200
    // and width 100 reach 300 and throw.
    if (!lies_within(source_x, width, source.width) || !lies_within(source_y, height, source.height)
        || !lies_within(target_x, width, into.width) || !lies_within(target_y, height, into.height))
        throw Common::Invalid_argument_exception("Frame_buffer_OGL::copy_to_texture() - bad dimensions, the current "
                                                 "input values will attempt to read or copy out of bounds.",
            Common::facility_graphics);
    // The copy's source is this object, still bound as checked above; only the target texture has
    // to be bound, here on unit 0.
    activate_unit_0(device);
    glBindTexture(GL_TEXTURE_2D, target_ogl->texture_name());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, target_x, target_y, source_x, source_y, width, height);
    return true;
}

void Frame_buffer_OGL::set_color_attachment(const std::shared_ptr<Device>&, const std::shared_ptr<Texture>& texture)
{
    const auto texture_ogl = as_ogl(texture);
    if (!texture_ogl || texture->description().pixel_format != color_format) {
        report("Frame_buffer_OGL::set_color_attachment FAILED bad color attachment pixel format, must be "
               "Pixel_format::b8g8r8a8.");
        return;
    }
    if (texture_ogl->texture_name() == 0) {
        report("Frame_buffer_OGL::set_color_attachment FAILED to create_ OpenGL texture is not initialized.");
        return;
    }
    // Attaching changes the framebuffer that is bound, so without this check the texture could end
    // up on a different one.
    if (m_framebuffer == 0 || !m_bound)
        throw Common::Internal_error_exception("frame buffer is not initialized or bound.", Common::facility_graphics);
    // Holding the shared pointer keeps the texture alive while the framebuffer object refers to
    // it.
    m_color_attachment = texture;
    attach_color(*texture_ogl);
}

void Frame_buffer_OGL::set_depth_stencil_attachment(
    const std::shared_ptr<Device>&, const std::shared_ptr<Texture>& texture)
{
    const auto texture_ogl = as_ogl(texture);
    // A wrong class or format is reported and returns before the binding is looked at, so it does
    // not throw even when the buffer is unbound.
    if (!texture_ogl || texture->description().pixel_format != depth_stencil_format) {
        report("Frame_buffer_OGL::set_depth_stencil_attachment bad pixel format for the depth stencil attachment "
               "texture. Must be Pixel_format::d24fs8.");
        return;
    }
    if (m_framebuffer == 0 || !m_bound)
        throw Common::Internal_error_exception(
            "Frame_buffer_OGL::set_depth_stencil_attachment frame buffer is not initialized or bound.",
            Common::facility_graphics);
    m_depth_stencil_attachment = texture;
    attach_depth_stencil(*texture_ogl);
}

} // namespace Vexa_runtimecore::HAL

/*
 * Implements textures on OpenGL ES. Each initializer checks its input, calls begin_init to make
 * and bind a new texture object, uploads the pixels and calls end_init to set the sampling
 * parameters. The m_requested_ members hold what the setters asked for and m_description what the
 * object was last given; bind compares the two and applies the difference. Calls act on the
 * texture bound to the active unit, so the order of bind, upload and parameter calls matters.
 * Uploads are done for two-dimensional targets only.
 */
#include "hal/resources/Texture_ogl.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Pixel_format.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/texture_uploads.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace Vexa_runtimecore::HAL {

namespace {

constexpr int cube_map = 3;
constexpr int mipmapped = 1;
constexpr int no_wrap_mode = 3;
constexpr int dxt1 = 13;
constexpr int dxt3 = 14;
// The S3TC formats of EXT_texture_compression_s3tc.
constexpr GLenum compressed_rgba_dxt1 = 0x83F1;
constexpr GLenum compressed_rgba_dxt3 = 0x83F2;
constexpr GLenum compressed_rgba_dxt5 = 0x83F3;

// The defaults describe 8-bit RGBA at four bytes a pixel and stand unless pixel_format_ogl
// overwrites them.
struct Texel_layout
{
    int bytes_per_pixel = 4;
    unsigned internal_format = GL_RGBA;
    unsigned format = GL_RGBA;
    unsigned type = GL_UNSIGNED_BYTE;
};

// A format OpenGL ES cannot hold is taken as 8-bit RGBA.
Texel_layout texel_layout(int pixel_format)
{
    Texel_layout layout;
    pixel_format_ogl(static_cast<Pixel_format>(pixel_format), layout.bytes_per_pixel, layout.internal_format,
        layout.format, layout.type);
    return layout;
}

// Any value other than 13 or 14 is taken as DXT5.
GLenum compressed_format(int pixel_format)
{
    return pixel_format == dxt1 ? compressed_rgba_dxt1
        : pixel_format == dxt3  ? compressed_rgba_dxt3
                                : compressed_rgba_dxt5;
}

GLint gl_wrap(int wrap)
{
    return wrap == 1 ? GL_REPEAT : wrap == 2 ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

void set_wraps(GLenum target, int wrap)
{
    glTexParameteri(target, GL_TEXTURE_WRAP_S, gl_wrap(wrap));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, gl_wrap(wrap));
}

// The width is widened before multiplying, so the product is formed in 64 bits: 65536 × 65536 × 4
// is 17179869184, which a 32-bit int cannot hold.
std::int64_t level_bytes(const Texture_description& description, int bytes_per_pixel)
{
    return static_cast<std::int64_t>(description.width) * description.height * bytes_per_pixel;
}

// Discards what an earlier call left, so the next error is the upload's.
void clear_gl_errors()
{
    while (glGetError() != GL_NO_ERROR) { }
}

} // namespace

// Deleting a GL object needs its context current, so the last reference must be dropped where that
// holds.
Texture_ogl::~Texture_ogl()
{
    delete_texture();
}

// Resetting the name to 0 makes a second call do nothing and lets the other methods recognise a
// texture without an object.
void Texture_ogl::delete_texture() noexcept
{
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
}

// OpenGL ES has no one-dimensional target, so dimension 0 shares GL_TEXTURE_2D with dimension 1.
// The answer depends on m_description, which must be set first.
unsigned Texture_ogl::target() const noexcept
{
    return m_description.dimension == cube_map ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

bool Texture_ogl::is_2d() const noexcept
{
    return target() == GL_TEXTURE_2D;
}

// The description is stored before target() is asked, since target() reads its dimension.
// Requested values are reset too, so setter calls made before an initializer are lost. Callers
// validate first: from here on the former texture object is gone.
void Texture_ogl::begin_init(const Texture_description& description, bool on_unit_0)
{
    m_description = description;
    m_requested_filter = description.filter;
    m_requested_wrap = description.wrap;
    m_requested_mipmap_mode = description.mipmap_mode;
    // A later initializer makes a new texture object; the old one goes.
    delete_texture();
    glGenTextures(1, &m_texture);
    if (on_unit_0)
        glActiveTexture(GL_TEXTURE0);
    glBindTexture(target(), m_texture);
}

// Works on the texture begin_init left bound and does not bind again, so nothing may bind another
// texture in between. The linear argument, not the description's filter, decides the filter set
// here.
bool Texture_ogl::end_init(const std::shared_ptr<Device>& device, bool linear, bool restore_unit)
{
    const GLenum texture_target = target();
    const GLint magnification = linear ? GL_LINEAR : GL_NEAREST;
    GLint minification = magnification;
    if (m_description.mipmap_mode == mipmapped)
        minification = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(texture_target, GL_TEXTURE_MAG_FILTER, magnification);
    glTexParameteri(texture_target, GL_TEXTURE_MIN_FILTER, minification);
    if (m_description.wrap != no_wrap_mode)
        set_wraps(texture_target, m_description.wrap);
    // The description tells what the texture object has: the filter the
    // initializer chose, so that bind applies a requested one that differs.
    m_description.filter = linear ? 1 : 0;
    // begin_init switched to unit 0 without telling the Bind_helper. If the helper remembers unit
    // 2, unit 2 must be active again; otherwise a later bind to unit 2 would skip glActiveTexture
    // and bind on unit 0 instead. For 0 and -1 unit 0 simply stays active.
    if (restore_unit && device) {
        const int unit = device->bind_helper()->current_texture_unit();
        if (unit != 0 && unit != -1)
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    }
    return m_texture != 0;
}

bool Texture_ogl::init(const std::shared_ptr<Device>& device, const Texture_description& description)
{
    // A zero width throws while a negative size only answers false; a zero height is let through.
    if (description.width == 0)
        throw Common::Invalid_argument_exception("Texture_ogl::init texture width is zero.", Common::facility_graphics);
    if (description.width < 0 || description.height < 0)
        return false;
    begin_init(description, true);
    if (is_2d()) {
        const Texel_layout layout = texel_layout(description.pixel_format);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The null pointer reserves storage without filling it, so the contents are undefined
        // until an update.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.internal_format), description.width,
            description.height, 0, layout.format, layout.type, nullptr);
    }
    return end_init(device, true, true);
}

bool Texture_ogl::init_from_image(const std::shared_ptr<Device>& device, const std::shared_ptr<Kit::Bitmap>& bitmap,
    const Texture_description& description)
{
    if (!bitmap || bitmap->width() != description.width || bitmap->height() != description.height)
        return false;
    // With flip set a mirrored copy is uploaded; without it the bitmap's own pixels are, which
    // must then exist and be argb_32. Both checks come before begin_init, so a refused bitmap
    // leaves the present texture as it was.
    std::shared_ptr<Kit::Bitmap> mirrored;
    if (description.flip != 0) {
        mirrored = create_mirrored_bitmap_(*bitmap);
        if (!mirrored)
            return false;
    } else if (bitmap->format() != Kit::Pixel_format::argb_32 || !bitmap->has_pixels()) {
        return false;
    }
    const Kit::Bitmap& pixels = mirrored ? *mirrored : *bitmap;
    begin_init(description, true);
    if (is_2d()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, description.width, description.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
            pixels.pixels());
        // end_init selects a mipmapped minification filter for this mode, and a texture lacking
        // its smaller levels would be incomplete for it.
        if (description.mipmap_mode == mipmapped)
            glGenerateMipmap(GL_TEXTURE_2D);
    }
    return end_init(device, true, true);
}

bool Texture_ogl::init_from_data(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes,
    const Texture_description& description)
{
    const Texel_layout layout = texel_layout(description.pixel_format);
    // The size is a minimum: a 4 × 2 texture at four bytes a pixel needs 32 bytes, and surplus
    // bytes are ignored.
    const std::int64_t size = level_bytes(description, layout.bytes_per_pixel);
    // Fewer bytes than the level holds would be read past their end.
    if (bytes.empty() || description.width < 0 || description.height < 0
        || static_cast<std::int64_t>(bytes.size()) < size)
        return false;
    std::vector<std::uint8_t> mirrored;
    if (description.flip != 0)
        mirrored = mirrored_rows(
            bytes.data(), static_cast<std::int64_t>(description.width) * layout.bytes_per_pixel, description.height);
    begin_init(description, true);
    if (is_2d()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.internal_format), description.width,
            description.height, 0, layout.format, layout.type, mirrored.empty() ? bytes.data() : mirrored.data());
        if (description.mipmap_mode == mipmapped)
            glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Data textures start with nearest filtering. With a description filter of 1, end_init records
    // 0 while the requested filter stays 1, so the first bind sees the difference and switches to
    // linear.
    return end_init(device, false, true);
}

bool Texture_ogl::init_compressed(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes,
    const Texture_description& description)
{
    if (bytes.empty())
        return false;
    // One entry per level, in the order the levels lie in the bytes; the sum and the upload loop
    // both rely on it.
    const std::vector<std::int64_t> sizes
        = compressed_level_sizes(description.pixel_format, description.width, description.height, description.levels);
    std::int64_t total = 0;
    for (const std::int64_t size : sizes)
        total += size;
    // The levels are read one after the other from the bytes: they must all
    // be there.
    if (total > static_cast<std::int64_t>(bytes.size()))
        return false;
    // The object is bound on whichever unit is active, so there is no unit for end_init to
    // restore.
    begin_init(description, false);
    if (is_2d()) {
        clear_gl_errors();
        const GLenum format = compressed_format(description.pixel_format);
        const std::uint8_t* level_data = bytes.data();
        int width = description.width;
        int height = description.height;
        for (std::size_t level = 0; level < sizes.size(); ++level) {
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format, width, height, 0,
                static_cast<GLsizei>(sizes[level]), level_data);
            level_data += sizes[level];
            // Each level halves the one before, rounding down but never below 1: 8 × 2 is followed
            // by 4 × 1, 2 × 1 and 1 × 1.
            width = width / 2 > 1 ? width / 2 : 1;
            height = height / 2 > 1 ? height / 2 : 1;
        }
        // A driver without the S3TC formats answers GL_INVALID_ENUM.
        if (glGetError() != GL_NO_ERROR) {
            // An error from any level discards the whole texture. The name returns to 0, though
            // m_description already holds the new description.
            delete_texture();
            return false;
        }
    }
    return end_init(device, false, false);
}

// The bitmap's own size sets the region; the width and height arguments are ignored. A 64-wide
// bitmap at x 200 in a 256-wide texture would end at 264 and is refused. The sums are 64-bit so
// that a large x or y cannot overflow.
bool Texture_ogl::update_region(const std::shared_ptr<Device>& /*device*/, const std::shared_ptr<Kit::Bitmap>& bitmap,
    int x, int y, int /*width*/, int /*height*/)
{
    if (!bitmap || m_texture == 0)
        return false;
    // A region outside the texture fails in the driver, unseen by the caller.
    if (x < 0 || y < 0 || static_cast<std::int64_t>(x) + bitmap->width() > m_description.width
        || static_cast<std::int64_t>(y) + bitmap->height() > m_description.height)
        return false;
    const std::shared_ptr<Kit::Bitmap> mirrored = create_mirrored_bitmap_(*bitmap);
    if (!mirrored)
        return false;
    if (is_2d()) {
        // Into this texture, whichever the caller bound last.
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, mirrored->width(), mirrored->height(), GL_RGBA, GL_UNSIGNED_BYTE,
            mirrored->pixels());
    }
    return true;
}

// Bad input throws, whereas a texture without an object, or a cube map, returns silently. The size
// must match exactly, and rows go up in the order given. Only level 0 changes, so a mipmapped
// texture needs generate_mipmpaps afterwards to refresh its smaller levels.
void Texture_ogl::update(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes)
{
    if (!device || bytes.empty())
        throw Common::Null_value_exception("", Common::facility_graphics);
    const Texel_layout layout = texel_layout(m_description.pixel_format);
    if (static_cast<std::int64_t>(bytes.size()) != level_bytes(m_description, layout.bytes_per_pixel))
        throw Common::Out_of_range_exception(
            "input data buffer dimensions are out of range", Common::facility_graphics);
    if (m_texture == 0 || !is_2d())
        return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, m_description.width, m_description.height, layout.format, layout.type, bytes.data());
}

// Needs a device, since its Bind_helper remembers the active unit and saves a glActiveTexture call
// when the unit is unchanged.
bool Texture_ogl::bind(const std::shared_ptr<Device>& device, int unit)
{
    const std::shared_ptr<Bind_helper>& helper = device->bind_helper();
    if (unit != helper->current_texture_unit()) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        helper->set_current_texture_unit(unit);
    }
    const GLenum texture_target = target();
    glBindTexture(texture_target, m_texture);
    // Filter and mipmap mode are handled together because the minification filter depends on both.
    // This must follow glBindTexture, as glTexParameteri changes the bound texture. Recording the
    // values afterwards keeps later binds from repeating the calls.
    if (m_requested_filter != m_description.filter || m_requested_mipmap_mode != m_description.mipmap_mode) {
        const GLint magnification = m_requested_filter != 0 ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(texture_target, GL_TEXTURE_MIN_FILTER,
            m_requested_mipmap_mode == mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnification);
        glTexParameteri(texture_target, GL_TEXTURE_MAG_FILTER, magnification);
        m_description.filter = m_requested_filter;
        m_description.mipmap_mode = m_requested_mipmap_mode;
    }
    if (m_requested_wrap != m_description.wrap) {
        set_wraps(texture_target, m_requested_wrap);
        m_description.wrap = m_requested_wrap;
    }
    return true;
}

// Tests the requested mode, not the applied one, so it may be called right after set_mipmap_mode,
// before a bind has switched the filter. It leaves this texture bound on the active unit.
void Texture_ogl::generate_mipmpaps(const std::shared_ptr<Device>& /*device*/)
{
    if (m_requested_mipmap_mode != mipmapped)
        // spelled as published; do not correct
        throw Common::Internal_error_exception(
            "Texture_ogl::generate_mipmpaps ERROR, mimpap mode isn't enabled!", Common::facility_graphics);
    if (m_texture == 0)
        // spelled as published; do not correct
        throw Common::Internal_error_exception(
            "Texture_ogl::generate_mipmpaps ERROR, internal texture is not initialized!", Common::facility_graphics);
    glBindTexture(target(), m_texture);
    glGenerateMipmap(target());
}

} // namespace Vexa_runtimecore::HAL

/*
 * Answers requests for glyphs by key, producing and placing an image when no atlas holds the key
 * yet. Each public request builds a producer and passes it to get_or_create, which searches under
 * the read lock, runs the producer unlocked, then searches again and places under the write lock.
 * Placement goes to a shared atlas for small images or to a new dedicated one. The results reach
 * the GPU when update_textures is called, which also drops atlases left without glyphs.
 */
#include "map_renderer/textures/Textures_manager.h"

#include "cim_rasterizer/model/Marker.h"
#include "common/errors/Common_exceptions.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/textures/Glyph_rasterizer.h"
#include "map_renderer/textures/Symbol_data_provider.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/fill_pattern_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// These fill the first two key bytes, so a line and a fill pattern with the same third byte still
// get different keys.
constexpr std::uint16_t line_key_kind = 513;
constexpr std::uint16_t fill_key_kind = 1025;
constexpr float halo_width = 4.0f;
// The solid line style, whose image is the faint body alone.
constexpr int solid_line_style = 4;

void report_failure(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

// Holds of the manager's lock for one scope.
class Atlas_list_read_hold
{
public:
    explicit Atlas_list_read_hold(Common::Read_write_lock& lock)
        : lock_(lock)
    {
        lock_.lock_read();
    }
    ~Atlas_list_read_hold() { lock_.unlock(); }
    // A copy would unlock a second time for a single lock, so copying is disabled in both hold
    // classes.
    Atlas_list_read_hold(const Atlas_list_read_hold&) = delete;
    Atlas_list_read_hold& operator=(const Atlas_list_read_hold&) = delete;

private:
    Common::Read_write_lock& lock_;
};

class Atlas_list_write_hold
{
public:
    explicit Atlas_list_write_hold(Common::Read_write_lock& lock)
        : lock_(lock)
    {
        lock_.lock_write();
    }
    ~Atlas_list_write_hold() { lock_.unlock(); }
    Atlas_list_write_hold(const Atlas_list_write_hold&) = delete;
    Atlas_list_write_hold& operator=(const Atlas_list_write_hold&) = delete;

private:
    Common::Read_write_lock& lock_;
};

Glyph_key key_with_kind(std::uint16_t kind)
{
    // The bytes that a caller does not set must be zero, or equal requests would produce keys that
    // differ.
    Glyph_key key {};
    std::memcpy(key.data(), &kind, sizeof kind);
    return key;
}

// A copy of the image turned into its halo; null when that fails.
std::shared_ptr<HAL::Image_ARGB_32> halo_of(const HAL::Image_ARGB_32& image)
{
    // The conversion works in place, so it runs on a clone and the caller's image keeps its
    // pixels.
    auto halo = image.clone();
    if (!halo || !halo->convert_to_halo(halo_width))
        return nullptr;
    return halo;
}

// Every pixel with some alpha made opaque, its colour bytes kept.
std::shared_ptr<HAL::Image_ARGB_32> opaque_copy(const HAL::Image_ARGB_32& image)
{
    auto copy = image.clone();
    if (!copy || !copy->is_valid())
        return copy;
    auto* pixels = copy->bitmap()->pixels();
    const auto size = copy->bitmap()->byte_size();
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. An alpha of
    // 40 becomes 255, while 0 stays 0 and keeps the background empty.
    for (std::size_t i = 3; i < size; i += 4)
        if (pixels[i] != 0)
            pixels[i] = 255;
    return copy;
}

} // namespace

std::shared_ptr<Textures_manager> Textures_manager::create()
{
    // The manager has to live in a shared_ptr, because its atlases receive weak_from_this() as
    // their owner.
    return std::shared_ptr<Textures_manager>(new Textures_manager());
}

bool Textures_manager::init()
{
    // Repeated calls are harmless: a list that already has an atlas is left as it is.
    Atlas_list_write_hold hold(lock_);
    if (mosaics_.empty())
        add_mosaic();
    return true;
}

void Textures_manager::set_resolutions(double display_dpi, double reference_dpi)
{
    // Written without the lock, and read by lookup_texture_info while it holds none, so this must
    // not overlap with glyph requests.
    display_dpi_ = display_dpi;
    reference_dpi_ = reference_dpi;
}

int Textures_manager::stroke_padding(double display_dpi, double reference_dpi)
{
    // With 96 and 72 the quotient is -3 and the result 8; with equal resolutions it is -4 and the
    // result 10. Truncation goes towards zero, so -2.6 counts as -2 and gives 6. The display
    // resolution must not be 0.
    const double t = std::trunc(-4.0 * reference_dpi / display_dpi);
    return static_cast<int>(2 * (1 - t));
}

std::shared_ptr<Texture_mosaic> Textures_manager::add_mosaic()
{
    auto mosaic = Texture_mosaic::create_shared();
    // A weak owner, since the manager's list already holds the atlas strongly.
    mosaic->set_owner(weak_from_this());
    mosaics_.push_back(mosaic);
    return mosaic;
}

std::shared_ptr<Texture_glyph> Textures_manager::find_glyph(const Glyph_key& key) const
{
    // Atlases are searched in creation order, one hash look-up each, so a miss costs a look-up in
    // every atlas.
    for (const auto& mosaic : mosaics_)
        if (auto glyph = mosaic->find_glyph(key))
            return glyph;
    return nullptr;
}

std::shared_ptr<Texture_glyph> Textures_manager::add_glyph(const std::shared_ptr<Texture_glyph>& glyph, int placement,
    const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo)
{
    // Both sides must be under the limit: 139 × 139 may share an atlas, while 140 × 20 gets its
    // own even with placement 0.
    const bool small = image->width() < dedicated_side && image->height() < dedicated_side;
    if ((placement == 0 || placement == 1) && small) {
        // A full atlas stays in the list and is tried again, because it may still have room for a
        // smaller image. Dedicated atlases stop accepting once filled and are passed over.
        for (const auto& mosaic : mosaics_)
            if (mosaic->accepting() && mosaic->add_glyph(glyph, image, halo))
                return glyph;
        // An empty shared atlas has room for any image this small, so a refusal here means the
        // image is not valid. The new atlas then stays empty until update_textures drops it.
        if (!add_mosaic()->add_glyph(glyph, image, halo)) {
            report_failure("Textures_manager: creation of symbol glyph FAILED");
            return nullptr;
        }
        return glyph;
    }
    // An invalid image makes this throw before the list is touched.
    auto mosaic = Texture_mosaic::create_dedicated(glyph, image, halo);
    mosaic->set_owner(weak_from_this());
    mosaics_.push_back(std::move(mosaic));
    return glyph;
}

// The caller may receive a glyph other than the one its producer made: if another thread placed
// the key in the meantime, the new image is discarded. A producer that throws leaves the atlases
// unchanged, and no lock is held at that point.
template <typename Produce>
std::shared_ptr<Texture_glyph> Textures_manager::get_or_create(const Glyph_key& key, int placement, Produce&& produce)
{
    {
        Atlas_list_read_hold hold(lock_);
        if (auto found = find_glyph(key))
            return found;
    }
    // Rasterising may be slow: no lock is held meanwhile, and the second
    // look-up below lets the first placement of the key win.
    Produced made = produce();
    // Failures are not remembered, so the next request for the key runs its producer again.
    if (!made.glyph || !made.image)
        return nullptr;
    Atlas_list_write_hold hold(lock_);
    if (auto found = find_glyph(key))
        return found;
    return add_glyph(made.glyph, placement, made.image, made.halo);
}

std::shared_ptr<Texture_glyph> Textures_manager::rasterized_glyph(
    bool halo_wanted, int placement, const Glyph_key& key, const Rasterize& rasterize)
{
    return get_or_create(key, placement, [&] {
        Produced made;
        made.image = rasterize(made.glyph);
        if (!made.image || !made.image->is_valid() || !made.glyph)
            throw Common::Internal_error_exception("Failed to rasterize glyph", Common::facility_map_rendering);
        // The atlas files a glyph under the key it carries. Setting it here guarantees that later
        // look-ups find it, whatever the callable stored.
        made.glyph->key = key;
        // A failed halo leaves the field null and the glyph is placed without one.
        if (halo_wanted)
            made.halo = halo_of(*made.image);
        return made;
    });
}

std::shared_ptr<Texture_glyph> Textures_manager::glyph_from_provider(
    const std::shared_ptr<Symbol_data_provider>& provider, const Glyph_key& key)
{
    if (!provider)
        return nullptr;
    return get_or_create(key, shared_placement, [&] {
        Produced made;
        int glyph_id = 0;
        double anchor_x = 0;
        double anchor_y = 0;
        bool flag = false;
        Geometry::Point_2D box_min;
        Geometry::Point_2D box_max;
        double pixel_width = 0;
        double pixel_height = 0;
        provider->provide_image(
            made.image, glyph_id, anchor_x, anchor_y, flag, box_min, box_max, pixel_width, pixel_height, 4, 0);
        if (!made.image || !made.image->is_valid()) {
            report_failure("Textures_manager::creation of symbol glyph FAILED");
            // An empty image tells get_or_create that there is nothing to place.
            made.image.reset();
            return made;
        }
        // The glyph takes its pixel size from the provider, not from the image as the marker and
        // line paths do.
        made.glyph = Texture_glyph::from_box(
            key, box_min.x, box_min.y, box_max.x, box_max.y, anchor_x, anchor_y, pixel_width, pixel_height);
        if (provider->wants_halo())
            made.halo = halo_of(*made.image);
        return made;
    });
}

std::shared_ptr<Texture_glyph> Textures_manager::lookup_texture_info(
    const std::shared_ptr<Cim_rasterizer::Marker>& marker, int kind, const Glyph_key& key, double scale)
{
    if (!marker)
        return nullptr;
    // Textured fills and strokes repeat, and repeating wraps a whole texture, so they cannot share
    // an atlas with other glyphs.
    const int placement = kind == marker_glyph ? shared_placement : dedicated_placement;
    return get_or_create(key, placement, [&] {
        Produced made;
        auto envelope = marker->query_envelope();
        // A negative scale reaches the rasterizer as a NaN width and height instead of a negative
        // size.
        if (scale < 0)
            scale = std::numeric_limits<double>::quiet_NaN();
        // Strokes alone are padded, and vertically only: 8 at the default resolutions.
        const int padding_y = kind == textured_stroke ? stroke_padding(display_dpi_, reference_dpi_) : 0;
        Glyph_rasterizer rasterizer;
        Geometry::Point_2D anchor;
        Geometry::Point_2D box_min;
        Geometry::Point_2D box_max;
        // The requested size is the marker's extent times the scale: 10 × 6 at scale 2 asks for 20
        // × 12.
        made.image = rasterizer.create_symbol_image(marker, static_cast<float>((envelope.xmax - envelope.xmin) * scale),
            static_cast<float>((envelope.ymax - envelope.ymin) * scale), 0, padding_y, anchor, box_min, box_max);
        if (!made.image) {
            report_failure("Textures_manager::creation of symbol glyph FAILED");
            return made;
        }
        // Must come before the halo step, which swaps in an image twice as high; the glyph is to
        // be built from the size of the marker alone.
        made.glyph = Texture_glyph::from_box(key, box_min.x, box_min.y, box_max.x, box_max.y, anchor.x, anchor.y,
            made.image->width(), made.image->height());
        // Kind 5 stands for any value other than the solid style, so the halo is computed from the
        // image as it is.
        if (kind == textured_stroke && !enhance_line_texture_with_halo(5, made.image)) {
            // spelled as published; do not correct
            report_failure("TexturesManager::lookup_texture_info Could not add Halo to Line image");
            // Without a glyph nothing is placed and the caller gets null, whereas line_texture
            // carries on when its halo fails.
            made.glyph.reset();
        }
        return made;
    });
}

std::shared_ptr<Texture_glyph> Textures_manager::line_texture(float width, int style)
{
    if (!std::isfinite(width))
        return nullptr;
    // Every width of 0 or less draws the solid body of width 1: one key.
    if (width <= 0) {
        width = 0;
        style = solid_line_style;
    }
    // The key holds tenths of a pixel in 16 signed bits: wider lines would
    // wrap onto the key of another width.
    width = std::min({ width, Glyph_rasterizer::max_line_width(style), max_line_key_width });
    // Key layout: kind in bytes 0 and 1, style in byte 2, tenths of the width in bytes 3 and 4,
    // zeros after that. A width of 1.5 is stored as 15, and so is 1.58, so both share whichever
    // texture was made first.
    Glyph_key key = key_with_kind(line_key_kind);
    key[2] = static_cast<std::uint8_t>(style & 0xFF);
    const auto tenths = static_cast<std::int16_t>(width * 10);
    // Byte 3 is not aligned for a 16-bit value, so it is copied bytewise.
    std::memcpy(key.data() + 3, &tenths, sizeof tenths);
    return get_or_create(key, dedicated_placement, [&] {
        Produced made;
        Glyph_rasterizer rasterizer;
        Geometry::Point_2D anchor;
        Geometry::Point_2D box_min;
        Geometry::Point_2D box_max;
        made.image = rasterizer.create_line_image(width, style, anchor, box_min, box_max);
        if (!made.image)
            return made;
        // Built before the halo doubles the image height, so the size passed is that of the line
        // alone.
        made.glyph = Texture_glyph::from_box(key, box_min.x, box_min.y, box_max.x, box_max.y, anchor.x, anchor.y,
            made.image->width(), made.image->height());
        // Without its halo the line is still drawable: placed as it is.
        enhance_line_texture_with_halo(style, made.image);
        return made;
    });
}

std::shared_ptr<Texture_glyph> Textures_manager::fill_pattern_texture(unsigned index)
{
    if (index > 7)
        return nullptr;
    Glyph_key key = key_with_kind(fill_key_kind);
    key[2] = static_cast<std::uint8_t>(index);
    return get_or_create(key, dedicated_placement, [&] {
        Produced made;
        const char* png = fill_pattern_png_base64(index);
        // Pattern 5 has no encoded image and gets a plain 2 × 2 one; the others are decoded from
        // their text.
        made.image = png ? HAL::Image_ARGB_32::create(png) : HAL::Image_ARGB_32::create(2, 2);
        if (!made.image || !made.image->is_valid()) {
            made.image.reset();
            return made;
        }
        made.glyph = Texture_glyph::from_size(key, made.image->width(), made.image->height());
        return made;
    });
}

// Builds the double-height image in a new bitmap and hands it to the caller at the end. Since line
// and halo then form a single image, callers leave the separate halo field empty and the atlas
// takes the pair as one picture.
bool Textures_manager::enhance_line_texture_with_halo(int kind, std::shared_ptr<HAL::Image_ARGB_32>& image)
{
    if (!image || !image->is_valid()) {
        report_failure("TexturesManager::enhance_line_texture_with_halo FAILED, SkBitmap is NULL or empty");
        return false;
    }
    auto bitmap = std::make_shared<Kit::Bitmap>();
    if (!bitmap) {
        report_failure("TexturesManager::enhance_line_texture_with_halo FAILED to create SkBitmap");
        return false;
    }
    if (!bitmap->allocate(image->width(), 2 * image->height())) {
        report_failure("TexturesManager::enhance_line_texture_with_halo FAILED, SkBitmap is NULL or empty");
        return false;
    }
    auto destination = HAL::Image_ARGB_32::create(bitmap);
    if (!destination || !destination->is_valid()) {
        report_failure("TexturesManager::enhance_line_texture_with_halo FAILED, FAILED to create destination image");
        return false;
    }
    // The line is copied before the solid style is made opaque, so its upper half keeps the faint
    // alpha and only the halo is computed from opaque pixels.
    destination->copy_with_offset(*image, 0);
    if (kind == solid_line_style)
        image = opaque_copy(*image);
    auto halo = halo_of(*image);
    if (!halo) {
        report_failure("TexturesManager::enhance_line_texture_with_halo FAILED to create halo image");
        return false;
    }
    // The halo's own byte size serves as the offset, which relies on it being as large as the line
    // and on rows without padding. For 10 × 6 pixels of 4 bytes that is 240, the start of row 6 of
    // 12.
    destination->copy_with_offset(*halo, halo->byte_size());
    image = std::move(destination);
    return true;
}

void Textures_manager::remove_glyph(const Glyph_key& key)
{
    Atlas_list_write_hold hold(lock_);
    const auto glyph = find_glyph(key);
    if (!glyph)
        return;
    // Only the table entry goes. Holders of the glyph keep their pointer, and an atlas emptied
    // this way stays listed until update_textures runs.
    if (const auto mosaic = glyph->mosaic.lock())
        mosaic->erase_glyph(key);
}

void Textures_manager::update_textures(const std::shared_ptr<HAL::Device>& device)
{
    Atlas_list_write_hold hold(lock_);
    // Without a device there is nothing to upload to; empty atlases still go.
    if (device)
        for (const auto& mosaic : mosaics_)
            if (mosaic->glyph_count() != 0)
                mosaic->upload(device);
    // This also removes a shared atlas that never received a glyph, such as the one init opened;
    // the next small glyph then opens a new one.
    mosaics_.erase(std::remove_if(mosaics_.begin(), mosaics_.end(),
                       [](const std::shared_ptr<Texture_mosaic>& mosaic) { return mosaic->glyph_count() == 0; }),
        mosaics_.end());
}

void Textures_manager::release_textures()
{
    // Takes no lock. The next update_textures rebuilds each texture from its full CPU image, so
    // cells still pending are not lost.
    for (const auto& mosaic : mosaics_)
        if (mosaic->texture())
            mosaic->release_texture();
}

std::deque<std::shared_ptr<Texture_mosaic>> Textures_manager::mosaics() const
{
    Atlas_list_read_hold hold(lock_);
    // The copy is made while the lock is held, and its shared pointers keep the atlases alive even
    // if update_textures drops them from the list afterwards.
    return mosaics_;
}

} // namespace Vexa_runtimecore::Map_renderer

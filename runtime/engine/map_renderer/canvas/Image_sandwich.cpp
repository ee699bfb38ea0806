/*
 * Gathers the bitmaps of one frame's layers and flattens them into one picture. set_layer_image
 * applies the opacity before taking m_mutex, then stores the bitmap and runs collapse, which
 * paints finished neighbours together under the lock. compose hands out the single remaining image
 * or paints the remaining ones into a new bitmap. Finished images are scaled and painted over in
 * place, so the pixels of a bitmap handed in as finished may change.
 */
#include "map_renderer/canvas/Image_sandwich.h"

#include "common/errors/Common_exceptions.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"

#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Beyond this a frame's bitmap is a fault, not a picture: 1 GiB of pixels.
constexpr std::int64_t max_bitmap_pixels = std::int64_t { 1 } << 28;

void draw_over(Kit::Bitmap& target, const Kit::Bitmap& image)
{
    Kit::Canvas canvas(target);
    canvas.draw_bitmap(image, 0, 0, nullptr);
}

} // namespace

void scale_pixels(std::uint8_t* destination, const std::uint8_t* source, float opacity, std::size_t byte_count)
{
    // Opacity 0.5 gives k = 127 + 1 = 128, so a byte of 200 becomes 200 * 128 >> 8 = 100; opacity
    // 1 gives 256 and changes nothing. The count is rounded up to whole pixels, 5 bytes to 8, so
    // both buffers must reach that far.
    const auto k = static_cast<std::uint16_t>(static_cast<int>(opacity * 255.0f) + 1);
    const std::size_t bytes = (byte_count + 3) / 4 * 4;
    for (std::size_t i = 0; i < bytes; ++i)
        destination[i] = static_cast<std::uint8_t>((source[i] * k) >> 8);
}

std::shared_ptr<Kit::Bitmap> allocate_canvas_bitmap(std::int32_t width, std::int32_t height)
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    // The product is taken in 64 bits, where two 32-bit factors cannot overflow; 16384 × 16384 is
    // exactly the limit and still passes.
    if (width > 0 && height > 0 && std::int64_t { width } * height <= max_bitmap_pixels
        && bitmap->allocate(width, height))
        return bitmap;
    throw Common::Internal_error_exception("Failed to allocate bitmap pixels.", Common::facility_map_rendering);
}

void Canvas_layer::Render_properties::Image_sandwich::Layer_image::set(
    std::shared_ptr<Kit::Bitmap> bitmap, bool is_progressive)
{
    // Both flags are read from the pointer before the move empties it.
    merged = !bitmap;
    progressive = bitmap && is_progressive;
    image = std::move(bitmap);
}

Canvas_layer::Render_properties::Image_sandwich::Image_sandwich(
    std::int32_t width, std::int32_t height, std::size_t slot_count)
    : m_width(width)
    , m_height(height)
    , m_slots(slot_count)
{ }

std::int32_t Canvas_layer::Render_properties::Image_sandwich::set_layer_image(
    std::size_t index, bool progressive, std::shared_ptr<Kit::Bitmap> image)
{
    if (image) {
        const float opacity = slot(index).opacity;
        // A snapshot is always copied: its layer keeps drawing into its own bitmap.
        if (progressive) {
            auto copy = allocate_canvas_bitmap(image->width(), image->height());
            if (opacity < 1)
                scale_pixels(copy->pixels(), image->pixels(), opacity, image->byte_size());
            else
                std::memcpy(copy->pixels(), image->pixels(), image->byte_size());
            image = std::move(copy);
        } else if (opacity < 1) {
            scale_pixels(image->pixels(), image->pixels(), opacity, image->byte_size());
        }
    }
    // The mutex is not recursive, so slot() above must have released it by now. A failed
    // allocation throws before this point, with no slot touched.
    std::lock_guard lock(m_mutex);
    m_slots.at(index).set(std::move(image), progressive);
    const std::int32_t unfinished = collapse();
    if (unfinished == 0)
        m_complete = true;
    if (progressive) {
        // With three layers, a snapshot of layer 0 flags layers 1 and 2; the next snapshot of
        // layer 1 only clears its own flag, and the one after that flags 0 and 2.
        if (m_slots[index].skip_next) {
            m_slots[index].skip_next = false;
        } else {
            for (std::size_t i = 0; i < m_slots.size(); ++i)
                if (i != index)
                    m_slots[i].skip_next = true;
        }
    }
    return unfinished;
}

// Finished A and B, a snapshot C and finished D become A+B, C, D with 1 unfinished: D may not go
// into A while C, which belongs between them, can still change. Once C is finished, A takes in C
// and D and the result is 0. Merged slots neither end a run nor count.
std::int32_t Canvas_layer::Render_properties::Image_sandwich::collapse()
{
    Layer_image* accumulator = nullptr;
    std::int32_t unfinished = 0;
    for (auto& slot : m_slots) {
        if (slot.image && !slot.progressive) {
            if (accumulator) {
                draw_over(*accumulator->image, *slot.image);
                slot.set(nullptr, false);
            } else {
                accumulator = &slot;
            }
        } else if (!slot.merged) {
            accumulator = nullptr;
            ++unfinished;
        }
    }
    return unfinished;
}

std::shared_ptr<Kit::Bitmap> Canvas_layer::Render_properties::Image_sandwich::compose()
{
    std::lock_guard lock(m_mutex);
    std::vector<const Layer_image*> with_image;
    for (const auto& slot : m_slots)
        if (slot.image)
            with_image.push_back(&slot);
    // Once complete, collapse has left at most one image. The caller gets the slot's own bitmap
    // here, not a copy.
    if (m_complete || with_image.size() <= 1)
        return with_image.empty() ? nullptr : with_image.front()->image;
    // Several images are painted into a new bitmap, because the slots still need theirs for later
    // merging.
    auto picture = allocate_canvas_bitmap(m_width, m_height);
    auto next = with_image.begin();
    // Over transparent pixels the bottom image is itself: copied, not blended.
    const auto& bottom = *(*next)->image;
    if (bottom.width() == picture->width() && bottom.height() == picture->height()) {
        std::memcpy(picture->pixels(), bottom.pixels(), picture->byte_size());
        ++next;
    }
    for (; next != with_image.end(); ++next)
        draw_over(*picture, *(*next)->image);
    return picture;
}

void Canvas_layer::Render_properties::Image_sandwich::set_opacity(std::size_t index, float opacity)
{
    std::lock_guard lock(m_mutex);
    m_slots.at(index).opacity = opacity;
}

Canvas_layer::Render_properties::Image_sandwich::Layer_image Canvas_layer::Render_properties::Image_sandwich::slot(
    std::size_t index) const
{
    std::lock_guard lock(m_mutex);
    return m_slots.at(index);
}

std::size_t Canvas_layer::Render_properties::Image_sandwich::slot_count() const
{
    std::lock_guard lock(m_mutex);
    return m_slots.size();
}

bool Canvas_layer::Render_properties::Image_sandwich::complete() const
{
    std::lock_guard lock(m_mutex);
    return m_complete;
}

} // namespace Vexa_runtimecore::Map_renderer

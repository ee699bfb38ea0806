/*
 * Packs glyph images into one CPU image, works out where each glyph sits in texture space, and
 * mirrors the image to a GPU texture on upload. For a shared atlas, add_glyph reserves a cell,
 * draws the image and its halo, moves the glyph's box to the cell and hands it to finalize_glyph.
 * A dedicated atlas skips the packing and goes through place_whole_image. Both drawing paths
 * change the CPU image alone, so nothing reaches the GPU until upload runs. Image rows count
 * downwards, while finished glyphs and pending regions count upwards.
 */
#include "map_renderer/textures/Texture_mosaic.h"

#include "common/errors/Common_exceptions.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Texture_description.h"
#include "map_renderer/textures/non_power_of_two.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr int shared_mosaic_width = 2048;
constexpr int shared_mosaic_height = 1024;
// Free pixels before the first cell of a row, and between cells and rows.
constexpr int cell_margin = 4;
constexpr int cell_gap = 8;
// How far a placed quad reaches beyond its producer's box.
constexpr float quad_growth = 2;

// 2 raised to the ceiling of log2 of the side.
int next_power_of_two(int side)
{
    // Doubles from 1 until the side is covered: 100 gives 128, 64 stays 64, and 0 gives 1.
    int power = 1;
    while (power < side)
        power *= 2;
    return power;
}

} // namespace

Texture_mosaic::Texture_mosaic(int width, int height, bool halves)
    : image_(HAL::Image_ARGB_32::create(width, height))
    , halves_(halves)
    , width_(width)
    , height_(height)
{
    // Transparent white: premultiplied, every byte 0.
    image_->clear(255, 255, 255);
}

std::shared_ptr<Texture_mosaic> Texture_mosaic::create_shared()
{
    return std::shared_ptr<Texture_mosaic>(new Texture_mosaic(shared_mosaic_width, shared_mosaic_height, true));
}

std::shared_ptr<Texture_mosaic> Texture_mosaic::create_dedicated(const std::shared_ptr<Texture_glyph>& glyph,
    const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo)
{
    if (!image || !image->is_valid())
        throw Common::Invalid_argument_exception(
            "Texture_mosaic::create_dedicated: no image", Common::facility_map_rendering);
    const int height = halo ? 2 * std::max(image->height(), halo->height()) : image->height();
    // The atlas must already belong to a shared_ptr when the image is placed, because
    // finalize_glyph takes weak_from_this(). That is why placing is a separate step and not part
    // of the constructor.
    auto mosaic = std::shared_ptr<Texture_mosaic>(new Texture_mosaic(image->width(), height, false));
    mosaic->place_whole_image(glyph, image, halo);
    return mosaic;
}

// Fills rows from left to right, each row as high as its tallest cell. In an empty shared atlas a
// 20 × 30 image gets x 4 to 24, y 0 to 30; a 20 × 50 image then starts at x 32, and the next row
// moves from y 38 to y 58. A refusal changes no cursor, so a smaller image may still fit later.
bool Texture_mosaic::allocate_cell(int w, int h, Cell& cell)
{
    const int usable_height = halves_ ? height_ / 2 : height_;
    // Both cursors are -1 until the first cell is placed, which forces the first call to open a
    // row.
    const bool row_open = cursor_x_ != -1 || cursor_y_ != -1;
    if (row_open && cursor_x_ + cell_margin + w <= width_) {
        // A tall image in a row opened near the bottom of the glyph half
        // would reach into the halos below it: refused like a full atlas.
        if (cursor_y_ + cell_margin + h > usable_height)
            return false;
    } else {
        const int y = next_row_y_;
        if (y + cell_margin + h > usable_height)
            return false;
        cursor_x_ = cell_margin;
        cursor_y_ = y;
        next_row_y_ = y + cell_gap + h;
    }
    // A later, taller cell pushes the next row down, so that row clears every cell above it.
    next_row_y_ = std::max(next_row_y_, cursor_y_ + cell_gap + h);
    cell = { cursor_x_, cursor_y_, cursor_x_ + w, cursor_y_ + h };
    cursor_x_ += w + cell_gap;
    return true;
}

void Texture_mosaic::draw_pending(const std::shared_ptr<HAL::Image_ARGB_32>& source, int x0, int y0)
{
    // Drawing reports its own failures; the glyph is filed all the same.
    image_->draw_other_image_into_image(*source, y0, x0);
    // The region is stored with y up: in a 1024-high atlas, a 30-high image at row 0 has top 1024
    // and bottom 994. Holding the source image keeps its pixels alive until upload reads them.
    pending_.push_back({ source, height_ - y0, x0, height_ - (y0 + source->height()), x0 + source->width() });
}

bool Texture_mosaic::add_glyph(const std::shared_ptr<Texture_glyph>& glyph,
    const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo)
{
    if (!accepting_ || (halo && !halves_) || !glyph || !image || !image->is_valid())
        return false;
    Cell cell {};
    if (!allocate_cell(image->width(), image->height(), cell))
        return false;
    draw_pending(image, cell.x0, cell.y0);
    // The halo lies exactly half the atlas below its glyph, so a shader offset of half the height
    // would find it and no second cell is recorded. An invalid halo is left out and the glyph is
    // still placed.
    if (halo && halo->is_valid())
        draw_pending(halo, cell.x0, cell.y0 + height_ / 2);

    // The box arrives relative to its own image and is moved to the cell, then widened by 2 on
    // each side: 0 to 20 in a cell at x 4 becomes 2 to 26. The anchor is moved but not widened.
    // With 8 pixels between cells, widened neighbours stay 4 apart.
    glyph->left += static_cast<float>(cell.x0) - quad_growth;
    glyph->right += static_cast<float>(cell.x0) + quad_growth;
    glyph->top += static_cast<float>(cell.y0) - quad_growth;
    glyph->bottom += static_cast<float>(cell.y0) + quad_growth;
    glyph->anchor_x += static_cast<float>(cell.x0);
    glyph->anchor_y += static_cast<float>(cell.y0);
    glyphs_[glyph->key] = glyph;
    finalize_glyph(*glyph);
    return true;
}

void Texture_mosaic::place_whole_image(const std::shared_ptr<Texture_glyph>& glyph,
    const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo)
{
    if (!glyph || !image || image->width() != width_ || image->height() > height_)
        // spelled as published; do not correct
        throw Common::Invalid_argument_exception(
            "Mosaic image is smaller than resource image", Common::facility_map_rendering);
    // No pending region is recorded here: create_dedicated calls this before a texture exists, and
    // the first upload sends the whole image.
    image_->draw_other_image_into_image(*image, 0, 0);
    if (halo && halo->is_valid())
        image_->draw_other_image_into_image(*halo, height_ / 2, 0);
    wrap_mode_ = 1;
    accepting_ = false;
    glyphs_[glyph->key] = glyph;
    finalize_glyph(*glyph);

    // Texture coordinates are fractions and survive the resampling.
    if (!non_power_of_two_supported()) {
        const int width = next_power_of_two(width_);
        const int height = next_power_of_two(height_);
        if (width != width_ || height != height_)
            image_->scale(width, height);
    }
}

// Turns a box in atlas pixels with y down into texture fractions and a quad around the anchor. In
// a 64 × 64 atlas, left 0, right 64, top 0, bottom 32 and anchor (32, 16) give t from 0.5 to 1 and
// a quad from (-32, -16) to (32, 16). It overwrites its own input, so it must run once per glyph.
void Texture_mosaic::finalize_glyph(Texture_glyph& glyph)
{
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    glyph.bottom = height - glyph.bottom;
    glyph.top = height - glyph.top;
    glyph.anchor_y = height - glyph.anchor_y;
    glyph.width = glyph.right - glyph.left;
    glyph.image_width = glyph.width;
    glyph.height = glyph.top - glyph.bottom;
    // The fractions need atlas positions, so they are taken before the anchor is subtracted below.
    glyph.s_left = glyph.left / width;
    glyph.s_right = glyph.right / width;
    glyph.t_bottom = glyph.bottom / height;
    glyph.t_top = glyph.top / height;
    glyph.left -= glyph.anchor_x;
    glyph.right -= glyph.anchor_x;
    glyph.bottom -= glyph.anchor_y;
    glyph.top -= glyph.anchor_y;
    // The link back is weak because the atlas already owns the glyph through its table; a strong
    // one would keep both alive forever.
    glyph.mosaic = weak_from_this();
}

std::shared_ptr<Texture_glyph> Texture_mosaic::find_glyph(const Glyph_key& key) const
{
    const auto found = glyphs_.find(key);
    return found == glyphs_.end() ? nullptr : found->second;
}

void Texture_mosaic::upload(const std::shared_ptr<HAL::Device>& device)
{
    if (!texture_) {
        HAL::Texture_description description;
        description.dimension = 1;
        description.pixel_format = 3;
        description.usage = 3;
        description.wrap = wrap_mode_;
        description.mipmap_mode = 0;
        description.filter = 1;
        description.flip = 1;
        description.render_target = 0;
        // Read from the image and not from width_ and height_, which keep the old size after
        // place_whole_image has resampled to powers of two.
        description.width = image_->width();
        description.height = image_->height();
        description.levels = 0;
        description.last_word = 1;
        texture_ = HAL::Texture::create(device, image_->bitmap(), description);
    } else if (!pending_.empty()) {
        texture_->set_wrap(wrap_mode_);
        texture_->bind(device, 0);
        for (const auto& upload : pending_)
            texture_->update_region(device, upload.image->bitmap(), upload.left, upload.bottom, upload.image->width(),
                upload.image->height());
    }
    // Cleared on both paths, since a texture made from the whole image already contains the
    // pending cells.
    pending_.clear();
}

} // namespace Vexa_runtimecore::Map_renderer

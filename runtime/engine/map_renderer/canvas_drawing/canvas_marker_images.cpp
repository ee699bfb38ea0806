// Canvas_draw_helper's marker images: drawn at a placement, and made by
// rasterising a marker or a symbol with a helper of its own; markers whose
// image would pass the kit's pixel cap are not drawn at all.
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/canvas_drawing/canvas_matrices.h"

#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "cim_rasterizer/drawing/Env_draw_helper.h"
#include "cim_rasterizer/model/Marker.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"
#include "hal/kit/image_codecs.h"

#include <cmath>
#include <new>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// A size that exceeds a whole number by less than this is taken as that
// number, so that rounding noise of an envelope costs no extra pixels.
constexpr double size_snap = 1e-6;

double snapped(double size)
{
    const double whole = std::floor(size);
    return size - whole < size_snap ? whole : size;
}

// The bitmap sides a scaled envelope needs: whole pixels on both sides of
// its centre and, unless the image fits exactly, a pixel of margin each way.
struct Bitmap_sides
{
    double nominal_width, nominal_height;
    double width, height;
    // The sides are within the kit's pixel cap (no infinity, no NaN).
    bool fit_the_kit() const
    {
        return width > 0 && height > 0 && width <= Kit::max_decoded_side && height <= Kit::max_decoded_side
            && Kit::fits_decoding_limits(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height));
    }
};

Bitmap_sides bitmap_sides(const Geometry::Envelope_2D& scaled, bool fit)
{
    Bitmap_sides sides {};
    sides.nominal_width = snapped(scaled.get_width());
    sides.nominal_height = snapped(scaled.get_height());
    const double margin = fit ? 0 : 2;
    sides.width = margin + 2 * std::ceil(sides.nominal_width / 2);
    sides.height = margin + 2 * std::ceil(sides.nominal_height / 2);
    return sides;
}

Geometry::Envelope_2D scaled_by(const Geometry::Envelope_2D& envelope, double s)
{
    return Geometry::Envelope_2D(envelope.xmin * s, envelope.ymin * s, envelope.xmax * s, envelope.ymax * s);
}

} // namespace

void Canvas_draw_helper::draw_marker_image(
    const std::shared_ptr<Cim_rasterizer::Marker_image>& image, const Cim_rasterizer::Placement_record& placement)
{
    if (!image || !image->bitmap || !image->bitmap->bitmap() || !image->bitmap->bitmap()->has_pixels())
        return;
    const auto& bitmap = *image->bitmap->bitmap();
    const int bw = bitmap.width();
    const int bh = bitmap.height();
    if (bw <= 0 || bh <= 0)
        return;
    const double l = symbol_scale * device_scale_x;
    const auto at = current_transformation().transform_xy(placement.anchor.x, placement.anchor.y);
    const auto left = static_cast<float>(at.x - bw / 2.0 + image->anchor_offset.x + placement.offset.x * l);
    const auto top = static_cast<float>(at.y - bh / 2.0 - image->anchor_offset.y - placement.offset.y * l);
    const auto pivot_x = static_cast<float>(at.x + placement.offset.x * l);
    const auto pivot_y = static_cast<float>(at.y - placement.offset.y * l);

    Kit::Paint paint;
    paint.set_antialias(true);
    paint.set_filter(Kit::Filter::bilinear);
    Kit::Matrix matrix;
    if (placement.angle != 0)
        matrix = about(Kit::Matrix::rotate(static_cast<float>(placement.angle * degrees_per_radian)), pivot_x, pivot_y);
    Kit::Matrix scaling;
    if (image_mode)
        scaling = about(Kit::Matrix::scale(static_cast<float>(image->nominal_width * l / bw),
                            static_cast<float>(image->nominal_height * l / bh)),
            pivot_x, pivot_y);
    else if (placement.scale != 1)
        scaling = about(Kit::Matrix::scale(static_cast<float>(placement.scale), static_cast<float>(placement.scale)),
            pivot_x, pivot_y);
    matrix.pre_concat(scaling);
    const bool transformed = !matrix.is_identity();
    if (display_list) {
        if (transformed) {
            auto transform = std::make_shared<Display_list::Transform>();
            transform->matrix = matrix;
            record(std::move(transform));
        }
        if (highlight_active())
            record(std::make_shared<Display_list::Highlight>());
        auto style = std::make_shared<Display_list::Style>();
        style->paint = paint;
        record(std::move(style));
        record(std::make_shared<Display_list::Image>(left, top, image->bitmap->bitmap()));
        if (transformed)
            record(std::make_shared<Display_list::Transform>());
        return;
    }
    if (!target)
        return;
    if (transformed) {
        target->save();
        target->set_matrix(matrix);
    }
    target->draw_bitmap(bitmap, left, top, &paint);
    if (transformed)
        target->restore();
    if (!highlight_active() || !highlighter)
        return;
    auto& mask = highlighter->canvas();
    mask.save();
    mask.concat(matrix);
    join_rect(highlight_bounds,
        highlighter->to_target(
            Kit::Rect::from_xywh(left, top, static_cast<float>(bitmap.width()), static_cast<float>(bitmap.height()))));
    mask.draw_bitmap(bitmap, left, top, &paint);
    mask.restore();
}

void Canvas_draw_helper::draw_marker(const std::shared_ptr<Cim_rasterizer::Marker>& marker, Geometry::Point_2D anchor,
    const Cim_rasterizer::Matrix& matrix)
{
    // Drawn as vectors instead, a marker too large for its image would paint
    // a figure of that size over everything beneath it.
    if (marker && !marker_image_fits(*marker))
        return;
    Symbol_draw_helper::draw_marker(marker, anchor, matrix);
}

bool Canvas_draw_helper::marker_image_fits(const Cim_rasterizer::Marker& marker) const
{
    // An infinite size or offset can leave the envelope NaN, which reads as
    // empty, though its image would be unbounded.
    if (!std::isfinite(marker.size) || !std::isfinite(marker.offsetX) || !std::isfinite(marker.offsetY))
        return false;
    const auto envelope = marker.query_envelope();
    if (device_scale_x < 0 || envelope.is_empty())
        return true;
    return bitmap_sides(scaled_by(envelope, device_scale_x), exact_fit).fit_the_kit();
}

std::shared_ptr<Cim_rasterizer::Marker_image> Canvas_draw_helper::rasterize_marker(
    const std::shared_ptr<Cim_rasterizer::Marker>& marker)
{
    if (!marker)
        return nullptr;
    return rasterize(marker, nullptr, marker->query_envelope(), exact_fit);
}

std::shared_ptr<Cim_rasterizer::Marker_image> Canvas_draw_helper::rasterize_symbol(
    const std::shared_ptr<Cim_rasterizer::Symbol>& symbol)
{
    if (!symbol)
        return nullptr;
    const auto origin = std::make_shared<Geometry::Point>(0.0, 0.0);
    return rasterize(nullptr, symbol, Cim_rasterizer::query_symbol_envelope(symbol, origin), false);
}

std::shared_ptr<Cim_rasterizer::Marker_image> Canvas_draw_helper::rasterize(
    const std::shared_ptr<Cim_rasterizer::Marker>& marker, const std::shared_ptr<Cim_rasterizer::Symbol>& symbol,
    Geometry::Envelope_2D envelope, bool fit)
{
    const double s = device_scale_x;
    if (s < 0 || envelope.is_empty())
        return nullptr;
    envelope = scaled_by(envelope, s);
    const double anchor_x = std::floor((envelope.xmin + envelope.xmax) / 2 + 0.5);
    const double anchor_y = std::floor((envelope.ymin + envelope.ymax) / 2 + 0.5);
    const auto sides = bitmap_sides(envelope, fit);
    // The envelope is the marker's to choose: a size of 1e9 points or an
    // infinite offset must not become an allocation of that size.
    if (!sides.fit_the_kit())
        return nullptr;
    const double width = sides.nominal_width;
    const double height = sides.nominal_height;
    const double w = sides.width;
    const double h = sides.height;
    const int bitmap_width = static_cast<int>(w);
    const int bitmap_height = static_cast<int>(h);

    auto bitmap = std::make_shared<Kit::Bitmap>();
    if (!bitmap->allocate(bitmap_width, bitmap_height)) {
        if (!marker)
            throw std::bad_alloc();
        throw Common::Internal_error_exception(
            "Failed to allocate memory for SkBitmap.", Common::facility_map_rendering);
    }
    {
        Canvas_draw_helper painter(antialias);
        painter.symbol_scale = symbol_scale;
        painter.image_mode = true;
        painter.exact_fit = fit;
        painter.set_target(std::make_shared<Kit::Canvas>(*bitmap));
        const double sx = fit ? w * s / envelope.get_width() : s;
        const double sy = fit ? h * s / envelope.get_height() : s;
        painter.device_scale_x = sx;
        painter.device_scale_y = -sy;
        painter.device_offset_x = w / 2 - anchor_x;
        painter.device_offset_y = h / 2 + anchor_y;
        painter.device_dirty = true;
        if (marker)
            painter.draw_marker_at_origin(marker);
        else
            painter.draw_symbol_layers(symbol, std::make_shared<Geometry::Point>(0.0, 0.0));
        painter.clear_target();
    }
    auto pixels = HAL::Image_ARGB_32::create(std::move(bitmap));
    if (!pixels || !pixels->is_valid())
        throw Common::Internal_error_exception("Failed to create Image_ARGB_32.", Common::facility_map_rendering);
    auto result = std::make_shared<Cim_rasterizer::Marker_image>();
    result->bitmap = std::move(pixels);
    result->nominal_width = width;
    result->nominal_height = height;
    result->anchor_offset = { anchor_x, anchor_y };
    return result;
}

} // namespace Vexa_runtimecore::Map_renderer

/*
 * Records drawing items per key and plays them back in key order. add filters out repeated styles
 * and notes whether anything is highlighted; draw creates a highlighter only in that case and
 * hands it to a Playback, which walks each group. While it paints the canvas, Playback also paints
 * highlighted items into the highlighter's mask and joins their bounds. Once the canvas state is
 * restored, the highlighter makes the glow from that mask and those bounds.
 */
#include "cim_rasterizer/display_list/Display_list.h"

#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "hal/kit/Canvas.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The target canvas and, while selected items are drawn, the mask canvas,
// saved and restored together; restores beyond the playback's own saves are
// ignored so that an unbalanced list cannot undo its caller's state.
class Playback
{
public:
    Playback(Kit::Canvas& canvas, Display_list::Highlighter* highlighter)
        : canvas_(canvas)
        , highlighter_(highlighter)
        , base_count_(canvas.save_count())
    { }
    // Undoes clips and transforms the list left open, also when draw returns early on
    // cancellation.
    ~Playback() { canvas_.restore_to_count(base_count_); }

    void draw_group(const std::deque<std::shared_ptr<Display_list::Item>>& items);
    const Kit::Rect& highlight_rect() const { return highlight_rect_; }

private:
    void save();
    void restore();
    void draw_shape(const Display_list::Shape& shape);
    void draw_image(const Display_list::Image& image);

    Kit::Canvas& canvas_;
    Display_list::Highlighter* highlighter_;
    const int base_count_;
    // Counts the saves made for clip and transform items, on both canvases alike. It runs on
    // across groups, so a clip left open in one group still applies to the next.
    int depth_ = 0;
    Kit::Paint style_;
    // Set by a Highlight item and cleared by the shape or image that goes into the mask; text and
    // style items in between leave it set.
    bool pending_ = false;
    Kit::Rect highlight_rect_;
};

void Playback::save()
{
    canvas_.save();
    if (highlighter_)
        highlighter_->canvas().save();
    ++depth_;
}

void Playback::restore()
{
    if (depth_ == 0)
        return;
    canvas_.restore();
    if (highlighter_)
        highlighter_->canvas().restore();
    --depth_;
}

void Playback::draw_shape(const Display_list::Shape& shape)
{
    if (pending_) {
        const bool stroking = style_.style() != Kit::Paint::Style::fill;
        // Each side grows by the full stroke width, though a straight edge reaches out only half
        // of it. Bounds from 10 to 20 with a width of 4 become 6 to 24.
        const float grow = style_.stroke_width();
        const auto bounds = shape.path.bounds();
        join_rect(highlight_rect_,
            highlighter_->to_target(
                { bounds.left - grow, bounds.top - grow, bounds.right + grow, bounds.bottom + grow }));
        // The glow reads only the mask's alpha, so the shape goes in opaque white whatever its own
        // colour, alpha or shader; only the geometry of fill and stroke is taken over.
        Kit::Paint white;
        white.set_colour(0xffffffff);
        white.set_style(style_.style());
        if (stroking) {
            white.set_stroke_cap(style_.stroke_cap());
            white.set_stroke_join(style_.stroke_join());
            white.set_stroke_width(style_.stroke_width());
        }
        highlighter_->canvas().draw_path(shape.path, white);
        pending_ = false;
    }
    // A shader paint is laid over the path's bounds and cut by a clip to the path. This save and
    // restore pair is balanced here and so stays out of depth_.
    if (style_.shader()) {
        canvas_.save();
        canvas_.clip_path(shape.path, false);
        canvas_.draw_rect(shape.path.bounds(), style_);
        canvas_.restore();
    } else {
        canvas_.draw_path(shape.path, style_);
    }
}

void Playback::draw_image(const Display_list::Image& image)
{
    // Skipped before anything is dereferenced; an image without pixels adds nothing to the canvas,
    // the mask or the bounds.
    if (!image.bitmap || !image.bitmap->has_pixels())
        return;
    if (pending_) {
        join_rect(highlight_rect_,
            highlighter_->to_target(Kit::Rect::from_xywh(image.x, image.y, static_cast<float>(image.bitmap->width()),
                static_cast<float>(image.bitmap->height()))));
        highlighter_->canvas().draw_bitmap(*image.bitmap, image.x, image.y, &style_);
        pending_ = false;
    }
    canvas_.draw_bitmap(*image.bitmap, image.x, image.y, &style_);
}

void Playback::draw_group(const std::deque<std::shared_ptr<Display_list::Item>>& items)
{
    // Paint and pending highlight do not carry over from the group before. Within a group the
    // style outlives clip and transform restores, because it is kept here and not in the canvas
    // state.
    style_ = Kit::Paint();
    pending_ = false;
    for (const auto& item : items) {
        if (const auto* shape = dynamic_cast<const Display_list::Shape*>(item.get())) {
            draw_shape(*shape);
        } else if (const auto* image = dynamic_cast<const Display_list::Image*>(item.get())) {
            draw_image(*image);
        } else if (const auto* text = dynamic_cast<const Display_list::Text*>(item.get())) {
            canvas_.draw_glyphs(
                text->glyphs.data(), static_cast<int>(text->glyphs.size()), { text->x, text->y }, style_);
        } else if (const auto* style = dynamic_cast<const Display_list::Style*>(item.get())) {
            style_ = style->paint;
        } else if (dynamic_cast<const Display_list::Highlight*>(item.get())) {
            // Without a highlighter the flag stays false, which is what lets draw_shape and
            // draw_image use the pointer unchecked.
            pending_ = highlighter_ != nullptr;
        } else if (const auto* transform = dynamic_cast<const Display_list::Transform*>(item.get())) {
            if (transform->matrix.is_identity()) {
                restore();
                continue;
            }
            save();
            canvas_.set_matrix(transform->matrix);
            // The mask canvas starts with a translation by its margin; concat keeps it, while
            // set_matrix would discard it.
            if (highlighter_)
                highlighter_->canvas().concat(transform->matrix);
        } else if (const auto* clip = dynamic_cast<const Display_list::Clip*>(item.get())) {
            if (clip->path.is_empty()) {
                restore();
                continue;
            }
            // The kit narrows clips by intersection, the operation every
            // recorder uses.
            save();
            canvas_.clip_path(clip->path, false);
            if (highlighter_)
                highlighter_->canvas().clip_path(clip->path, false);
        }
    }
}

} // namespace

// add drops a style on the strength of this comparison, so a paint setting that affects drawing
// but is not compared here would be lost in playback.
bool same_paint(const Kit::Paint& a, const Kit::Paint& b)
{
    return a.style() == b.style() && a.colour() == b.colour() && a.antialias() == b.antialias()
        && a.stroke_width() == b.stroke_width() && a.stroke_cap() == b.stroke_cap()
        && a.stroke_join() == b.stroke_join() && a.miter_limit() == b.miter_limit() && a.blend_mode() == b.blend_mode()
        && a.filter() == b.filter() && a.shader() == b.shader() && a.typeface() == b.typeface()
        && a.text_size() == b.text_size();
}

void Display_list::add(int key, std::shared_ptr<Item> item)
{
    if (!item)
        return;
    if (auto style = std::dynamic_pointer_cast<Style>(item)) {
        // The first style of a key finds a null entry and is always recorded, even if it equals
        // the default paint.
        auto& last = last_styles_[key];
        if (last && same_paint(last->paint, style->paint))
            return;
        // Moves only the local pointer; item still refers to the same style and is stored below.
        // The list shares items with the caller, so changing a recorded paint later would change
        // the playback and this comparison.
        last = std::move(style);
    } else if (dynamic_cast<const Highlight*>(item.get())) {
        has_highlights_ = true;
    }
    groups_[key].push_back(std::move(item));
}

const std::deque<std::shared_ptr<Display_list::Item>>* Display_list::group(int key) const
{
    const auto found = groups_.find(key);
    return found == groups_.end() ? nullptr : &found->second;
}

void Display_list::draw(const Display_list& list, float glow_radius, Kit::Canvas& canvas,
    std::uint32_t highlight_colour, const std::atomic<bool>* cancel)
{
    // The map is unordered, so the keys are sorted to give the layers a fixed order.
    std::vector<int> keys;
    keys.reserve(list.groups_.size());
    for (const auto& [key, items] : list.groups_)
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());

    std::shared_ptr<Highlighter> highlighter;
    // create may give null, for instance for a NaN radius; the items are then drawn as usual,
    // without a glow.
    if (list.has_highlights_)
        highlighter = Highlighter::create(highlight_colour, canvas.device_width(), canvas.device_height(), glow_radius);
    Kit::Rect highlight_rect;
    {
        // The glow goes onto the canvas as the caller left it.
        Playback playback(canvas, highlighter.get());
        for (const int key : keys) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            playback.draw_group(list.groups_.at(key));
        }
        // Copied out before the scope ends, because the destructor has to restore the canvas
        // before the glow is drawn.
        highlight_rect = playback.highlight_rect();
    }
    if (highlighter)
        highlighter->draw_glow(canvas, highlight_rect, cancel);
}

} // namespace Vexa_runtimecore::Map_renderer

#pragma once

#include "hal/kit/Bitmap.h"
#include "hal/kit/Matrix.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Path.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Canvas;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// What a drawing pass paints, recorded as items grouped by an integer key
// (the draw id of the symbol layer that made them) and played back onto a
// canvas later, layer by layer, with a glow around the items recorded as
// selected. Recording and playback run on one thread at a time; playback
// leaves the list as it is.
class Display_list
{
public:
    class Highlighter;

    struct Item
    {
        virtual ~Item() = default;
    };
    // Draws the path with the current style.
    struct Shape : Item
    {
        Kit::Path path;
    };
    // Draws the bitmap with its top-left corner at (x, y) with the current
    // style.
    struct Image : Item
    {
        Image(float x_, float y_, std::shared_ptr<const Kit::Bitmap> bitmap_)
            : x(x_)
            , y(y_)
            , bitmap(std::move(bitmap_))
        { }
        float x = 0;
        float y = 0;
        std::shared_ptr<const Kit::Bitmap> bitmap;
    };
    // Draws the glyphs with the current style's typeface and text size, the
    // first at the origin (its baseline), the others after it by their
    // advances.
    struct Text : Item
    {
        Text(float x_, float y_, std::vector<std::uint16_t> glyphs_)
            : x(x_)
            , y(y_)
            , glyphs(std::move(glyphs_))
        { }
        float x = 0;
        float y = 0;
        std::vector<std::uint16_t> glyphs;
    };
    // The paint of the following items of its group.
    struct Style : Item
    {
        Kit::Paint paint;
    };
    // A path saves the clip and narrows it; an empty path restores.
    struct Clip : Item
    {
        enum Operation : int { difference = 0, intersect = 1 };
        explicit Clip(int operation_ = intersect)
            : operation(operation_)
        { }
        int operation = intersect;
        Kit::Path path;
    };
    // A matrix other than the identity saves the canvas matrix and sets it;
    // the identity restores.
    struct Transform : Item
    {
        Kit::Matrix matrix;
    };
    // The next Shape or Image is selected: it goes into the glow's mask too.
    struct Highlight : Item
    {
    };

    // Records the item at the end of the key's group. A style whose paint
    // equals the key's last recorded style is dropped.
    void add(int key, std::shared_ptr<Item> item);

    // Plays the list back onto the canvas, the groups by ascending key, each
    // from a default paint, then draws the glow of the highlighted items in
    // `highlight_colour` (an engine colour: red in the low byte, alpha in the
    // high) with `glow_radius` pixels. A set `cancel` stops the playback
    // before the next group or filter, without a glow.
    static void draw(const Display_list& list, float glow_radius, Kit::Canvas& canvas, std::uint32_t highlight_colour,
        const std::atomic<bool>* cancel = nullptr);

    bool empty() const { return groups_.empty(); }
    bool has_highlights() const { return has_highlights_; }
    // The items of the key in recording order; null for a key without any.
    const std::deque<std::shared_ptr<Item>>* group(int key) const;

private:
    std::unordered_map<int, std::deque<std::shared_ptr<Item>>> groups_;
    std::unordered_map<int, std::shared_ptr<Style>> last_styles_;
    bool has_highlights_ = false;
};

// The paints draw alike: every setting equal and the same shader and typeface
// objects.
bool same_paint(const Kit::Paint& a, const Kit::Paint& b);

} // namespace Vexa_runtimecore::Map_renderer

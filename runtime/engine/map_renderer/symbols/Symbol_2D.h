#pragma once

#include "map_renderer/symbols/Draw_item.h"
#include "map_renderer/symbols/Symbol.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// The base of the symbols drawn on the map plane: markers, lines, fills and
// CIM symbols, which hand draw items to a draw helper and draw themselves
// into bitmaps. Lengths in points become pixels at `dpi` when it is above 0,
// else at the display dpi.
class Symbol_2D : public Symbol
{
public:
    // Appends the rasterizer symbol of the index, with a rotation override
    // unless the angle is 0; nothing when the symbol makes none.
    virtual void add_draw_items(Draw_items& items, float angle, int index);
    // A bitmap of width × height pixels erased to the background, with a
    // sample geometry of the type (point, line or area) drawn inset by the
    // symbol's extent. Throws Invalid_argument_exception "Invalid geometry
    // type." for another type.
    virtual std::shared_ptr<Kit::Bitmap> draw_swatch(
        int geometry_type, int width, int height, Color background, float dpi);
    // The symbol drawn on a geometry given in pixels from the bitmap's
    // centre, y up; a point symbol's extent is centred. Throws
    // Internal_error_exception "Unable to allocate bitmap pixels." for a size
    // the kit cannot hold.
    virtual std::shared_ptr<Kit::Bitmap> draw_to_bitmap(
        const std::shared_ptr<Geometry::Geometry>& geometry, int width, int height, Color background, float dpi);

protected:
    using Symbol::Symbol;
};

// The sample geometry a swatch draws, in pixels around the bitmap's centre,
// inset by the symbol's extent `box` (pixels). Throws
// Invalid_argument_exception "Invalid geometry type." for a type that is
// not a point, line or area.
std::shared_ptr<Geometry::Geometry> swatch_geometry(
    int geometry_type, const Geometry::Envelope_2D& box, int width, int height);

} // namespace Vexa_runtimecore::Map_renderer

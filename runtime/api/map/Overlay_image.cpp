#include "map/Overlay_image.h"

namespace VexaRuntimeQt {

Overlay_image::Overlay_image(MapView* view_, const QImage& image_, int corner_)
    : view(view_)
    , image(image_)
    , corner(corner_)
{
    if (!image.isNull()) {
        width = static_cast<int>(image.width() / image.devicePixelRatio());
        height = static_cast<int>(image.height() / image.devicePixelRatio());
    }
}

QPoint Overlay_image::position_in(int view_width, int view_height) const
{
    switch (corner) {
    case bottom_left:
        return { 0, view_height - height };
    case bottom_right:
        return { view_width - width, view_height - height };
    case top_right:
        return { view_width - width, 0 };
    default:
        return { 0, 0 };
    }
}

} // namespace VexaRuntimeQt

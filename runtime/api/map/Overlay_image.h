#pragma once

#include <QImage>

namespace VexaRuntimeQt {

class MapView;

// One image painted over the map at a corner of its view.
struct Overlay_image
{
    // Corners; any other value is the top left.
    static constexpr int bottom_left = 0;
    static constexpr int bottom_right = 1;
    static constexpr int top_right = 3;

    Overlay_image() = default;
    // The logical size is the pixel size over the image's device pixel
    // ratio, truncated (0 for a null image).
    Overlay_image(MapView* view, const QImage& image, int corner);

    // Where the image's top left goes in a view of this logical size.
    QPoint position_in(int view_width, int view_height) const;

    MapView* view = nullptr;
    QImage image;
    int corner = top_right + 1;
    int width = 0;
    int height = 0;
};

} // namespace VexaRuntimeQt

#pragma once

#include "symbology/Marker_symbol_impl.h"

#include <QImage>
#include <QUrl>

namespace Vexa_runtimecore::Map_renderer {
class Picture_marker_symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// An engine picture marker symbol: a picture drawn at a point, with an
// opacity. Its type is the picture marker code whatever it holds.
class Picture_marker_symbol_impl : public Marker_symbol_impl
{
public:
    // A new engine picture marker without a picture: opaque white, opacity
    // 1, no size.
    Picture_marker_symbol_impl();
    // Keeps the symbol when it is an engine picture marker symbol.
    explicit Picture_marker_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    // A copy of the picture; null without one.
    QImage image() const;
    // The picture becomes the engine's (engine_picture: a null or oversized
    // image gives an empty one); a marker without a size takes the
    // picture's.
    void set_image(const QImage& image);
    // The engine alpha / 255; 0 when empty.
    double opacity() const;
    // Clamped to 0-1 and truncated to an alpha, which is also the base
    // colour's; NaN changes nothing.
    void set_opacity(double opacity);
    // A web URL is stored for the engine to fetch; any other is loaded here
    // from its local or resource path (an unreadable one gives an empty
    // picture).
    void set_url(const QUrl& url);

private:
    Vexa_runtimecore::Map_renderer::Picture_marker_symbol* picture_marker() const;
};

} // namespace VexaRuntimeQt

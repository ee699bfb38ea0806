/*
 * Adds picture, opacity and URL access to MarkerSymbol, forwarding each call to a
 * Picture_marker_symbol_impl and falling back to a null image or 0 when the value holds another
 * kind.
 */
#include "symbology/PictureMarkerSymbol.h"

#include "symbology/Picture_marker_symbol_impl.h"

namespace VexaRuntimeQt {

PictureMarkerSymbol::PictureMarkerSymbol()
    : MarkerSymbol(new Picture_marker_symbol_impl())
{ }

// Delegates first so that an implementation with an engine marker exists before the image is set
// on it.
PictureMarkerSymbol::PictureMarkerSymbol(const QImage& image)
    : PictureMarkerSymbol()
{
    if (auto* impl = own_impl_as<Picture_marker_symbol_impl>())
        impl->set_image(image);
}

PictureMarkerSymbol::PictureMarkerSymbol(Symbol_impl* impl)
    : MarkerSymbol(impl)
{ }

PictureMarkerSymbol::PictureMarkerSymbol(const Symbol& other)
    : MarkerSymbol(other)
{ }

QImage PictureMarkerSymbol::image() const
{
    const auto* impl = impl_as<Picture_marker_symbol_impl>();
    return impl ? impl->image() : QImage();
}

double PictureMarkerSymbol::opacity() const
{
    const auto* impl = impl_as<Picture_marker_symbol_impl>();
    return impl ? impl->opacity() : 0.0;
}

// Reading back can give slightly less: 0.5 becomes alpha 127, which opacity() reports as about
// 0.498.
void PictureMarkerSymbol::setOpacity(double opacity)
{
    if (auto* impl = own_impl_as<Picture_marker_symbol_impl>())
        impl->set_opacity(opacity);
}

void PictureMarkerSymbol::setUrl(const QUrl& url)
{
    if (auto* impl = own_impl_as<Picture_marker_symbol_impl>())
        impl->set_url(url);
}

} // namespace VexaRuntimeQt

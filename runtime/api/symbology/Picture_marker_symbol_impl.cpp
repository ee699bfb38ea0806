#include "symbology/Picture_marker_symbol_impl.h"

#include "symbology/SymbolType.h"
#include "symbology/engine_picture.h"

#include "core/url_helpers.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Picture_marker_symbol;

namespace {

// The picture of the file, its format found from its bytes; null when it
// cannot be read, and, before anything is decoded, when its header names a
// size the engine would refuse.
QImage read_local_picture(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !Vexa_runtimecore::Kit::fits_decoding_limits(size.width(), size.height()))
        return QImage();
    return reader.read();
}

} // namespace

Picture_marker_symbol_impl::Picture_marker_symbol_impl()
    : Marker_symbol_impl(std::make_shared<Picture_marker_symbol>())
{ }

Picture_marker_symbol_impl::Picture_marker_symbol_impl(
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
    : Marker_symbol_impl(engine_symbol_as<Picture_marker_symbol>(symbol))
{ }

Picture_marker_symbol* Picture_marker_symbol_impl::picture_marker() const
{
    return engine_as<Picture_marker_symbol>();
}

int Picture_marker_symbol_impl::type() const
{
    return SymbolTypePictureMarkerSymbol;
}

Symbol_impl* Picture_marker_symbol_impl::clone() const
{
    return new Picture_marker_symbol_impl(cloned_engine_symbol());
}

QImage Picture_marker_symbol_impl::image() const
{
    const Picture_marker_symbol* p = picture_marker();
    if (!p)
        return QImage();
    // Shared under the engine's image lock; the engine never changes the
    // pixels of a picture it handed out.
    const auto picture = p->image();
    return image_from_engine_picture(picture.get());
}

void Picture_marker_symbol_impl::set_image(const QImage& image)
{
    if (Picture_marker_symbol* p = picture_marker())
        p->set_image(engine_picture(image), false);
}

double Picture_marker_symbol_impl::opacity() const
{
    const Picture_marker_symbol* p = picture_marker();
    return p ? p->opacity() / 255.0 : 0.0;
}

void Picture_marker_symbol_impl::set_opacity(double opacity)
{
    Picture_marker_symbol* p = picture_marker();
    if (!p || std::isnan(opacity))
        return;
    p->set_opacity(static_cast<int>(std::clamp(opacity, 0.0, 1.0) * 255.0));
}

void Picture_marker_symbol_impl::set_url(const QUrl& url)
{
    Picture_marker_symbol* p = picture_marker();
    if (!p)
        return;
    if (is_web_url(url)) {
        p->url = url.toString().toStdString();
        return;
    }
    set_image(read_local_picture(url_to_local_path(url, true)));
}

} // namespace VexaRuntimeQt

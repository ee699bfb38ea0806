#pragma once

#include "symbology/MarkerSymbol.h"

#include <QImage>
#include <QUrl>

namespace VexaRuntimeQt {

// A picture drawn at a point, with an opacity. A default one has no picture,
// opacity 1 and no size; a marker without a size takes its picture's.
class PictureMarkerSymbol : public MarkerSymbol
{
public:
    PictureMarkerSymbol();
    // The picture copied into the engine. A null image, or one beyond the
    // sizes the engine draws (16384 pixels a side, 2^26 in all), gives an
    // empty picture.
    explicit PictureMarkerSymbol(const QImage& image);
    explicit PictureMarkerSymbol(Symbol_impl* impl);
    // Shares the other value's implementation whatever its class.
    PictureMarkerSymbol(const Symbol& other);

    // A premultiplied ARGB32 copy of the picture; null without one.
    QImage image() const;
    // 0 when empty.
    double opacity() const;
    // Clamped to 0-1 and kept as an alpha of 0-255 (truncated), which the
    // symbol's colour takes too.
    void setOpacity(double opacity);
    // An http or https URL is kept for the engine to fetch the picture from;
    // any other is read here ("qrc:" resources, files, path variables
    // expanded), and one that cannot be read leaves an empty picture.
    void setUrl(const QUrl& url);
};

} // namespace VexaRuntimeQt

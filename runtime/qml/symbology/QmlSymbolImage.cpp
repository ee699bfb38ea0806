#include "symbology/QmlSymbolImage.h"

#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlSymbolFactory.h"

#include "symbology/Symbol_impl.h"

#include <algorithm>

using VexaRuntimeQt::Geometry;
using VexaRuntimeQt::Symbol;

namespace {

// A copy with an engine symbol of its own: nothing done to the original
// reaches it, and it changes nothing the original shares.
Symbol deepCopy(const Symbol& symbol)
{
    const VexaRuntimeQt::Symbol_impl* impl = symbol.get_impl();
    return Symbol(impl ? impl->clone() : nullptr);
}

int side(int requested, int fallback)
{
    return std::min(requested > 0 ? requested : fallback, QmlSymbolImage::maximumSide);
}

} // namespace

QmlSymbolImage::QmlSymbolImage(
    const Symbol& symbol, const Geometry& geometry, const QColor& backgroundColor, QObject* parent)
    : QmlObject(parent)
    , QmlImageSource(this)
    , m_symbol(deepCopy(symbol))
    , m_geometry(geometry)
    , m_backgroundColor(backgroundColor)
{ }

// Out of the provider before the members go: a request under way finishes
// first, and none starts afterwards.
QmlSymbolImage::~QmlSymbolImage()
{
    unregisterImageSource();
}

QUrl QmlSymbolImage::url()
{
    return requestImageUrl(QStringLiteral("image"));
}

// Over a copy: edits through the object returned must not change the held
// symbol while the image thread may be drawing it.
QmlSymbol* QmlSymbolImage::symbol() const
{
    QMutexLocker locker(&m_lock);
    return QmlSymbolFactory::create(deepCopy(m_symbol), nullptr);
}

void QmlSymbolImage::setSymbol(QmlSymbol* symbol)
{
    if (!symbol)
        return;
    Symbol copy = deepCopy(symbol->rtSymbol());
    {
        QMutexLocker locker(&m_lock);
        std::swap(m_symbol, copy);
    }
    emit symbolChanged();
    emit imageChanged();
}

QColor QmlSymbolImage::backgroundColor() const
{
    QMutexLocker locker(&m_lock);
    return m_backgroundColor;
}

void QmlSymbolImage::setBackgroundColor(const QColor& color)
{
    {
        QMutexLocker locker(&m_lock);
        if (m_backgroundColor == color)
            return;
        m_backgroundColor = color;
    }
    emit backgroundColorChanged();
    emit imageChanged();
}

QSize QmlSymbolImage::defaultSize() const
{
    QMutexLocker locker(&m_lock);
    return m_defaultSize;
}

void QmlSymbolImage::setDefaultSize(const QSize& size)
{
    {
        QMutexLocker locker(&m_lock);
        if (m_defaultSize == size)
            return;
        m_defaultSize = size;
    }
    emit defaultSizeChanged();
    emit imageChanged();
}

QmlGeometry* QmlSymbolImage::geometry() const
{
    QMutexLocker locker(&m_lock);
    return QmlGeometryFactory::create(m_geometry, nullptr);
}

void QmlSymbolImage::setGeometry(QmlGeometry* geometry)
{
    if (!geometry)
        return;
    Geometry copy = geometry->geometry();
    {
        QMutexLocker locker(&m_lock);
        std::swap(m_geometry, copy);
    }
    emit geometryChanged();
    emit imageChanged();
}

QImage QmlSymbolImage::requestImage(const QString& imageId, QSize* size, const QSize& requestedSize)
{
    if (imageId != QLatin1String("image"))
        return defaultImage(imageId, size, requestedSize);
    // Copies made under the lock, without default values made first.
    struct Held
    {
        Symbol symbol;
        Geometry geometry;
        QColor background;
        QSize fallback;
    };
    const Held held = [this] {
        QMutexLocker locker(&m_lock);
        return Held { m_symbol, m_geometry, m_backgroundColor, m_defaultSize };
    }();
    const QImage image = held.symbol.toImage(held.geometry, side(requestedSize.width(), held.fallback.width()),
        side(requestedSize.height(), held.fallback.height()), held.background);
    if (size)
        *size = image.size();
    return image;
}

/*
 * Implements what all QML symbols share on top of rtSymbol(): JSON, type and preview images. A
 * JSON write is parsed first, checked against the held type, then moved in and announced through
 * the virtual emitAllChanged. The public symbolImage calls all end in the one taking a runtime
 * geometry, with defaultGeometry() filling in when none is given.
 */
#include "symbology/QmlSymbol.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "geometry/QmlGeometry.h"
#include "symbology/QmlSymbolFactory.h"
#include "symbology/QmlSymbolImage.h"

#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Polyline.h"

#include <QMetaEnum>
#include <QQmlContext>

using VexaRuntimeQt::Geometry;
using VexaRuntimeQt::Symbol;

QmlSymbol::QmlSymbol(QObject* parent)
    : QmlObject(parent)
{ }

QmlSymbol::~QmlSymbol() = default;

void QmlSymbol::emitAllChanged() { }

QString QmlSymbol::runtimeJsonText() const
{
    return rtSymbol().toJson();
}

// A JSON of another kind than the held symbol's is refused whole: the
// object keeps its class and every value. Symbol::fromJson never throws.
void QmlSymbol::setJson(const QVariantMap& json)
{
    Symbol incoming = Symbol::fromJson(QmlJsonUtility::toJsonString(json));
    const int current = rtSymbol().type();
    // A held symbol of type 0 accepts any kind; one with a type accepts only its own.
    if (current != 0 && current != incoming.type()) {
        qCWarning(qmlSymbologyCategory) << Q_FUNC_INFO << "Incompatible symbol for" << objectType() << "type"
                                        << symbolTypeString() << "from type"
                                        << QmlSymbolFactory::symbolTypeKey(incoming.type())
                                        << QmlLogRedaction::redacted(json);
        return;
    }
    // incoming is moved from here, so its type has to be read before this point.
    editSymbol([&] { rtSymbol() = std::move(incoming); });
    // Virtual, so the signals of every subclass level go out, whether or not the value changed.
    emitAllChanged();
}

QmlEnums::SymbolType QmlSymbol::symbolType() const
{
    return static_cast<QmlEnums::SymbolType>(rtSymbol().type());
}

QString QmlSymbol::symbolTypeString() const
{
    return QmlSymbolFactory::symbolTypeKey(rtSymbol().type());
}

QmlSymbolImage* QmlSymbol::symbolImage(QmlGeometry* geometry, const QColor& backgroundColor)
{
    return symbolImage(geometry ? geometry->geometry() : defaultGeometry(), backgroundColor);
}

QmlSymbolImage* QmlSymbol::symbolImage(const QColor& backgroundColor)
{
    return symbolImage(defaultGeometry(), backgroundColor);
}

QmlSymbolImage* QmlSymbol::symbolImage()
{
    // A default QColor is invalid; setRgb makes it a valid colour with alpha 0.
    QColor transparent;
    transparent.setRgb(0, 0, 0, 0);
    return symbolImage(transparent);
}

QmlSymbolImage* QmlSymbol::symbolImage(const Geometry& geometry, const QColor& backgroundColor)
{
    auto* image = new QmlSymbolImage(rtSymbol(), geometry, backgroundColor, this);
    // Its URLs lead to the provider of this symbol's engine.
    if (QQmlContext* context = QQmlEngine::contextForObject(this))
        QQmlEngine::setContextForObject(image, context);
    QQmlEngine::setObjectOwnership(image, QQmlEngine::JavaScriptOwnership);
    return image;
}

// Picks a sample shape by the base kind of the symbol, so that every concrete type of a kind is
// drawn over the same one.
Geometry QmlSymbol::defaultGeometry() const
{
    switch (QmlSymbolFactory::baseType(rtSymbol().type())) {
    case QmlEnums::SymbolTypeMarkerSymbol:
        // A point has no extent of its own.
        return VexaRuntimeQt::Point(0, 0, VexaRuntimeQt::SpatialReference());
    case QmlEnums::SymbolTypeLineSymbol: {
        // A zigzag through (0,0), (1,-2), (2,0) and (3,-2), 3 wide and 2 high, then closed.
        VexaRuntimeQt::Polyline line;
        line.startPath(0, 0);
        line.lineTo(1, -2);
        line.lineTo(2, 0);
        line.lineTo(3, -2);
        line.closeAllPaths();
        return line;
    }
    case QmlEnums::SymbolTypeFillSymbol: {
        // Five corners, the last at (2,0), before the closing line back to (0,0); the shape fits a
        // box of 3 by 3.
        VexaRuntimeQt::Polygon polygon;
        polygon.startPath(0, 0);
        polygon.lineTo(0, -3);
        polygon.lineTo(3, -3);
        polygon.lineTo(2, -1);
        polygon.lineTo(2, 0);
        polygon.closePathWithLine();
        return polygon;
    }
    default:
        // Any other type gets an empty geometry and a warning; symbolImage still builds its image
        // object from it.
        qCWarning(qmlSymbologyCategory) << Q_FUNC_INFO << "Default geometry";
        return Geometry();
    }
}

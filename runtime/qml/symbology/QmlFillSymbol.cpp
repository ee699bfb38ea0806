/*
 * Passes colour and outline between QML and the fill symbol that a subclass returns from
 * rtFillSymbol(). A colour is signalled only when writeChanged returns true, an outline on every
 * assignment.
 */
#include "symbology/QmlFillSymbol.h"

#include "symbology/QmlLineSymbol.h"
#include "symbology/QmlSymbolFactory.h"

QmlFillSymbol::QmlFillSymbol(QObject* parent)
    : QmlSymbol(parent)
{ }

void QmlFillSymbol::emitAllChanged()
{
    QmlSymbol::emitAllChanged();
    emit colorChanged();
    emit outlineChanged();
}

void QmlFillSymbol::setColor(const QColor& color)
{
    if (writeChanged(color, this->color(), [&] { rtFillSymbol().setColor(color); }))
        emit colorChanged();
}

QmlLineSymbol* QmlFillSymbol::outline() const
{
    return qobject_cast<QmlLineSymbol*>(QmlSymbolFactory::create(rtFillSymbol().outline(), nullptr));
}

void QmlFillSymbol::setOutline(QmlLineSymbol* outline)
{
    if (outline) {
        // Taken into a local first, so the edit itself works on a line symbol and not on the QML
        // object.
        const VexaRuntimeQt::LineSymbol line = outline->rtLineSymbol();
        editSymbol([&] { rtFillSymbol().setOutline(line); });
    } else {
        warnNullValue("outline");
        editSymbol([&] { rtFillSymbol().setOutline(VexaRuntimeQt::LineSymbol()); });
    }
    emit outlineChanged();
}

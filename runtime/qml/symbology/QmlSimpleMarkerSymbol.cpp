/*
 * Adds style, size, colour and outline to the marker base, all kept in m_symbol. Scalar properties
 * are signalled only when writeChanged returns true, while an outline is not compared and signals
 * on each assignment.
 */
#include "symbology/QmlSimpleMarkerSymbol.h"

#include <QQmlEngine>

using VexaRuntimeQt::SimpleLineSymbol;

QmlSimpleMarkerSymbol::QmlSimpleMarkerSymbol(QObject* parent)
    : QmlMarkerSymbol(parent)
{ }

QmlSimpleMarkerSymbol::QmlSimpleMarkerSymbol(const VexaRuntimeQt::SimpleMarkerSymbol& symbol, QObject* parent)
    : QmlMarkerSymbol(parent)
    , m_symbol(symbol)
{ }

void QmlSimpleMarkerSymbol::emitAllChanged()
{
    // The inherited properties are announced first, then the four of this class.
    QmlMarkerSymbol::emitAllChanged();
    emit sizeChanged();
    emit styleChanged();
    emit colorChanged();
    emit outlineChanged();
}

QmlEnums::SimpleMarkerSymbolStyle QmlSimpleMarkerSymbol::style() const
{
    return static_cast<QmlEnums::SimpleMarkerSymbolStyle>(m_symbol.style());
}

void QmlSimpleMarkerSymbol::setStyle(QmlEnums::SimpleMarkerSymbolStyle style)
{
    if (writeChanged(style, this->style(),
            [&] { m_symbol.setStyle(static_cast<VexaRuntimeQt::SimpleMarkerSymbolStyle>(style)); }))
        emit styleChanged();
}

void QmlSimpleMarkerSymbol::setSize(int size)
{
    if (writeChanged(size, this->size(), [&] { m_symbol.setSize(size); }))
        emit sizeChanged();
}

void QmlSimpleMarkerSymbol::setColor(const QColor& color)
{
    if (writeChanged(color, this->color(), [&] { m_symbol.setColor(color); }))
        emit colorChanged();
}

QmlSimpleLineSymbol* QmlSimpleMarkerSymbol::outline() const
{
    // Each read makes a new wrapper, so two reads give two different objects.
    auto* outline = new QmlSimpleLineSymbol(m_symbol.outline(), nullptr);
    // Needed because a property getter, unlike an invokable method, does not pass ownership to the
    // script engine by itself; the parentless wrapper would otherwise never be collected.
    QQmlEngine::setObjectOwnership(outline, QQmlEngine::JavaScriptOwnership);
    return outline;
}

void QmlSimpleMarkerSymbol::setOutline(QmlSimpleLineSymbol* outline)
{
    if (outline) {
        // Converted from the general line symbol before the edit, so the edit only has to store
        // it.
        const SimpleLineSymbol line(outline->rtLineSymbol());
        editSymbol([&] { m_symbol.setOutline(line); });
    } else {
        warnNullValue("outline");
        // An empty line symbol takes the same conversion, so the marker's outline is replaced and
        // not left as it was.
        editSymbol([&] { m_symbol.setOutline(SimpleLineSymbol(VexaRuntimeQt::LineSymbol())); });
    }
    emit outlineChanged();
}

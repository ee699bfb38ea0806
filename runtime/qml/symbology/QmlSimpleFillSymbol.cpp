/*
 * Adds the style to the colour and outline of the fill base, converting between the QML enum and
 * the runtime's by number.
 */
#include "symbology/QmlSimpleFillSymbol.h"

QmlSimpleFillSymbol::QmlSimpleFillSymbol(QObject* parent)
    : QmlFillSymbol(parent)
{ }

QmlSimpleFillSymbol::QmlSimpleFillSymbol(const VexaRuntimeQt::SimpleFillSymbol& symbol, QObject* parent)
    : QmlFillSymbol(parent)
    , m_symbol(symbol)
{ }

void QmlSimpleFillSymbol::emitAllChanged()
{
    QmlFillSymbol::emitAllChanged();
    emit styleChanged();
}

QmlEnums::SimpleFillSymbolStyle QmlSimpleFillSymbol::style() const
{
    return static_cast<QmlEnums::SimpleFillSymbolStyle>(m_symbol.style());
}

void QmlSimpleFillSymbol::setStyle(QmlEnums::SimpleFillSymbolStyle style)
{
    // Old and new style are compared as QML enums, and only the write casts to the runtime's enum,
    // so both must number their styles alike.
    if (writeChanged(
            style, this->style(), [&] { m_symbol.setStyle(static_cast<VexaRuntimeQt::SimpleFillSymbolStyle>(style)); }))
        emit styleChanged();
}

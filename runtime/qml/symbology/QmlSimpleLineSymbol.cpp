/*
 * Adds the style to the width and colour of the line base, converting between the QML enum and the
 * runtime's by number.
 */
#include "symbology/QmlSimpleLineSymbol.h"

QmlSimpleLineSymbol::QmlSimpleLineSymbol(QObject* parent)
    : QmlLineSymbol(parent)
{ }

QmlSimpleLineSymbol::QmlSimpleLineSymbol(const VexaRuntimeQt::SimpleLineSymbol& symbol, QObject* parent)
    : QmlLineSymbol(parent)
    , m_symbol(symbol)
{ }

void QmlSimpleLineSymbol::emitAllChanged()
{
    QmlLineSymbol::emitAllChanged();
    emit styleChanged();
}

QmlEnums::SimpleLineSymbolStyle QmlSimpleLineSymbol::style() const
{
    // Relies on equal numbering in both enums: a style added to one needs the same number in the
    // other, or QML reads a different style.
    return static_cast<QmlEnums::SimpleLineSymbolStyle>(m_symbol.style());
}

void QmlSimpleLineSymbol::setStyle(QmlEnums::SimpleLineSymbolStyle style)
{
    if (writeChanged(
            style, this->style(), [&] { m_symbol.setStyle(static_cast<VexaRuntimeQt::SimpleLineSymbolStyle>(style)); }))
        emit styleChanged();
}

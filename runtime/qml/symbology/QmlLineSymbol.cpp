/*
 * Writes width and colour through to the line symbol the subclass supplies, and signals each
 * property only when writeChanged returns true for it.
 */
#include "symbology/QmlLineSymbol.h"

QmlLineSymbol::QmlLineSymbol(QObject* parent)
    : QmlSymbol(parent)
{ }

void QmlLineSymbol::emitAllChanged()
{
    QmlSymbol::emitAllChanged();
    emit widthChanged();
    emit colorChanged();
}

void QmlLineSymbol::setWidth(float width)
{
    if (writeChanged(width, this->width(), [&] { rtLineSymbol().setWidth(width); }))
        emit widthChanged();
}

void QmlLineSymbol::setColor(const QColor& color)
{
    if (writeChanged(color, this->color(), [&] { rtLineSymbol().setColor(color); }))
        emit colorChanged();
}

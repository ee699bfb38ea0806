/*
 * Forwards the placement properties of a marker to the symbol behind rtMarkerSymbol(). The setters
 * share one pattern: writeChanged gets the new value, the current one and the write to perform,
 * and its result decides whether the signal goes out. Replacing the whole symbol bypasses them, so
 * emitAllChanged announces every property at once.
 */
#include "symbology/QmlMarkerSymbol.h"

using VexaRuntimeQt::MarkerAngleAlignment;

QmlMarkerSymbol::QmlMarkerSymbol(QObject* parent)
    : QmlSymbol(parent)
{ }

void QmlMarkerSymbol::emitAllChanged()
{
    QmlSymbol::emitAllChanged();
    emit angleChanged();
    // Signals are not virtual: these two are the marker's own even when the object is a
    // QmlPictureMarkerSymbol, which declares signals of the same names.
    emit QmlMarkerSymbol::widthChanged();
    emit QmlMarkerSymbol::heightChanged();
    emit xOffsetChanged();
    emit yOffsetChanged();
    emit xAnchorChanged();
    emit yAnchorChanged();
    emit alignmentChanged();
}

void QmlMarkerSymbol::setAngle(float angle)
{
    // The parameter hides the getter, hence this-> to reach the current value.
    if (writeChanged(angle, this->angle(), [&] { rtMarkerSymbol().setAngle(angle); }))
        emit angleChanged();
}

void QmlMarkerSymbol::setWidth(float width)
{
    if (writeChanged(width, this->width(), [&] { rtMarkerSymbol().setWidth(width); }))
        emit QmlMarkerSymbol::widthChanged();
}

void QmlMarkerSymbol::setHeight(float height)
{
    if (writeChanged(height, this->height(), [&] { rtMarkerSymbol().setHeight(height); }))
        emit QmlMarkerSymbol::heightChanged();
}

void QmlMarkerSymbol::setXOffset(float xOffset)
{
    if (writeChanged(xOffset, this->xOffset(), [&] { rtMarkerSymbol().setXOffset(xOffset); }))
        emit xOffsetChanged();
}

void QmlMarkerSymbol::setYOffset(float yOffset)
{
    if (writeChanged(yOffset, this->yOffset(), [&] { rtMarkerSymbol().setYOffset(yOffset); }))
        emit yOffsetChanged();
}

void QmlMarkerSymbol::setXAnchor(float xAnchor)
{
    if (writeChanged(xAnchor, this->xAnchor(), [&] { rtMarkerSymbol().setXAnchor(xAnchor); }))
        emit xAnchorChanged();
}

void QmlMarkerSymbol::setYAnchor(float yAnchor)
{
    if (writeChanged(yAnchor, this->yAnchor(), [&] { rtMarkerSymbol().setYAnchor(yAnchor); }))
        emit yAnchorChanged();
}

QmlEnums::MarkerAngleAlignment QmlMarkerSymbol::alignment() const
{
    // A plain cast, so the enumerators of both enums must keep equal numbers.
    return static_cast<QmlEnums::MarkerAngleAlignment>(rtMarkerSymbol().alignment());
}

void QmlMarkerSymbol::setAlignment(QmlEnums::MarkerAngleAlignment alignment)
{
    // Compared as the QML enum; the cast back happens only inside the write.
    if (writeChanged(alignment, this->alignment(),
            [&] { rtMarkerSymbol().setAlignment(static_cast<MarkerAngleAlignment>(alignment)); }))
        emit alignmentChanged();
}

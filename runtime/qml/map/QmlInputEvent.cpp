/*
 * Reads and writes go through the inputEvent() that a derived class supplies, so a script's accept
 * flag lands on the Qt event itself; a null event reads as not accepted, without modifiers.
 */
#include "map/QmlInputEvent.h"

#include <QInputEvent>

QmlInputEvent::QmlInputEvent(QObject* parent)
    : QObject(parent)
{ }

QmlInputEvent::~QmlInputEvent() = default;

bool QmlInputEvent::isAccepted() const
{
    const QInputEvent* event = inputEvent();
    return event && event->isAccepted();
}

void QmlInputEvent::setAccepted(bool accepted)
{
    if (QInputEvent* event = inputEvent())
        event->setAccepted(accepted);
}

int QmlInputEvent::modifiers() const
{
    const QInputEvent* event = inputEvent();
    return event ? int(event->modifiers()) : 0;
}

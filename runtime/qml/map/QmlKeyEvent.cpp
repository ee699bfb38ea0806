/*
 * Reads pass to a QKeyEvent held by reference, and both inputEvent() forms return its address, so
 * the base's accept flag and modifiers act on that same event.
 */
#include "map/QmlKeyEvent.h"

#include <QKeyEvent>

QmlKeyEvent::QmlKeyEvent(QKeyEvent& event, QObject* parent)
    : QmlInputEvent(parent)
    , m_event(event)
{ }

QmlKeyEvent::~QmlKeyEvent() = default;

QInputEvent* QmlKeyEvent::inputEvent()
{
    return &m_event;
}

const QInputEvent* QmlKeyEvent::inputEvent() const
{
    return &m_event;
}

int QmlKeyEvent::key() const
{
    return m_event.key();
}

QString QmlKeyEvent::text() const
{
    return m_event.text();
}

bool QmlKeyEvent::isAutoRepeat() const
{
    return m_event.isAutoRepeat();
}

int QmlKeyEvent::count() const
{
    return m_event.count();
}

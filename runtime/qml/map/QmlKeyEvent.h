/*
 * Declares the wrapper that shows scripts a key event's key, text, repeat flag and count, on top
 * of the base's accept flag and modifiers.
 */
#pragma once

#include "map/QmlInputEvent.h"

class QKeyEvent;

// A key event as the map's key signals hand it on.
class QmlKeyEvent : public QmlInputEvent
{
    Q_OBJECT
    Q_PROPERTY(int key READ key CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool isAutoRepeat READ isAutoRepeat CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    explicit QmlKeyEvent(QKeyEvent& event, QObject* parent = nullptr);
    ~QmlKeyEvent() override;

    QInputEvent* inputEvent() override;
    const QInputEvent* inputEvent() const override;

    int key() const;
    QString text() const;
    bool isAutoRepeat() const;
    int count() const;

private:
    // A reference and not a copy: the event must outlive this object, and accepting it here marks
    // the caller's event.
    QKeyEvent& m_event;
};

#pragma once

#include <QObject>

class QInputEvent;

// The base of the events the map item hands its input signals: the wrapped
// Qt event's accept flag and modifiers. An event object lives only while its
// signal is delivered; the Qt event it wraps is the public map's working
// copy, which lives as long.
class QmlInputEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool accepted READ isAccepted WRITE setAccepted)
    Q_PROPERTY(int modifiers READ modifiers CONSTANT)

public:
    explicit QmlInputEvent(QObject* parent = nullptr);
    ~QmlInputEvent() override;

    virtual QInputEvent* inputEvent() = 0;
    virtual const QInputEvent* inputEvent() const = 0;

    bool isAccepted() const;
    void setAccepted(bool accepted);
    int modifiers() const;
};

#pragma once

#include <QObject>

// Key events that QtTest cannot make for the QML tests: a key held down, as
// the window system reports one.
class TestKeys : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The key's press, then `repeats` pairs of a release and a press marked
    // as auto-repeated, then its release, delivered to the window with the
    // pauses of a keyboard's repeat (0.5 s, then 40 ms each), during which
    // the events queued meanwhile run, as the focus moves and panels fade.
    Q_INVOKABLE void hold(QObject* window, int key, int repeats) const;
};

#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

// Records every signal an object emits, in order: the signal's name, and for
// a signal whose first parameter is a text, "name:text".
class SignalRecorder
{
public:
    explicit SignalRecorder(QObject* object);
    ~SignalRecorder();

    const QStringList& events() const { return m_events; }
    // The events without the given names (stateChanged, say).
    QStringList eventsWithout(const QStringList& names) const;
    // The texts of one signal joined in order.
    QString texts(const QString& name) const;
    // Runs the event loop until the signal was recorded, at most timeoutMs.
    bool waitFor(const QString& name, int timeoutMs = 30000);
    void clear() { m_events.clear(); }

private:
    class Tap;
    QStringList m_events;
    std::vector<std::unique_ptr<Tap>> m_taps;
};

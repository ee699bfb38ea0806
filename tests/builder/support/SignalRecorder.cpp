/*
 * Connects one Tap to every signal the object's class adds to QObject, and each Tap appends its
 * signal to the one shared event list. Emission order is kept because the connections are direct.
 * The queries then work on that list of plain strings, taking the part before the first ":" as the
 * signal's name.
 */
#include "SignalRecorder.h"

#include "EventWait.h"

#include <QMetaMethod>

// One connection to one signal: like QSignalSpy, it answers a method index
// past QObject's own through qt_metacall.
class SignalRecorder::Tap : public QObject
{
public:
    Tap(QObject* object, const QMetaMethod& signal, QStringList& events)
        : m_name(QString::fromLatin1(signal.name()))
        , m_textArgument(signal.parameterCount() > 0 && signal.parameterType(0) == QMetaType::QString)
        , m_events(events)
    {
        // The target index is one past QObject's own methods, so QObject::qt_metacall subtracts
        // its count and leaves 0 for this connection. Direct delivery also matters for the
        // arguments, whose pointers hold only during the emission.
        QMetaObject::connect(
            object, signal.methodIndex(), this, QObject::staticMetaObject.methodCount(), Qt::DirectConnection);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id == 0) {
            // arguments[0] is the place for a return value; the signal's first parameter is
            // arguments[1].
            m_events << (m_textArgument ? m_name + QLatin1Char(':') + *static_cast<const QString*>(arguments[1])
                                        : m_name);
        }
        return id - 1;
    }

private:
    QString m_name;
    bool m_textArgument;
    QStringList& m_events;
};

SignalRecorder::SignalRecorder(QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    // Starting past QObject's methods leaves out destroyed and objectNameChanged.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            m_taps.push_back(std::make_unique<Tap>(object, method, m_events));
    }
}

SignalRecorder::~SignalRecorder() = default;

QStringList SignalRecorder::eventsWithout(const QStringList& names) const
{
    QStringList kept;
    for (const QString& event : m_events) {
        // Compares the name alone: "output:a:b" is dropped by "output", whatever colons its text
        // holds.
        if (!names.contains(event.section(QLatin1Char(':'), 0, 0)))
            kept << event;
    }
    return kept;
}

QString SignalRecorder::texts(const QString& name) const
{
    QString text;
    const QString prefix = name + QLatin1Char(':');
    for (const QString& event : m_events) {
        if (event.startsWith(prefix))
            text += event.mid(prefix.size());
    }
    return text;
}

bool SignalRecorder::waitFor(const QString& name, int timeoutMs)
{
    return waitUntil(
        [&] {
            for (const QString& event : m_events) {
                // The colon keeps a name from matching a longer one that begins with it. Events
                // recorded before the call count too, so clear() first to wait for a new one.
                if (event == name || event.startsWith(name + QLatin1Char(':')))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

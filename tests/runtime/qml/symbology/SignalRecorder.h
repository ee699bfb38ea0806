#pragma once

// Records the names of every signal an object emits, in order.

#include <QMetaMethod>
#include <QObject>
#include <QStringList>

class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject* watched)
    {
        const QMetaObject* meta = watched->metaObject();
        const int slot = staticMetaObject.methodCount();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 0
                && method.name() != "destroyed" && method.name() != "objectNameChanged")
                QMetaObject::connect(watched, i, this, slot + i);
        }
        m_meta = meta;
    }

    // Every signal reaches this object as a call of a method index past its
    // own methods: the index past them is the signal's.
    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        names << QString::fromLatin1(m_meta->method(id).name());
        return -1;
    }

    QStringList names;

private:
    const QMetaObject* m_meta = nullptr;
};

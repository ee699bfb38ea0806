/*
 * Connects each matching signal by its index to one slot, which asks Qt which signal called it and
 * appends that name, so repeated emissions give repeated names.
 */
#pragma once

// The names of an object's parameterless signals in the order they are
// emitted.

#include <QMetaMethod>
#include <QObject>
#include <QStringList>

class SignalOrder : public QObject
{
    Q_OBJECT

public:
    explicit SignalOrder(QObject* watched)
    {
        const QMetaObject* meta = watched->metaObject();
        const int slot = metaObject()->indexOfSlot("record()");
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 0)
                QMetaObject::connect(watched, i, this, slot);
        }
    }

    QStringList names;

public slots:
    // Works only when run by a signal: called directly, sender() is null.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

#pragma once

#include <QObject>
#include <QString>

// The context name host, the tests' channel from the QML the host runs:
// write() puts one line on standard output at once; now() is the clock the
// lines' times are read from, shared by every process on the machine.
class HostOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void write(const QString& line);
    Q_INVOKABLE qint64 now() const;
};

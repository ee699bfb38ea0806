#pragma once

#include <QObject>
#include <QStringList>

// The context name commandLine: the host's positional command-line arguments
// after the QML file it loads.
class HostCommandLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList positionalArguments READ positionalArguments CONSTANT)

public:
    explicit HostCommandLine(const QStringList& positionalArguments, QObject* parent = nullptr);

    QStringList positionalArguments() const { return m_positionalArguments; }

private:
    QStringList m_positionalArguments;
};

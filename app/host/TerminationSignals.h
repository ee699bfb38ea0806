#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that end a program from outside (SIGTERM at logout or
// shutdown, SIGHUP when its terminal goes, SIGINT from Ctrl+C) into a Qt
// signal delivered on the event loop, so the program can keep what it holds
// and end normally: its objects destroyed, its temporary folders removed. A
// second signal while the first is handled ends the program at once, as the
// default action would.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the handlers could not be installed (the default actions
    // stay).
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

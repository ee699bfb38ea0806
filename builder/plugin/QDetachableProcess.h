#pragma once

#include <QProcess>

namespace TerrixLoomcraft {

// A QProcess that can let go of its child: after detach() it reads as not
// running, no longer reports on the child, and its destruction leaves the
// child running instead of killing it.
class QDetachableProcess : public QProcess
{
    Q_OBJECT

public:
    static constexpr int startTimeout = 30000;

    explicit QDetachableProcess(QObject* parent = nullptr);

    // Waits up to startTimeout ms for a child that is still starting. False
    // when the child is not running then (never started, failed or already
    // finished); the object keeps watching it.
    bool detach();

private:
    void discardOutput();
};

} // namespace TerrixLoomcraft

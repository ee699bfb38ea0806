#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Kills a writing child process at random moments and checks what it leaves
// on disk after each kill. The child prints "ready" once its first write is
// complete; it is then killed with SIGKILL after a random pause of up to
// maximumPauseMicroseconds. The seed is fixed so a failing run repeats.
class KillLoop
{
public:
    // A check of the files left behind; an empty text means they are sound.
    using Check = std::function<QString()>;

    KillLoop(const QString& program, const QStringList& arguments);

    // Runs the given number of kills; returns the first problem found (a
    // child that failed, or a check's text), or an empty text.
    QString run(int kills, const Check& check, int maximumPauseMicroseconds = 20000);

private:
    QString m_program;
    QStringList m_arguments;
};

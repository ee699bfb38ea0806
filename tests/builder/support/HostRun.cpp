/*
 * Starts the test host as a child process and sorts what it writes into two stores: standard
 * output is cut into lines for the tests to match, standard error is kept whole as the log. Output
 * is collected whenever the event loop delivers it, and again by hand in the calls that wait or
 * read the log. lines() and linesStartingWith() read nothing themselves, so they show only what
 * has been gathered so far.
 */
#include "HostRun.h"

#include "EventWait.h"

#include <QProcessEnvironment>

HostRun::HostRun(const QString& qmlFile, const QStringList& arguments, const QStringList& environment)
    : m_process(std::make_unique<QProcess>())
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("Terrix.Loomcraft.*=true"));
    variables.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}|%{type}|%{message}"));
    // Split at the first "=" only, so a value may hold more of them; "LC_ALL=" sets an empty
    // value. Coming last, these assignments win over the inherited ones and the two above.
    for (const QString& assignment : environment)
        variables.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    m_process->setProcessEnvironment(variables);
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, [this] { readOutput(); });
    QObject::connect(m_process.get(), &QProcess::readyReadStandardError, [this] { readOutput(); });
    m_process->start(QStringLiteral(LOOMCRAFT_TEST_HOST),
        QStringList { QStringLiteral("--until-input-closes"), qmlFile } + arguments);
}

HostRun::~HostRun()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(30000);
    }
}

bool HostRun::waitForStarted()
{
    return m_process->waitForStarted(30000);
}

void HostRun::readOutput()
{
    m_log += m_process->readAllStandardError();
    m_pending += m_process->readAllStandardOutput();
    int end;
    // An unfinished line stays in m_pending: "one\ntw" yields "one" and leaves "tw" for the next
    // read. Decoding only whole lines also keeps a UTF-8 character split between two reads intact.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
}

QString HostRun::waitForLine(const QString& prefix, int timeoutMs)
{
    // A host that has ended stops the wait too, so a crash does not cost the full timeout; the
    // read that follows picks up what came with the exit.
    waitUntil(
        [&] { return !linesStartingWith(prefix).isEmpty() || m_process->state() == QProcess::NotRunning; }, timeoutMs);
    readOutput();
    const QStringList found = linesStartingWith(prefix);
    return found.isEmpty() ? QString() : found.first();
}

QStringList HostRun::lines() const
{
    return m_lines;
}

QStringList HostRun::linesStartingWith(const QString& prefix) const
{
    QStringList found;
    for (const QString& line : m_lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

QString HostRun::log()
{
    readOutput();
    return QString::fromUtf8(m_log);
}

bool HostRun::close(int timeoutMs)
{
    m_process->closeWriteChannel();
    const bool finished = m_process->waitForFinished(timeoutMs);
    readOutput();
    return finished && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

void HostRun::kill()
{
    m_process->kill();
    m_process->waitForFinished(30000);
    readOutput();
}

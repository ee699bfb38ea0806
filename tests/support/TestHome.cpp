/*
 * Points the process's home, XDG and temporary folders into one QTemporaryDir through environment
 * variables, which child processes inherit.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>

TestHome::TestHome()
{
    // Without a folder the environment stays untouched, so callers must test isValid().
    if (!m_home.isValid())
        return;
    const QByteArray base = QFile::encodeName(m_home.path());
    qputenv("HOME", base);
    qputenv("XDG_CONFIG_HOME", base + "/.config");
    qputenv("XDG_DATA_HOME", base + "/.local/share");
    qputenv("XDG_CACHE_HOME", base + "/.cache");
    qputenv("XDG_RUNTIME_DIR", base + "/runtime");
    // Files a test writes to the temporary folder go with its home.
    qputenv("TMPDIR", base + "/tmp");
    QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
    QDir(m_home.path()).mkpath(QStringLiteral("tmp"));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(m_home.path() + QStringLiteral("/runtime"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A platform the caller already chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

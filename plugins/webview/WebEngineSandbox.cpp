#include "WebEngineSandbox.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtGlobal>
#include <unistd.h>

namespace VelkitWebView {

bool WebEngineSandbox::refused(bool root, bool disableSandboxSet, const QString& chromiumFlags,
                               const QStringList& arguments)
{
    if (!root || disableSandboxSet)
        return false;
    const QString noSandbox = QStringLiteral("--no-sandbox");
    const QStringList flags = chromiumFlags.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return !flags.contains(noSandbox) && !arguments.contains(noSandbox);
}

bool WebEngineSandbox::refusedHere()
{
    // Chromium looks at the real and the effective user both.
    const bool root = getuid() == 0 || geteuid() == 0;
    return refused(root, qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"),
                   qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"), QCoreApplication::arguments());
}

QString WebEngineSandbox::reason()
{
    return QStringLiteral("Qt WebEngine does not start its sandbox for the root user; "
                          "QTWEBENGINE_DISABLE_SANDBOX=1 starts it without one");
}

} // namespace VelkitWebView

#pragma once

#include <QString>
#include <QStringList>

namespace VelkitWebView {

// Chromium, under Qt WebEngine, will not start its sandbox for the root user:
// its first web view then ends the whole process (exit code 1), with one
// line on stderr as the only trace. Whether that would happen is known
// before the engine starts, so the plugin can refuse the web view instead
// and the program can offer another way to sign in. The engine runs without
// the sandbox when QTWEBENGINE_DISABLE_SANDBOX is set, or when its flags
// (QTWEBENGINE_CHROMIUM_FLAGS) or the program's arguments say
// "--no-sandbox".
class WebEngineSandbox
{
public:
    // True when the engine would end the process at its start.
    static bool refused(bool root, bool disableSandboxSet, const QString& chromiumFlags,
                        const QStringList& arguments);

    // The same for this process.
    static bool refusedHere();

    // Why the web view is not available, as the type registration states it.
    static QString reason();
};

} // namespace VelkitWebView

#pragma once

// The runtime's process-wide state: the installation folder with its cached
// check and the last error text. Created on first use, never destroyed; safe
// from any thread.

#include <QString>

namespace VexaRuntimeQt {

class RuntimeState
{
public:
    static RuntimeState& instance();

    // True when the installation folder is not empty and exists; a true
    // answer is kept until the folder is set again, a false one is checked
    // again on the next call.
    bool isInstallOK();
    // The folder set explicitly, or else the application's own folder.
    QString installDirectory();
    // Stores the folder as set explicitly and forgets the cached check.
    void setInstallDirectory(const QString& folder);

    // The last error text recorded by the runtime; emptied when clear is set.
    QString errorText(bool clear);
    void setErrorText(const QString& text);
    void clearError();

private:
    RuntimeState() = default;
    struct Data;
    Data& data();
};

} // namespace VexaRuntimeQt

#include "vocabulary/RuntimeState.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <mutex>

namespace VexaRuntimeQt {

struct RuntimeState::Data
{
    std::mutex lock;
    QString installDirectory;
    bool setExplicitly = false;
    bool installChecked = false;

    std::mutex errorLock;
    QString errorText;
};

RuntimeState& RuntimeState::instance()
{
    static RuntimeState& state = *new RuntimeState;
    return state;
}

RuntimeState::Data& RuntimeState::data()
{
    static Data& data = *new Data;
    return data;
}

bool RuntimeState::isInstallOK()
{
    const QString folder = installDirectory();
    Data& d = data();
    {
        std::lock_guard<std::mutex> lock(d.lock);
        if (d.installChecked && d.installDirectory == folder)
            return true;
    }
    const bool ok = !folder.isEmpty() && QFileInfo(folder).isDir();
    std::lock_guard<std::mutex> lock(d.lock);
    if (ok && d.installDirectory == folder)
        d.installChecked = true;
    return ok;
}

QString RuntimeState::installDirectory()
{
    Data& d = data();
    std::lock_guard<std::mutex> lock(d.lock);
    if (!d.setExplicitly && d.installDirectory.isEmpty() && QCoreApplication::instance())
        d.installDirectory = QCoreApplication::applicationDirPath();
    return d.installDirectory;
}

void RuntimeState::setInstallDirectory(const QString& folder)
{
    Data& d = data();
    std::lock_guard<std::mutex> lock(d.lock);
    d.installDirectory = folder;
    d.setExplicitly = true;
    d.installChecked = false;
}

QString RuntimeState::errorText(bool clear)
{
    Data& d = data();
    std::lock_guard<std::mutex> lock(d.errorLock);
    const QString text = d.errorText;
    if (clear)
        d.errorText.clear();
    return text;
}

void RuntimeState::setErrorText(const QString& text)
{
    Data& d = data();
    std::lock_guard<std::mutex> lock(d.errorLock);
    d.errorText = text;
}

void RuntimeState::clearError()
{
    Data& d = data();
    std::lock_guard<std::mutex> lock(d.errorLock);
    d.errorText.clear();
}

} // namespace VexaRuntimeQt

#include "map/runtime_start_up.h"

#include "common/environment/Runtime_environment.h"
#include "engine_init.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>

#include <dlfcn.h>

namespace VexaRuntimeQt {

// The runtime's images as an rcc file (generated from map/res).
extern const unsigned char runtime_images_data[];

namespace {

void register_runtime_images()
{
    QResource::registerResource(runtime_images_data);
}

QMutex& start_up_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

} // namespace

QString runtime_install_folder()
{
    static const QString folder = [] {
        Dl_info info {};
        if (dladdr(reinterpret_cast<void*>(&runtime_install_folder), &info) == 0 || info.dli_fname == nullptr)
            return QString();
        return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir().absolutePath();
    }();
    return folder;
}

bool runtime_start_up()
{
    QMutexLocker lock(&start_up_lock());
    static bool done = false;
    if (done)
        return true;
    if (const auto environment = Vexa_runtimecore::Common::Runtime_environment::instance()) {
        const QString folder = runtime_install_folder();
        if (!folder.isEmpty())
            environment->set_install_folder(QFileInfo(folder).absoluteFilePath().toStdString());
    }
    register_runtime_images();
    Vexa_runtimecore::engine_init();
    done = true;
    return true;
}

} // namespace VexaRuntimeQt

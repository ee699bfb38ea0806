#include "ProviderPluginPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

void useOnlyBuiltProviders()
{
    static QTemporaryDir overlay;
    const QString folder = overlay.filePath(QStringLiteral("geoservices"));
    QDir().mkpath(folder);
    const QString itemsOverlay = QLibraryInfo::location(QLibraryInfo::PluginsPath)
        + QStringLiteral("/geoservices/libqtgeoservices_itemsoverlay.so");
    QFile::link(itemsOverlay, folder + QStringLiteral("/libqtgeoservices_itemsoverlay.so"));
    QCoreApplication::setLibraryPaths({ QStringLiteral(TF_PLUGINS_DIR), overlay.path() });
}

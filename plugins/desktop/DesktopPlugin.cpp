#include "DesktopPlugin.h"

#include "FileSystemWatcher.h"

#include <QDebug>
#include <QQmlEngine>

void VelkitDesktopPlugin::initializeEngine(QQmlEngine* engine, const char* uri)
{
    qDebug() << Q_FUNC_INFO << "Initializing QML engine:" << uri;
    QQmlExtensionPlugin::initializeEngine(engine, uri);
}

void VelkitDesktopPlugin::registerTypes(const char* uri)
{
    qDebug() << Q_FUNC_INFO << "Registering QML types:" << uri;
    qmlRegisterType<FileSystemWatcher>(uri, 1, 0, "FileSystemWatcher");
}

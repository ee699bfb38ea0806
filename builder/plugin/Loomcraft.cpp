/*
 * Gives QML one object through which to start processes, share data and make pictures. Image calls
 * go straight on to the classes that do the work. run() and runSynchronous() create a process
 * object, hand it to the script engine and start it, while runDetached() returns only a process
 * id. The state kept here is the shared data object, made on first use and deleted with the
 * application object.
 */
#include "Loomcraft.h"

#include "AppIconMaker.h"
#include "AppProcess.h"
#include "ImageCopy.h"
#include "LaunchImageMaker.h"
#include "LoomcraftLogging.h"
#include "SharedData.h"
#include "SynchronousProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QQmlEngine>

namespace TerrixLoomcraft {

Loomcraft::Loomcraft(QObject* parent)
    : VelkitObject(parent)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO;
}

Loomcraft::~Loomcraft()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO;
}

SharedData* Loomcraft::sharedData()
{
    if (!m_sharedData) {
        // No parent: every engine of the process shares it, and no engine
        // may delete it. It goes with the application object, so its segment
        // is detached, and removed by the last process to leave it.
        auto* sharedData = new SharedData(sharedDataKey(), sharedDataSize, sharedDataInterval);
        QQmlEngine::setObjectOwnership(sharedData, QQmlEngine::CppOwnership);
        // With sharedData as the context, the connection ends if the object is deleted sooner;
        // m_sharedData, a QPointer, then reads as null and the next call makes a new object.
        if (QCoreApplication* application = QCoreApplication::instance())
            connect(application, &QObject::destroyed, sharedData, [sharedData] { delete sharedData; });
        m_sharedData = sharedData;
    }
    return m_sharedData;
}

AppProcess* Loomcraft::run(const QString& command, const QStringList& arguments)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << command << arguments;
    auto* process = new AppProcess();
    // No pointer is kept here, so the script engine has to own the object and collect it once no
    // script refers to it.
    QQmlEngine::setObjectOwnership(process, QQmlEngine::JavaScriptOwnership);
    process->start(command, arguments);
    return process;
}

SynchronousProcess* Loomcraft::runSynchronous(
    const QString& command, const QStringList& arguments, const QString& standardInput)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << command << arguments;
    auto* process = new SynchronousProcess();
    QQmlEngine::setObjectOwnership(process, QQmlEngine::JavaScriptOwnership);
    // Set ahead of start(), so that the input is in place when the command runs.
    process->setStandardInput(standardInput);
    process->start(command, arguments);
    return process;
}

quint64 Loomcraft::runDetached(const QString& command, const QStringList& arguments, const QString& workingDirectory)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << command << arguments;
    qint64 processId = 0;
    // A detached child can outlive this process, and only its id comes back: its output and exit
    // code cannot be had through this call.
    if (!QProcess::startDetached(command, arguments, workingDirectory, &processId)) {
        qCWarning(loomcraftCoreCategory) << Q_FUNC_INFO << "Error starting detached command:" << command
                                         << "arguments:" << arguments << "workingDirectory:" << workingDirectory;
        return 0;
    }
    return quint64(processId);
}

bool Loomcraft::copyImage(const QString& sourcePath, const QString& targetPath, int width, int height,
    const QColor& fillColor, const QString& format, int quality, AspectRatioMode aspectRatioMode,
    TransformationMode transformationMode)
{
    // The casts hold because both QML enums take their values from Qt's own enumerators; a value
    // added to them must do the same.
    return ImageCopy::copy(sourcePath, targetPath, width, height, fillColor, format, quality,
        static_cast<Qt::AspectRatioMode>(aspectRatioMode), static_cast<Qt::TransformationMode>(transformationMode));
}

bool Loomcraft::createAppIcon(
    const QString& os, const QString& sourcePath, const QString& targetPath, const QVariantMap& options)
{
    return AppIconMaker::createAppIcon(os, sourcePath, targetPath, options);
}

bool Loomcraft::createLaunchImage(const QString& os, const QString& targetPath, const QVariantMap& options)
{
    return LaunchImageMaker::createLaunchImage(os, targetPath, options);
}

} // namespace TerrixLoomcraft

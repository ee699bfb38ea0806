#pragma once

#include "base/VelkitObject.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace TerrixLoomcraft {

class AppProcess;
class SharedData;
class SynchronousProcess;

// The QML singleton Loomcraft, one per process: child processes, the record
// shared by every builder process on the machine, app icons, launch images
// and image copies.
class Loomcraft : public VelkitObject
{
    Q_OBJECT
    Q_PROPERTY(TerrixLoomcraft::SharedData* sharedData READ sharedData CONSTANT)

public:
    enum AspectRatioMode {
        IgnoreAspectRatio = Qt::IgnoreAspectRatio,
        KeepAspectRatio = Qt::KeepAspectRatio,
        KeepAspectRatioByExpanding = Qt::KeepAspectRatioByExpanding,
    };
    Q_ENUM(AspectRatioMode)

    enum TransformationMode {
        FastTransformation = Qt::FastTransformation,
        SmoothTransformation = Qt::SmoothTransformation,
    };
    Q_ENUM(TransformationMode)

    // The record's key, the size of its segment and how often it is polled.
    static QString sharedDataKey() { return QStringLiteral(" Makerloft"); }
    static constexpr int sharedDataSize = 65536;
    static constexpr int sharedDataInterval = 1000;

    explicit Loomcraft(QObject* parent = nullptr);
    ~Loomcraft() override;

    // Made on first read; lives as long as the process (until the
    // application object is destroyed).
    SharedData* sharedData();

    // The returned objects belong to the script engine.
    Q_INVOKABLE TerrixLoomcraft::AppProcess* run(const QString& command, const QStringList& arguments = QStringList());
    Q_INVOKABLE TerrixLoomcraft::SynchronousProcess* runSynchronous(
        const QString& command, const QStringList& arguments = QStringList(), const QString& standardInput = QString());
    // The child's process id, or 0 when it could not be started.
    Q_INVOKABLE quint64 runDetached(const QString& command, const QStringList& arguments = QStringList(),
        const QString& workingDirectory = QString());

    Q_INVOKABLE bool copyImage(const QString& sourcePath, const QString& targetPath, int width = 0, int height = 0,
        const QColor& fillColor = QColor(Qt::white), const QString& format = QString(), int quality = -1,
        TerrixLoomcraft::Loomcraft::AspectRatioMode aspectRatioMode = KeepAspectRatio,
        TerrixLoomcraft::Loomcraft::TransformationMode transformationMode = SmoothTransformation);
    Q_INVOKABLE bool createAppIcon(const QString& os, const QString& sourcePath, const QString& targetPath,
        const QVariantMap& options = QVariantMap());
    Q_INVOKABLE bool createLaunchImage(const QString& os, const QString& targetPath, const QVariantMap& options);

private:
    QPointer<SharedData> m_sharedData;
};

} // namespace TerrixLoomcraft

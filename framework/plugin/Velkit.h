#pragma once

#include "base/VelkitVersion.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class BinaryData;
class Clipboard;
class Device;
class Environment;
class File;
class FileFolder;
class FileInfo;
class LocaleInfo;
class Logging;
class Network;
class QQmlEngine;
class Settings;
class StandardPaths;
class UrlInfo;

// The framework's QML singleton: one object per process, reached by every QML
// file as Velkit. Its service objects are its Qt children, made on first read.
class Velkit : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString userHomePath READ userHomePath WRITE setUserHomePath NOTIFY userHomePathChanged)
    Q_PROPERTY(FileFolder* userHomeFolder READ userHomeFolder NOTIFY userHomePathChanged)
    Q_PROPERTY(FileFolder* temporaryFolder READ temporaryFolder CONSTANT)
    Q_PROPERTY(QObject* player READ player CONSTANT)
    Q_PROPERTY(StandardPaths* standardPaths READ standardPaths CONSTANT)
    Q_PROPERTY(
        QString offlineStoragePath READ offlineStoragePath WRITE setOfflineStoragePath NOTIFY offlineStoragePathChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString sslLibraryVersion READ sslLibraryVersion CONSTANT)
    Q_PROPERTY(QString sslLibraryBuildVersion READ sslLibraryBuildVersion CONSTANT)
    Q_PROPERTY(QString osName READ osName CONSTANT)
    Q_PROPERTY(QString osDisplayName READ osDisplayName CONSTANT)
    Q_PROPERTY(QString osVersion READ osVersion CONSTANT)
    Q_PROPERTY(QString kernelType READ kernelType CONSTANT)
    Q_PROPERTY(QString kernelVersion READ kernelVersion CONSTANT)
    Q_PROPERTY(QString qtVersion READ qtVersion CONSTANT)
    Q_PROPERTY(QString buildAbi READ buildAbi CONSTANT)
    Q_PROPERTY(QString buildCpuArchitecture READ buildCpuArchitecture CONSTANT)
    Q_PROPERTY(QString currentCpuArchitecture READ currentCpuArchitecture CONSTANT)
    Q_PROPERTY(Settings* settings READ settings CONSTANT)
    Q_PROPERTY(Environment* environment READ environment CONSTANT)
    Q_PROPERTY(Logging* logging READ logging CONSTANT)
    Q_PROPERTY(Device* device READ device CONSTANT)
    Q_PROPERTY(
        double displayScaleFactor READ displayScaleFactor WRITE setDisplayScaleFactor NOTIFY displayScaleFactorChanged)
    Q_PROPERTY(QStringList importPathList READ importPathList WRITE setImportPathList NOTIFY importPathListChanged)
    Q_PROPERTY(QStringList availableLocaleNames READ availableLocaleNames CONSTANT)
    Q_PROPERTY(Clipboard* clipboard READ clipboard CONSTANT)
    Q_PROPERTY(Network* network READ network CONSTANT)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY onlineStateChanged)

public:
    // Display scale is measured against this logical density.
    static constexpr double kReferenceDotsPerInch = 96.0;

    explicit Velkit(QObject* parent = nullptr);

    QString userHomePath();
    void setUserHomePath(const QString& path);
    // New folder objects on every read, owned by the script engine.
    FileFolder* userHomeFolder();
    FileFolder* temporaryFolder() const;
    // The app player that runs this app: the engine's root-context property
    // "player" when it holds one, else null.
    QObject* player() const;
    StandardPaths* standardPaths();
    QString offlineStoragePath() const;
    void setOfflineStoragePath(const QString& path);
    QString version() const { return QString::fromLatin1(kVelkitVersion); }
    QString sslLibraryVersion() const;
    QString sslLibraryBuildVersion() const;
    QString osName() const;
    QString osDisplayName() const;
    QString osVersion() const;
    QString kernelType() const;
    QString kernelVersion() const;
    QString qtVersion() const;
    QString buildAbi() const;
    QString buildCpuArchitecture() const;
    QString currentCpuArchitecture() const;
    Settings* settings();
    Environment* environment();
    // The process-wide logging object; it outlives every engine.
    Logging* logging() const;

    // The scale set from QML when above 0, else the screen's logical density
    // over the reference density.
    double displayScaleFactor() const;
    void setDisplayScaleFactor(double scale);

    Device* device();
    Clipboard* clipboard();
    QStringList importPathList() const;
    void setImportPathList(const QStringList& paths);
    QStringList availableLocaleNames();
    Network* network() const { return m_network; }
    // Deprecated: Velkit.network.isOnline. Warns on the first read only.
    bool isOnline() const;

    // Paths and URLs from QML: a text path, or a URL (a "file:" or "qrc:"
    // text counts as one), with its leading path variable expanded.
    Q_INVOKABLE QString resolvedPath(const QVariant& path) const;
    Q_INVOKABLE QUrl resolvedPathUrl(const QString& path) const;
    Q_INVOKABLE QString pathVariable(const QString& name) const;
    Q_INVOKABLE void setPathVariable(const QString& name, const QString& value);
    Q_INVOKABLE QUrl resolvedUrl(const QUrl& url) const { return url; }
    Q_INVOKABLE UrlInfo* urlInfo(const QUrl& url) const;
    Q_INVOKABLE QColor contrastColor(const QColor& color, const QColor& tintColor = QColor()) const;
    Q_INVOKABLE QColor alphaColor(const QColor& color, qreal alpha) const;
    Q_INVOKABLE QString createId() const;
    Q_INVOKABLE QString createUuidString(int format = 0) const;
    Q_INVOKABLE void clearComponentCache();
    Q_INVOKABLE void trimComponentCache();
    Q_INVOKABLE void addImportPath(const QString& path);
    Q_INVOKABLE void removeImportPath(const QString& path);
    Q_INVOKABLE void collectGarbage();
    Q_INVOKABLE QString typeOf(const QJSValue& value, bool displayName = false) const;
    Q_INVOKABLE bool instanceOf(const QJSValue& value, const QJSValue& type) const;
    Q_INVOKABLE bool grabWindowToClipboard(const QRect& rect = QRect()) const;
    Q_INVOKABLE bool grabWindowToFile(const QString& path, const QRect& rect = QRect()) const;
    Q_INVOKABLE QJSValue xmlToJson(const QString& xml, const QVariantMap& options = QVariantMap()) const;
    Q_INVOKABLE QString objectToString(QObject* object) const;
    Q_INVOKABLE BinaryData* binaryData(const QJSValue& value = QJSValue()) const;
    Q_INVOKABLE LocaleInfo* localeInfo(const QJSValue& locale = QJSValue()) const;
    Q_INVOKABLE File* file(const QVariant& path) const;
    Q_INVOKABLE FileFolder* fileFolder(const QVariant& path) const;
    Q_INVOKABLE FileInfo* fileInfo(const QVariant& path) const;
    Q_INVOKABLE void sendKey(const QJSValue& key, QObject* item = nullptr) const;
    Q_INVOKABLE void sendStandardKey(const QJSValue& key, QObject* item = nullptr) const;

signals:
    void userHomePathChanged();
    void offlineStoragePathChanged();
    void displayScaleFactorChanged();
    void importPathListChanged();
    void onlineStateChanged(bool online);

private slots:
    void onLogicalDotsPerInchChanged(qreal dpi);

private:
    // The engine this singleton serves: its own QML engine, else its parent.
    QQmlEngine* engine() const;

    QString m_userHomePath;
    double m_scaleOverride = 0;
    Settings* m_settings = nullptr;
    Device* m_device = nullptr;
    Clipboard* m_clipboard = nullptr;
    StandardPaths* m_standardPaths = nullptr;
    Environment* m_environment = nullptr;
    QStringList m_availableLocaleNames;
    Network* m_network = nullptr;
};

#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>

class Environment;
class QQmlEngine;
class StandardPaths;

// The framework's QML singleton: one object per process, reached by every QML
// file as Velkit. Its service objects are its Qt children, made on first read.
class Velkit : public QObject
{
    Q_OBJECT

    Q_PROPERTY(StandardPaths* standardPaths READ standardPaths CONSTANT)
    Q_PROPERTY(QString offlineStoragePath READ offlineStoragePath WRITE setOfflineStoragePath NOTIFY
                   offlineStoragePathChanged)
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
    Q_PROPERTY(Environment* environment READ environment CONSTANT)
    Q_PROPERTY(double displayScaleFactor READ displayScaleFactor WRITE setDisplayScaleFactor NOTIFY
                   displayScaleFactorChanged)
    Q_PROPERTY(QStringList importPathList READ importPathList WRITE setImportPathList NOTIFY importPathListChanged)
    Q_PROPERTY(QStringList availableLocaleNames READ availableLocaleNames CONSTANT)

public:
    static constexpr const char* kVersion = "1.3.41";
    // Display scale is measured against this logical density.
    static constexpr double kReferenceDotsPerInch = 96.0;

    explicit Velkit(QObject* parent = nullptr);

    StandardPaths* standardPaths();
    QString offlineStoragePath() const;
    void setOfflineStoragePath(const QString& path);
    QString version() const { return QString::fromLatin1(kVersion); }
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
    Environment* environment();

    // The scale set from QML when above 0, else the screen's logical density
    // over the reference density.
    double displayScaleFactor() const;
    void setDisplayScaleFactor(double scale);

    QStringList importPathList() const;
    void setImportPathList(const QStringList& paths);
    QStringList availableLocaleNames();

    Q_INVOKABLE QUrl resolvedUrl(const QUrl& url) const { return url; }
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
    Q_INVOKABLE QString objectToString(QObject* object) const;
    Q_INVOKABLE void sendKey(const QJSValue& key, QObject* item = nullptr) const;
    Q_INVOKABLE void sendStandardKey(const QJSValue& key, QObject* item = nullptr) const;

signals:
    void offlineStoragePathChanged();
    void displayScaleFactorChanged();
    void importPathListChanged();

private slots:
    void onLogicalDotsPerInchChanged(qreal dpi);

private:
    // The engine this singleton serves: its own QML engine, else its parent.
    QQmlEngine* engine() const;

    double m_scaleOverride = 0;
    StandardPaths* m_standardPaths = nullptr;
    Environment* m_environment = nullptr;
    QStringList m_availableLocaleNames;
};

#pragma once

#include "AppInfo.h"
#include "ItemPackage.h"
#include "PortalPackageRequest.h"
#include "base/VelkitError.h"
#include "base/VelkitObject.h"
#include "portal/PortalObject.h"

#include <QQmlParserStatus>

// Installs an app: downloads and unpacks the app item into the folder that
// matches its type, points its app information at the installed folder, and
// then fetches each missing dependency in turn through an ItemPackage,
// reporting a status, a status message with the dependency count, progress
// and errors. Any failure of the app or of a dependency ends in Error.
class AppPackage : public VelkitObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(AppInfo* appInfo READ appInfo WRITE setAppInfo NOTIFY appInfoChanged)
    Q_PROPERTY(QObject* portal READ portal WRITE setPortal NOTIFY portalChanged)
    Q_PROPERTY(ItemPackage::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(VelkitError* error READ error NOTIFY errorChanged)

public:
    explicit AppPackage(QObject* parent = nullptr);

    AppInfo* appInfo() { return &m_appInfo; }
    void setAppInfo(AppInfo* info);
    QObject* portal() const { return m_portal.portal(); }
    void setPortal(QObject* portal);
    ItemPackage::Status status() const { return m_status; }
    QString statusMessage() const { return m_statusMessage; }
    VelkitError* error() { return &m_error; }
    QString itemId() const { return m_itemId; }

    // The folder an app of this type is installed in.
    static QString installFolder(AppInfo::AppType type);

    void setNetworkAccessManager(QNetworkAccessManager* manager);

    void classBegin() override;
    void componentComplete() override;

public slots:
    void download();

signals:
    void appInfoChanged();
    void portalChanged();
    void statusChanged();
    void statusMessageChanged();
    void errorChanged();
    void progress(int percentage, int secondsRemainingEstimate);

private slots:
    void onPackageItemInfoReady();
    void onPackageDataReady();
    void onPackageReady();
    void onPackageProgress(double progress);
    void onPackageError(VelkitError* error);
    void onItemDownloadStarted();
    void onItemDownloadProgress(int percentage, int secondsRemainingEstimate);
    void onItemDownloadComplete();
    void onItemDownloadError(VelkitError* error);

private:
    void setStatus(ItemPackage::Status status);
    void setItemId(const QString& itemId);
    void setFromPath(const QString& path);
    void checkDependencies();
    void takeError(VelkitError* error);

    ItemPackage::Status m_status = ItemPackage::Null;
    QString m_statusMessage;
    QString m_itemId;
    AppInfo m_appInfo;
    PortalObject m_portal;
    PortalPackageRequest m_request;
    VelkitError m_error;
    int m_dependencyIndex = 0;
    ItemPackage m_dependencyPackage;
};

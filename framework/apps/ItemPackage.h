#pragma once

#include "PortalPackageRequest.h"
#include "base/VelkitObject.h"
#include "portal/PortalObject.h"

#include <QQmlParserStatus>

class VelkitError;

// Installs one portal item by id. A tile package is stored as a file in a
// folder named after the item in the data folder; any other item is unpacked
// into such a folder (in the modules folder for an item tagged "Module").
// exists() looks where download() installs. Every failure ends in
// downloadError() and the status Error.
class ItemPackage : public VelkitObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(QObject* portal READ portal WRITE setPortal NOTIFY portalChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status {
        Null = 0,
        Ready = 1,
        Downloading = 2,
        Error = 3,
    };
    Q_ENUM(Status)

    explicit ItemPackage(QObject* parent = nullptr);

    QString itemId() const { return m_itemId; }
    void setItemId(const QString& itemId);
    QObject* portal() const { return m_portal.portal(); }
    void setPortal(QObject* portal);
    Status status() const { return m_status; }
    QString title() const { return m_title; }
    QString dataPath() const { return m_dataPath; }

    Q_INVOKABLE bool exists(const QString& itemId) const;
    Q_INVOKABLE void download(const QString& itemId);

    void setNetworkAccessManager(QNetworkAccessManager* manager) { m_request.setNetworkAccessManager(manager); }

    void classBegin() override;
    void componentComplete() override;

signals:
    void itemIdChanged();
    void portalChanged();
    void statusChanged();
    void downloadStarted();
    void downloadProgress(int percentage, int secondsRemainingEstimate);
    void downloadComplete();
    void downloadError(VelkitError* error);

private slots:
    void onPackageItemInfoReady();
    void onPackageDataReady();
    void onPackageReady();
    void onPackageProgress(double progress);
    void onPackageError(VelkitError* error);

private:
    void setStatus(Status status);
    void failWith(const QString& message, const QString& details);

    Status m_status = Null;
    QString m_itemId;
    QString m_dataPath;
    PortalObject m_portal;
    PortalPackageRequest m_request;
    QString m_title;
    bool m_isData = false;
    bool m_isTilePackage = false;
};

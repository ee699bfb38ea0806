#pragma once

#include "portal/PortalRequest.h"

#include <QDir>
#include <QObject>
#include <QVariantMap>

class PortalObject;
class QNetworkAccessManager;
class VelkitError;

// Downloads one portal item in three stages: its information, its data (a
// file, normally a zip archive that is unpacked into a folder named after the
// item) and its thumbnail. The item information is written beside the
// unpacked content as "iteminfo.json" with the item's modification time, and
// a JPEG thumbnail becomes "thumbnail.png". Each stage is announced, so the
// owner can step in between; every failure ends in error(), so no owner waits
// for a stage that will not come.
//
// Names from the portal (the item id, the thumbnail's name) are checked
// before they name a file; the token goes in the requests' bodies only.
class PortalPackageRequest : public QObject
{
    Q_OBJECT

public:
    explicit PortalPackageRequest(QObject* parent = nullptr);

    void setPortal(PortalObject* portal) { m_portal = portal; }
    void setNetworkAccessManager(QNetworkAccessManager* manager);

    void requestItem(const QString& itemId, bool infoOnly);
    void requestData(bool unpackData);

    QString itemId() const { return m_itemId; }
    QVariantMap itemInfo() const { return m_itemInfo; }
    void setItemInfo(const QVariantMap& itemInfo) { m_itemInfo = itemInfo; }
    QDir dataFolder() const { return m_dataFolder; }
    void setDataFolder(const QDir& folder) { m_dataFolder = folder; }
    QString dataFileName() const { return m_dataFileName; }
    void setDataFileName(const QString& name) { m_dataFileName = name; }
    QDir itemFolder() const { return m_itemFolder; }
    void setItemFolder(const QDir& folder) { m_itemFolder = folder; }
    // The item's own folder: the item folder joined with the item id.
    QString itemPath() const;

    bool unpack(const QString& path);
    void saveItemInfo();
    void convertThumbnail();

signals:
    void progress(double progress);
    void itemInfoReady();
    void dataReady();
    void thumbnailReady();
    void ready();
    // The error lives until control returns to the event loop.
    void error(VelkitError* error);

private slots:
    void onItemInfoCompleted(const QVariantMap& response);
    void onDataCompleted();
    void onThumbnailCompleted();
    void onProgressChanged();
    void onError(VelkitError* error);

private:
    void requestThumbnail();
    QString dataPath() const;
    QString thumbnailSuffix() const;
    void fail(const QString& message, const QString& details);

    PortalRequest m_itemInfoRequest;
    PortalRequest m_dataRequest;
    PortalRequest m_thumbnailRequest;
    PortalObject* m_portal = nullptr;
    QDir m_dataFolder;
    QString m_dataFileName;
    QDir m_itemFolder;
    QString m_itemId;
    QString m_itemUrl;
    QVariantMap m_itemInfo;
    bool m_infoOnly = false;
    bool m_unpackData = true;
};

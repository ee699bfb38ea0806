#include "AppPackage.h"

#include "AppInfoList.h"
#include "ItemNames.h"
#include "base/VelkitLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>

AppPackage::AppPackage(QObject* parent)
    : VelkitObject(parent)
    , m_appInfo(this)
{
    connect(&m_request, &PortalPackageRequest::itemInfoReady, this, &AppPackage::onPackageItemInfoReady);
    connect(&m_request, &PortalPackageRequest::dataReady, this, &AppPackage::onPackageDataReady);
    connect(&m_request, &PortalPackageRequest::ready, this, &AppPackage::onPackageReady);
    connect(&m_request, &PortalPackageRequest::progress, this, &AppPackage::onPackageProgress);
    connect(&m_request, &PortalPackageRequest::error, this, &AppPackage::onPackageError);
    connect(&m_dependencyPackage, &ItemPackage::downloadStarted, this, &AppPackage::onItemDownloadStarted);
    connect(&m_dependencyPackage, &ItemPackage::downloadProgress, this, &AppPackage::onItemDownloadProgress);
    connect(&m_dependencyPackage, &ItemPackage::downloadComplete, this, &AppPackage::onItemDownloadComplete);
    connect(&m_dependencyPackage, &ItemPackage::downloadError, this, &AppPackage::onItemDownloadError);
}

void AppPackage::setStatus(ItemPackage::Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void AppPackage::setItemId(const QString& itemId)
{
    m_itemId = itemId;
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << itemId;
}

void AppPackage::setPortal(QObject* portal)
{
    if (portal == m_portal.portal())
        return;
    m_portal.setPortal(portal);
    m_dependencyPackage.setPortal(portal);
    emit portalChanged();
}

void AppPackage::setFromPath(const QString& path)
{
    m_appInfo.clearPath();
    m_appInfo.setPath(path);
    const QString id = m_appInfo.itemId();
    setItemId(id.isEmpty() ? QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0) : id);
}

void AppPackage::setAppInfo(AppInfo* info)
{
    m_appInfo.clearPath();
    if (!info) {
        qCDebug(velkitPackageCategory) << Q_FUNC_INFO << "Null app info";
    } else if (info->isLocal()) {
        setFromPath(info->path());
    } else {
        m_appInfo.clearItemInfo();
        m_appInfo.setItemInfo(info->itemInfo());
        setItemId(info->itemId());
    }
    emit appInfoChanged();
    setStatus(ItemPackage::Null);
    m_error.clear();
}

QString AppPackage::installFolder(AppInfo::AppType type)
{
    AppInfoList folders;
    if (type == AppInfo::Template)
        return folders.folderPath(AppInfoList::Templates);
    if (type == AppInfo::Tool)
        return folders.folderPath(AppInfoList::Tools);
    return folders.folderPath(AppInfoList::Apps);
}

void AppPackage::download()
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << m_itemId;
    AppInfoList folders;
    const QDir packages = folders.cacheDir(QStringLiteral("packages"));
    const QString output = installFolder(m_appInfo.type());
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << "packages" << packages.path() << "output" << output;

    m_error.clear();
    setStatus(ItemPackage::Downloading);
    m_request.setPortal(&m_portal);
    m_request.setDataFolder(packages);
    m_request.setItemFolder(QDir(output));
    m_request.requestItem(m_itemId, false);
}

void AppPackage::onPackageItemInfoReady() { }

void AppPackage::onPackageDataReady() { }

void AppPackage::onPackageReady()
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << m_request.itemFolder().path();
    m_appInfo.setPath(m_request.itemPath());
    m_appInfo.readAppInfo();
    emit appInfoChanged();
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << m_appInfo.title() << "dependencies:" << m_appInfo.dependencies();
    m_dependencyIndex = 0;
    checkDependencies();
}

void AppPackage::checkDependencies()
{
    const QVariantList dependencies = m_appInfo.dependencies();
    while (m_dependencyIndex < dependencies.size()) {
        const QVariantMap entry = dependencies.at(m_dependencyIndex).toMap();
        ++m_dependencyIndex;
        const QString itemId = entry.value(QStringLiteral("itemId")).toString();
        if (itemId.isEmpty()) {
            qCWarning(velkitPackageCategory) << Q_FUNC_INFO << "No itemId property" << m_dependencyIndex << entry;
            continue;
        }
        if (m_dependencyPackage.exists(itemId))
            continue;
        // The walk goes on when this dependency reports its end.
        m_dependencyPackage.download(itemId);
        return;
    }
    setStatus(ItemPackage::Ready);
}

void AppPackage::onPackageProgress(double progress)
{
    emit this->progress(int(progress * 100), 0);
}

void AppPackage::takeError(VelkitError* error)
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << error->code() << error->message();
    m_error.assign(*error);
    emit errorChanged();
    setStatus(ItemPackage::Error);
}

void AppPackage::onPackageError(VelkitError* error)
{
    takeError(error);
}

void AppPackage::onItemDownloadStarted()
{
    const QString message = tr("Downloading dependency %1 of %2\r\n%3")
                                .arg(m_dependencyIndex)
                                .arg(m_appInfo.dependencies().size())
                                .arg(m_dependencyPackage.title());
    if (message != m_statusMessage) {
        m_statusMessage = message;
        emit statusMessageChanged();
    }
    setStatus(ItemPackage::Downloading);
}

void AppPackage::onItemDownloadProgress(int percentage, int secondsRemainingEstimate)
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << percentage << "%" << secondsRemainingEstimate;
    emit progress(percentage, secondsRemainingEstimate);
}

void AppPackage::onItemDownloadComplete()
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << m_dependencyPackage.itemId();
    checkDependencies();
}

void AppPackage::onItemDownloadError(VelkitError* error)
{
    takeError(error);
}

void AppPackage::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_request.setNetworkAccessManager(manager);
    m_dependencyPackage.setNetworkAccessManager(manager);
}

void AppPackage::classBegin()
{
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO;
}

void AppPackage::componentComplete()
{
    if (QQmlEngine* engine = qmlEngine(this))
        setNetworkAccessManager(engine->networkAccessManager());
}

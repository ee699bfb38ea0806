#include "ItemPackage.h"

#include "AppInfoList.h"
#include "ItemNames.h"
#include "base/VelkitError.h"
#include "base/VelkitLogging.h"
#include "files/FileUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>

namespace {

bool hasWordIgnoringCase(const QStringList& list, const QString& text)
{
    return list.contains(text, Qt::CaseInsensitive);
}

} // namespace

ItemPackage::ItemPackage(QObject* parent)
    : VelkitObject(parent)
    , m_dataPath(AppInfoList().folderPath(AppInfoList::Data))
{
    connect(&m_request, &PortalPackageRequest::itemInfoReady, this, &ItemPackage::onPackageItemInfoReady);
    connect(&m_request, &PortalPackageRequest::dataReady, this, &ItemPackage::onPackageDataReady);
    connect(&m_request, &PortalPackageRequest::ready, this, &ItemPackage::onPackageReady);
    connect(&m_request, &PortalPackageRequest::progress, this, &ItemPackage::onPackageProgress);
    connect(&m_request, &PortalPackageRequest::error, this, &ItemPackage::onPackageError);
}

void ItemPackage::setItemId(const QString& itemId)
{
    if (itemId == m_itemId)
        return;
    m_itemId = itemId;
    emit itemIdChanged();
}

void ItemPackage::setPortal(QObject* portal)
{
    if (portal == m_portal.portal())
        return;
    m_portal.setPortal(portal);
    emit portalChanged();
}

void ItemPackage::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

bool ItemPackage::exists(const QString& itemId) const
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << itemId;
    return ItemNames::isValidItemId(itemId) && QFileInfo::exists(QDir(m_dataPath).filePath(itemId));
}

void ItemPackage::download(const QString& itemId)
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << itemId;
    setItemId(itemId);
    m_request.setPortal(&m_portal);
    m_request.setDataFolder(AppInfoList().cacheDir(QStringLiteral("packages")));
    setStatus(Downloading);
    m_request.requestItem(itemId, true);
}

void ItemPackage::failWith(const QString& message, const QString& details)
{
    VelkitError error(message, details);
    onPackageError(&error);
}

void ItemPackage::onPackageItemInfoReady()
{
    const QVariantMap info = m_request.itemInfo();
    m_title = info.value(QStringLiteral("title")).toString();
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << m_itemId << m_title;

    const QString type = info.value(QStringLiteral("type")).toString();
    const QStringList typeKeywords = info.value(QStringLiteral("typeKeywords")).toStringList();
    const QStringList tags = info.value(QStringLiteral("tags")).toStringList();
    m_isData = hasWordIgnoringCase(typeKeywords, QStringLiteral("Data"))
        || hasWordIgnoringCase(tags, QStringLiteral("Data"));
    m_isTilePackage = type.compare(QLatin1String("Tile Package"), Qt::CaseInsensitive) == 0;
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << "isData=" << m_isData << "isTilePackage" << m_isTilePackage;

    // Where the item goes is decided afresh for each item, so exists() looks
    // where the last download put it.
    AppInfoList folders;
    const bool isModule = hasWordIgnoringCase(tags, QStringLiteral("Module"));
    m_dataPath = folders.folderPath(isModule ? AppInfoList::Modules : AppInfoList::Data);
    if (isModule)
        qCDebug(velkitPackageCategory) << Q_FUNC_INFO << "Module:" << m_dataPath;

    // The item's folder lies in the data (or modules) folder: a tile package
    // is stored there as a file, any other item is unpacked into it. Its
    // information and thumbnail lie beside the content.
    const QDir itemFolder(QDir(m_dataPath).filePath(m_itemId));
    if (!FileUtility::ensureFolder(itemFolder)) {
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Unable to create:" << itemFolder.path();
        failWith(QStringLiteral("Error creating:"), itemFolder.path());
        return;
    }
    QString dataFileName;
    if (m_isTilePackage) {
        dataFileName = info.value(QStringLiteral("name")).toString();
        if (!ItemNames::isSafeFileName(dataFileName)) {
            qCWarning(velkitPackageCategory) << Q_FUNC_INFO << "Tile package name refused:" << dataFileName;
            failWith(QStringLiteral("Invalid package name"), dataFileName);
            return;
        }
        m_request.setDataFolder(itemFolder);
    }

    setStatus(Downloading);
    m_request.setItemFolder(QDir(m_dataPath));
    m_request.setDataFileName(dataFileName);
    m_request.requestData(!m_isTilePackage);
    emit downloadStarted();
}

void ItemPackage::onPackageDataReady() { }

void ItemPackage::onPackageReady()
{
    setStatus(Ready);
    emit downloadComplete();
}

void ItemPackage::onPackageProgress(double progress)
{
    emit downloadProgress(int(progress * 100), 0);
}

void ItemPackage::onPackageError(VelkitError* error)
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << error->code() << error->message();
    setStatus(Error);
    emit downloadError(error);
}

void ItemPackage::classBegin()
{
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO;
}

void ItemPackage::componentComplete()
{
    if (QQmlEngine* engine = qmlEngine(this))
        setNetworkAccessManager(engine->networkAccessManager());
}

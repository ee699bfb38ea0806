/*
 * Runs a chain of up to three portal requests, each started from the completion slot of the one
 * before. requestItem() fetches the item information, requestData() downloads the package, and
 * requestThumbnail() follows once the package is unpacked and the information saved. The id and
 * base address set by requestItem() serve all later stages, so it has to come first. m_itemInfo is
 * shared too: it is rewritten when the thumbnail gets a new name, and saved again each time. A
 * refused name or a failed unpacking ends the chain with error(), while an unusable thumbnail does
 * not.
 */
#include "PortalPackageRequest.h"

#include "ItemNames.h"
#include "archive/UnZipFile.h"
#include "base/JsonUtility.h"
#include "base/VelkitError.h"
#include "base/VelkitLogging.h"
#include "files/FileUtility.h"
#include "portal/PortalObject.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Serves both as the key in the item information and as the base name of the local image file.
const QString kThumbnail = QStringLiteral("thumbnail");
const QString kItemInfoFile = QStringLiteral("iteminfo.json");

// Zip archives begin with a local file header.
bool isZipArchive(const QString& path)
{
    QFile file(path);
    // A file shorter than four bytes yields fewer bytes and so compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
}

// The portal's error object when the file holds a JSON error reply.
QVariantMap portalErrorIn(const QString& path)
{
    QFile file(path);
    // The size limit keeps a large file that is no archive from being read into memory; the caller
    // then gets an empty map.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return {};
    // A reply such as {"error":{"code":400,"message":"Bad"}} gives the inner map; without that key
    // the result is empty.
    return JsonUtility::toVariantMap(file.readAll()).value(QStringLiteral("error")).toMap();
}

} // namespace

PortalPackageRequest::PortalPackageRequest(QObject* parent)
    : QObject(parent)
{
    const QString post = QStringLiteral("POST");
    m_itemInfoRequest.setMethod(post);
    m_itemInfoRequest.setResponseType(QStringLiteral("json"));
    m_dataRequest.setMethod(post);
    m_dataRequest.setResponseType(QString());
    m_thumbnailRequest.setMethod(post);
    m_thumbnailRequest.setResponseType(QString());

    // completed() is overloaded: the information arrives as a parsed map, while the two downloads
    // go to files and announce only their end.
    connect(&m_itemInfoRequest, qOverload<const QVariantMap&>(&PortalRequest::completed), this,
        &PortalPackageRequest::onItemInfoCompleted);
    connect(&m_dataRequest, qOverload<>(&PortalRequest::completed), this, &PortalPackageRequest::onDataCompleted);
    connect(
        &m_thumbnailRequest, qOverload<>(&PortalRequest::completed), this, &PortalPackageRequest::onThumbnailCompleted);
    for (PortalRequest* request : { &m_itemInfoRequest, &m_dataRequest, &m_thumbnailRequest }) {
        connect(request, &NetworkRequest::progressChanged, this, &PortalPackageRequest::onProgressChanged);
        connect(request, &PortalRequest::error, this, &PortalPackageRequest::onError);
    }
}

void PortalPackageRequest::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_itemInfoRequest.setNetworkAccessManager(manager);
    m_dataRequest.setNetworkAccessManager(manager);
    m_thumbnailRequest.setNetworkAccessManager(manager);
}

QString PortalPackageRequest::itemPath() const
{
    return m_itemFolder.filePath(m_itemId);
}

QString PortalPackageRequest::dataPath() const
{
    // With no file name set, item "abc" is stored as "abc.zip". The path is worked out again when
    // the download completes, so folder, name and id must not change in between.
    return m_dataFolder.filePath(m_dataFileName.isEmpty() ? m_itemId + QStringLiteral(".zip") : m_dataFileName);
}

void PortalPackageRequest::fail(const QString& message, const QString& details)
{
    auto* failure = new VelkitError(message, details, this);
    // Receivers connected directly read the error during the emit, so it is deleted later and not
    // here.
    emit error(failure);
    failure->deleteLater();
}

void PortalPackageRequest::requestItem(const QString& itemId, bool infoOnly)
{
    m_infoOnly = infoOnly;
    m_itemId = itemId;
    // Cleared before the checks, so a refused request does not leave the previous item's
    // information behind.
    m_itemInfo.clear();
    // The id becomes part of the address, a folder name and the default archive name, so it is
    // checked before any of these is built.
    if (!ItemNames::isValidItemId(itemId)) {
        qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Item id refused:" << itemId;
        fail(QStringLiteral("Invalid item id"), itemId);
        return;
    }
    if (!m_portal) {
        fail(QStringLiteral("No portal"), itemId);
        return;
    }
    m_itemUrl = m_portal->restUrl() + QStringLiteral("/content/items/") + itemId;
    m_itemInfoRequest.setUrl(QUrl(m_itemUrl));
    m_itemInfoRequest.send(QVariant(m_portal->requestParameters(QStringLiteral("pjson"))));
}

void PortalPackageRequest::onItemInfoCompleted(const QVariantMap& response)
{
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "keys" << response.keys();
    m_itemInfo = response;
    // Emitted before the data stage starts, so a directly connected receiver can still set the
    // data folder, the file name or changed information. With m_infoOnly the chain rests here
    // until requestData() is called.
    emit itemInfoReady();
    if (!m_infoOnly)
        requestData(true);
}

void PortalPackageRequest::requestData(bool unpackData)
{
    m_unpackData = unpackData;
    // An empty name is allowed, because dataPath() then falls back to the item id.
    if (!m_dataFileName.isEmpty() && !ItemNames::isSafeFileName(m_dataFileName)) {
        qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Data file name refused:" << m_dataFileName;
        fail(QStringLiteral("Invalid data file name"), m_dataFileName);
        return;
    }
    if (!FileUtility::ensureFolder(m_dataFolder)) {
        fail(QStringLiteral("Error creating:"), m_dataFolder.path());
        return;
    }
    const QString path = dataPath();
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << path;
    m_dataRequest.setUrl(QUrl(m_itemUrl + QStringLiteral("/data")));
    m_dataRequest.setResponsePath(path);
    m_dataRequest.send(QVariant(m_portal->requestParameters(QString())));
}

void PortalPackageRequest::onDataCompleted()
{
    const QString path = dataPath();
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << path;
    // unpack() has already reported its error. The information is saved only after unpacking, so
    // it replaces an "iteminfo.json" that came in the archive.
    if (m_unpackData && !unpack(path))
        return;
    saveItemInfo();
    emit dataReady();
    requestThumbnail();
}

// Removes the archive only after a full extraction; on every failure the archive stays and one
// error has been emitted.
bool PortalPackageRequest::unpack(const QString& path)
{
    const QString target = itemPath();
    if (!FileUtility::ensureFolder(target)) {
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Unable to create:" << target;
        fail(QStringLiteral("Unable to create:"), target);
        return false;
    }
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << "Unpackaging to:" << target;

    // A portal error can arrive as a JSON body saved under the archive's name. Testing the
    // signature first lets the portal's own message and code reach the owner, not just a general
    // open error.
    if (!isZipArchive(path)) {
        const QVariantMap portalError = portalErrorIn(path);
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Error opening package:" << path;
        if (!portalError.isEmpty()) {
            auto* failure = new VelkitError(portalError.value(QStringLiteral("message")).toString(), path, this);
            failure->setCode(portalError.value(QStringLiteral("code")).toInt());
            emit error(failure);
            failure->deleteLater();
        } else {
            fail(QStringLiteral("Error opening package:"), path);
        }
        return false;
    }

    UnZipFile zip;
    if (!zip.open(path)) {
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Error opening package:" << path;
        fail(QStringLiteral("Error opening package:"), path);
        return false;
    }
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << "Package files:" << zip.fileNames();
    const bool extracted = zip.extractAll(target);
    // Closed before the result is looked at, so the file is released on both paths and no handle
    // is open when it is removed.
    zip.close();
    if (!extracted) {
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Error extracting from package:" << path;
        fail(QStringLiteral("Error extracting from package:"), path);
        return false;
    }
    // The content is already in place, so a leftover archive is only worth a warning.
    if (!QFile::remove(path))
        qCWarning(velkitPackageCategory) << Q_FUNC_INFO << "Error removing package:" << path;
    return true;
}

void PortalPackageRequest::saveItemInfo()
{
    const QString path = QDir(itemPath()).filePath(kItemInfoFile);
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "Writing" << path;
    FileUtility::writeFile(
        path, QJsonDocument(QJsonObject::fromVariantMap(m_itemInfo)).toJson(QJsonDocument::Indented));
    // The value counts milliseconds since 1970 in UTC: 1000 is one second past the epoch, and a
    // missing key reads as 0. Each rewrite of the file changes its time, so it is set again on
    // every save.
    const QDateTime modified
        = QDateTime::fromMSecsSinceEpoch(m_itemInfo.value(QStringLiteral("modified")).toLongLong());
    if (!FileUtility::setDateTime(path, modified, modified))
        qWarning() << Q_FUNC_INFO << "Error setting date/time" << path << modified;
}

QString PortalPackageRequest::thumbnailSuffix() const
{
    // For "thumbnail/photo.jpg" this is "jpg", the text after the last dot.
    return QFileInfo(m_itemInfo.value(kThumbnail).toString()).suffix();
}

void PortalPackageRequest::requestThumbnail()
{
    const QString thumbnail = m_itemInfo.value(kThumbnail).toString();
    const QString suffix = thumbnailSuffix();
    // The name goes into the address and, by its suffix, into a file name.
    if (thumbnail.isEmpty() || !ItemNames::isSafeRelativePath(thumbnail) || !ItemNames::isSafeFileName(suffix)) {
        if (!thumbnail.isEmpty())
            qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Thumbnail name refused:" << thumbnail;
        // An item without a usable thumbnail still finishes, so both signals are sent for owners
        // waiting on ready().
        emit thumbnailReady();
        emit ready();
        return;
    }

    const QString local = QDir(itemPath()).filePath(kThumbnail + QLatin1Char('.') + suffix);
    // The file is kept as "thumbnail" with its suffix: the information says so.
    if (QFileInfo(thumbnail).fileName().section(QLatin1Char('.'), 0, 0) != kThumbnail) {
        m_itemInfo.insert(kThumbnail, QStringLiteral("thumbnail/thumbnail.") + suffix);
        saveItemInfo();
    }
    FileUtility::ensureFolder(itemPath());
    // Uses the copy taken before the information was changed, since the portal knows the image
    // only by its original name.
    m_thumbnailRequest.setUrl(QUrl(m_itemUrl + QStringLiteral("/info/") + thumbnail));
    m_thumbnailRequest.setResponsePath(local);
    m_thumbnailRequest.send(QVariant(m_portal->requestParameters(QString())));
}

void PortalPackageRequest::onThumbnailCompleted()
{
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << m_thumbnailRequest.responsePath();
    // requestThumbnail() keeps the suffix when it renames, so the suffix in the information is
    // also that of the downloaded file. A failed conversion is logged and the signals still
    // follow.
    if (!m_itemInfo.value(kThumbnail).toString().isEmpty() && thumbnailSuffix() == QLatin1String("jpg"))
        convertThumbnail();
    emit thumbnailReady();
    emit ready();
}

// The PNG is written first, then the information, and the JPEG is deleted last. If loading or
// saving fails, the information still names the JPEG, which is still there.
void PortalPackageRequest::convertThumbnail()
{
    const QString source = QDir(itemPath()).filePath(kThumbnail + QLatin1Char('.') + thumbnailSuffix());
    QImage image;
    if (!image.load(source)) {
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Thumbnail load failed" << source;
        return;
    }
    if (!image.save(QDir(itemPath()).filePath(QStringLiteral("thumbnail.png")), "PNG")) {
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Thumbnail convert failed" << source;
        return;
    }
    m_itemInfo.insert(kThumbnail, QStringLiteral("thumbnail/thumbnail.png"));
    saveItemInfo();
    if (!QFile::remove(source))
        qCCritical(velkitPackageCategory) << Q_FUNC_INFO << "Thumbnail delete failed" << source;
}

void PortalPackageRequest::onProgressChanged()
{
    // All three requests share this slot, so the sender tells which one moved; a call without a
    // signal has no sender and is ignored.
    auto* request = qobject_cast<PortalRequest*>(sender());
    if (!request)
        return;
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << request->url().path();
    emit progress(request->progress());
}

void PortalPackageRequest::onError(VelkitError* error)
{
    qCDebug(velkitPackageCategory) << Q_FUNC_INFO << error->code() << error->message();
    // The parameter hides the signal of the same name, hence this->. The error is only passed on;
    // its deletion is not handled here.
    emit this->error(error);
}

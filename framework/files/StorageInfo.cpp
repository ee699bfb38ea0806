/*
 * Wraps one QStorageInfo, whose stored figures the getters read until setPath or refresh renews
 * them. A path or URL set from QML is resolved first, then selects the volume, and the folder
 * object for the old volume is dropped. The list of mounted volumes is served through two static
 * callbacks that read the shared list.
 */
#include "StorageInfo.h"

#include "FileFolder.h"
#include "FileUtility.h"
#include "base/OwnedByScript.h"
#include "base/VelkitLogging.h"

#include <QDir>

namespace {

// One list for the process, shared by every object and refilled on each read
// of mountedVolumes.
QList<QStorageInfo>& mountedVolumeList()
{
    static QList<QStorageInfo> volumes;
    return volumes;
}

} // namespace

StorageInfo::StorageInfo(QObject* parent)
    : VelkitObject(parent)
    , m_volume(QStorageInfo::root())
{ }

StorageInfo::StorageInfo(const QStorageInfo& volume, QObject* parent)
    : VelkitObject(parent)
    , m_volume(volume)
{ }

void StorageInfo::setPath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path, true);
    // Compared with the volume's root: a deeper path on the same volume still goes on, renews the
    // figures and emits pathChanged.
    if (resolved == m_volume.rootPath())
        return;

    qCDebug(velkitFileCategory) << Q_FUNC_INFO << path << ">>" << resolved;
    if (m_folder) {
        // Deleted later, since a caller up the stack may still be using it; the cleared pointer
        // makes folder() build one for the new root.
        m_folder->deleteLater();
        m_folder = nullptr;
    }
    m_volume.setPath(resolved);
    m_volume.refresh();
    emit pathChanged();
}

QUrl StorageInfo::url() const
{
    return FileUtility::pathUrl(m_volume.rootPath());
}

void StorageInfo::setUrl(const QUrl& url)
{
    if (url == this->url())
        return;
    setPath(FileUtility::resolvedUrlPath(url, true));
}

FileFolder* StorageInfo::folder()
{
    if (!m_folder)
        m_folder = new FileFolder(QDir(m_volume.rootPath()), this);
    return m_folder;
}

QQmlListProperty<StorageInfo> StorageInfo::mountedVolumes()
{
    mountedVolumeList() = QStorageInfo::mountedVolumes();
    return QQmlListProperty<StorageInfo>(this, nullptr, &StorageInfo::volumeCount, &StorageInfo::volumeAt);
}

void StorageInfo::refresh()
{
    m_volume.refresh();
    emit mountedVolumesChanged();
}

int StorageInfo::volumeCount(QQmlListProperty<StorageInfo>* list)
{
    Q_UNUSED(list)
    return mountedVolumeList().size();
}

StorageInfo* StorageInfo::volumeAt(QQmlListProperty<StorageInfo>* list, int index)
{
    Q_UNUSED(list)
    const QList<QStorageInfo>& volumes = mountedVolumeList();
    // Another read of mountedVolumes can shrink the shared list after the count was taken.
    if (index < 0 || index >= volumes.size())
        return nullptr;
    return ownedByScript(new StorageInfo(volumes.at(index), nullptr));
}

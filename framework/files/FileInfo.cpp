#include "FileInfo.h"

#include "FileUtility.h"
#include "base/VelkitLogging.h"

#include <QFile>

FileInfo::FileInfo(QObject* parent)
    : VelkitObject(parent)
{ }

FileInfo::FileInfo(const QString& path, QObject* parent)
    : VelkitObject(parent)
    , m_info(FileUtility::resolvedPath(path, true))
{ }

FileInfo::FileInfo(const QUrl& url, QObject* parent)
    : VelkitObject(parent)
    , m_info(FileUtility::resolvedUrlPath(url, true))
{ }

void FileInfo::setFilePath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path, true);
    if (resolved == m_info.filePath())
        return;
    pointAt(resolved);
    emit filePathChanged();
    emit permissionsChanged();
}

QUrl FileInfo::url() const
{
    return FileUtility::pathUrl(m_info.filePath());
}

void FileInfo::setUrl(const QUrl& url)
{
    if (url == this->url())
        return;
    pointAt(FileUtility::resolvedUrlPath(url, true));
    emit filePathChanged();
    emit permissionsChanged();
}

void FileInfo::pointAt(const QString& resolvedPath)
{
    m_info.setFile(resolvedPath);
    if (m_folder)
        m_folder->setPath(resolvedPath.isEmpty() ? QString() : m_info.absolutePath());
}

QDateTime FileInfo::created() const
{
    // Not every file system records a birth time; the last status change is
    // the nearest it keeps.
    const QDateTime birth = m_info.birthTime();
    return birth.isValid() ? birth : m_info.metadataChangeTime();
}

FileFolder* FileInfo::folder()
{
    if (!m_folder)
        m_folder = new FileFolder(m_info.filePath().isEmpty() ? QString() : m_info.absolutePath(), this);
    return m_folder;
}

FileInfo::Permissions FileInfo::permissions() const
{
    if (m_info.filePath().isEmpty())
        return {};
    return Permissions(int(QFile::permissions(m_info.filePath())));
}

void FileInfo::refresh()
{
    m_info.refresh();
    emit filePathChanged();
}

bool FileInfo::setPermissions(Permissions permission)
{
    if (!QFile::setPermissions(m_info.filePath(), QFileDevice::Permissions(int(permission)))) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Unable to set permissions to" << int(permission) << "on"
                                      << m_info.filePath();
        return false;
    }
    emit permissionsChanged();
    return true;
}

bool FileInfo::hasExtendedProperty(const QString& name) const
{
    Q_UNUSED(name)
    return false;
}

QJSValue FileInfo::getExtendedProperty(const QString& name) const
{
    Q_UNUSED(name)
    return QJSValue(QJSValue::UndefinedValue);
}

bool FileInfo::setExtendedProperty(const QString& name, const QJSValue& value)
{
    Q_UNUSED(name)
    Q_UNUSED(value)
    return false;
}

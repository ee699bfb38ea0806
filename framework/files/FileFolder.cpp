#include "FileFolder.h"

#include "File.h"
#include "FileUtility.h"
#include "JsonFile.h"
#include "Settings.h"
#include "UnwrappedVariant.h"
#include "base/OwnedByScript.h"
#include "base/VelkitLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QJSValue>

#include <atomic>

#ifdef Q_OS_UNIX
#include <climits>
#include <unistd.h>
#endif

namespace {

std::atomic<FileFolder::FileInfoFactory> fileInfoFactory { nullptr };

QString absoluteCleanPath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir(path).absolutePath();
}

QStringList namePatterns(const QVariant& nameFilter)
{
    const QVariant filter = unwrapped(nameFilter);
    if (filter.userType() == QMetaType::QStringList || filter.userType() == QMetaType::QVariantList)
        return filter.toStringList();
    return { filter.toString() };
}

// What a link holds, as written: a relative link stays relative in a copy.
QString rawLinkTarget(const QString& path)
{
#ifdef Q_OS_UNIX
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof(buffer));
    if (length > 0)
        return QFile::decodeName(QByteArray(buffer, int(length)));
#endif
    return QFileInfo(path).symLinkTarget();
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isCopySource(const QFileInfo& source)
{
    if (!source.exists()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "File doesn't exist:" << source.filePath();
        return false;
    }
    if (!source.isReadable()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "File is not readable:" << source.filePath();
        return false;
    }
    return true;
}

// Never over an existing file.
bool copyPlainFile(const QString& source, const QString& target)
{
    if (!isCopySource(QFileInfo(source)))
        return false;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Target file already exists:" << target;
        return false;
    }
    if (!QFile::copy(source, target)) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "File copy failed: " << source << "to" << target;
        return false;
    }
    return true;
}

bool copyTree(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isDir()) {
        const bool copied = copyPlainFile(source, target);
        if (!copied)
            qCCritical(velkitFileCategory) << Q_FUNC_INFO << "copyFile failed:" << source << "->" << target;
        return copied;
    }

    if (!QFileInfo(target).isDir()) {
        const QFileInfo targetInfo(target);
        const QString parentPath = targetInfo.absolutePath();
        if (!QDir(parentPath).mkpath(targetInfo.fileName())) {
            qCCritical(velkitFileCategory)
                << Q_FUNC_INFO << "mkpath failed:" << parentPath << "(" << targetInfo.fileName() << ")";
            return false;
        }
    }

    const QFileInfoList entries
        = QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString entryTarget = target + QLatin1Char('/') + entry.fileName();
        // A link to a folder may lead back up the tree: it is copied as a
        // link, never followed.
        if (entry.isSymLink() && !entry.isFile()) {
            if (!QFile::link(rawLinkTarget(entry.filePath()), entryTarget)) {
                qCCritical(velkitFileCategory)
                    << Q_FUNC_INFO << "link failed:" << entry.filePath() << "->" << entryTarget;
                return false;
            }
            continue;
        }
        if (!copyTree(entry.filePath(), entryTarget))
            return false;
    }
    return true;
}

// Depth-first in name order: a folder's own results follow it immediately.
// Patterns match folder names too, so recursion enters only matching
// folders, and never a link to a folder, which could lead back up the tree.
void collectNames(const QString& folder, const QString& prefix, const QStringList& patterns, bool subFolders,
    bool withFiles, QStringList& result)
{
    const QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot | (withFiles ? QDir::Files : QDir::Filters());
    const QFileInfoList entries = QDir(folder).entryInfoList(patterns, filters, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = prefix.isEmpty() ? entry.fileName() : prefix + QDir::separator() + entry.fileName();
        if (!entry.isDir()) {
            result << name;
            continue;
        }
        if (!withFiles)
            result << name;
        if (subFolders && !entry.isSymLink())
            collectNames(entry.filePath(), name, patterns, subFolders, withFiles, result);
    }
}

qint64 treeSize(const QString& path)
{
    qint64 total = 0;
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        total += entry.isDir() ? treeSize(entry.filePath()) : entry.size();
    return total;
}

} // namespace

FileFolder::FileFolder(QObject* parent)
    : VelkitObject(parent)
    , m_path(QDir::tempPath())
{
    connectSignals();
}

FileFolder::FileFolder(const QString& path, QObject* parent)
    : VelkitObject(parent)
    , m_path(absoluteCleanPath(FileUtility::resolvedPath(path, true)))
{
    connectSignals();
}

FileFolder::FileFolder(const QUrl& url, QObject* parent)
    : VelkitObject(parent)
    , m_path(absoluteCleanPath(FileUtility::resolvedUrlPath(url, true)))
{
    connectSignals();
}

FileFolder::FileFolder(const QDir& folder, QObject* parent)
    : VelkitObject(parent)
    , m_path(folder.absolutePath())
{
    connectSignals();
}

void FileFolder::connectSignals()
{
    connect(this, &FileFolder::pathChanged, this, &FileFolder::onPathChanged);
    connect(this, &FileFolder::pathChanged, this, &FileFolder::existsChanged);
}

void FileFolder::onPathChanged()
{
    m_size = -1;
    emit sizeChanged();
}

void FileFolder::setPath(const QString& path)
{
    if (refuseMove(Q_FUNC_INFO))
        return;
    assignPath(FileUtility::resolvedPath(path, true));
}

QUrl FileFolder::url() const
{
    return FileUtility::pathUrl(m_path);
}

void FileFolder::setUrl(const QUrl& url)
{
    if (refuseMove(Q_FUNC_INFO))
        return;
    // Already expanded: a variable's value is not expanded a second time.
    assignPath(FileUtility::resolvedUrlPath(url, true));
}

void FileFolder::assignPath(const QString& resolvedPath)
{
    const QString path = absoluteCleanPath(resolvedPath);
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
}

bool FileFolder::refuseMove(const char* function) const
{
    if (!m_constant)
        return false;
    qCWarning(velkitFileCategory) << function << "This is a constant folder" << m_path;
    return true;
}

bool FileFolder::refuseChange(const char* function) const
{
    if (m_readOnly) {
        qCWarning(velkitFileCategory) << function << "This is a read only folder" << m_path;
        return true;
    }
    if (!hasPath()) {
        qCWarning(velkitFileCategory) << function << "No path";
        return true;
    }
    return false;
}

bool FileFolder::exists() const
{
    return hasPath() && dir().exists();
}

QString FileFolder::folderName() const
{
    return hasPath() ? dir().dirName() : QString();
}

qint64 FileFolder::size()
{
    if (m_size < 0)
        m_size = hasPath() ? treeSize(m_path) : 0;
    return m_size;
}

bool FileFolder::cdUp()
{
    if (refuseMove(Q_FUNC_INFO) || !hasPath())
        return false;
    QDir folder = dir();
    if (!folder.cdUp())
        return false;
    assignPath(folder.absolutePath());
    return true;
}

bool FileFolder::cd(const QString& path)
{
    if (refuseMove(Q_FUNC_INFO))
        return false;
    if (!hasPath() && QDir::isRelativePath(path))
        return false;
    QDir folder = dir();
    if (!folder.cd(path))
        return false;
    assignPath(folder.absolutePath());
    return true;
}

QStringList FileFolder::fileNames(const QVariant& nameFilter, bool subFolders) const
{
    return listNames(nameFilter, subFolders, true);
}

QStringList FileFolder::folderNames(const QVariant& nameFilter, bool subFolders) const
{
    return listNames(nameFilter, subFolders, false);
}

QStringList FileFolder::listNames(const QVariant& nameFilter, bool subFolders, bool withFiles) const
{
    if (!hasPath())
        return {};
    QStringList result;
    collectNames(m_path, QString(), namePatterns(nameFilter), subFolders, withFiles, result);
    return result;
}

bool FileFolder::makeFolder()
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    if (exists())
        return true;
    const QFileInfo folder(m_path);
    if (!QDir(folder.absolutePath()).mkpath(folder.fileName())) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Error creating:" << folder.absolutePath() << folder.fileName();
        return false;
    }
    emit existsChanged();
    return true;
}

bool FileFolder::removeFolder()
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    if (!exists())
        return true;
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << m_path;
    if (!dir().removeRecursively())
        return false;
    m_size = -1;
    emit existsChanged();
    emit sizeChanged();
    return true;
}

bool FileFolder::removeFolder(const QString& folderName, bool recursive)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    // An empty name would stand for this folder itself; removeFolder() says so.
    if (folderName.isEmpty()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "No folder name";
        return false;
    }
    const QString target = filePath(folderName);
    if (!QFileInfo::exists(target))
        return true;
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << folderName << recursive << target;
    return recursive ? QDir(target).removeRecursively() : QDir().rmdir(target);
}

bool FileFolder::makePath(const QString& path)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    if (!dir().mkpath(path)) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Error creating:" << path;
        return false;
    }
    return true;
}

bool FileFolder::removePath(const QString& path)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    if (!dir().rmpath(path)) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Error removing:" << path;
        return false;
    }
    return true;
}

QString FileFolder::filePath(const QString& fileName) const
{
    if (!hasPath())
        return QDir::isAbsolutePath(fileName) ? QDir::cleanPath(fileName) : QString();
    return QDir::cleanPath(dir().absoluteFilePath(fileName));
}

QString FileFolder::relativeFilePath(const QString& fileName) const
{
    return hasPath() ? dir().relativeFilePath(fileName) : QString();
}

QUrl FileFolder::fileUrl(const QString& fileName) const
{
    const QString path = filePath(fileName);
    if (QFileInfo(path).isNativePath())
        return QUrl::fromLocalFile(path);
    return QUrl(QStringLiteral("qrc") + path);
}

bool FileFolder::fileExists(const QString& fileName) const
{
    const QString path = filePath(fileName);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool FileFolder::removeFile(const QString& fileName)
{
    if (!hasPath()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "No path";
        return false;
    }
    if (!fileExists(fileName))
        return true;
    if (refuseChange(Q_FUNC_INFO))
        return false;
    return QFile::remove(filePath(fileName));
}

bool FileFolder::renameFile(const QString& oldFileName, const QString& newFileName)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    // Some file systems let a rename replace an empty folder; it must not.
    const bool renamed = !QFileInfo::exists(filePath(newFileName)) && dir().rename(oldFileName, newFileName);
    if (!renamed) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "dir:" << m_path << "oldFileName:" << oldFileName
                                      << "newFileName:" << newFileName;
    }
    return renamed;
}

bool FileFolder::copyFile(const QString& fileName, const QString& filePath)
{
    const QString source = this->filePath(fileName);
    if (source.isEmpty()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "No path";
        return false;
    }
    const QFileInfo sourceInfo(source);
    if (!isCopySource(sourceInfo))
        return false;
    const QString target = FileUtility::resolvedPath(filePath, true);
    if (target.isEmpty()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "No target path:" << filePath;
        return false;
    }
    if (sourceInfo.isDir())
        return copyFolder(source, target);
    return copyPlainFile(source, target);
}

bool FileFolder::copyFolder(const QString& source, const QString& target)
{
    if (QFileInfo(source).isDir()) {
        // A copy inside its own source would list and copy itself for ever.
        const QString targetPath = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
        const QString sourcePath = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
        const QString canonicalSource = QFileInfo(source).canonicalFilePath();
        const QString canonicalTargetParent = QFileInfo(QFileInfo(targetPath).absolutePath()).canonicalFilePath();
        if (isSameOrInside(targetPath, sourcePath)
            || (!canonicalTargetParent.isEmpty() && isSameOrInside(canonicalTargetParent, canonicalSource))) {
            qCCritical(velkitFileCategory)
                << Q_FUNC_INFO << "Target is inside the source folder:" << source << "->" << target;
            return false;
        }
    }
    return copyTree(source, target);
}

File* FileFolder::file(const QString& fileName) const
{
    return ownedByScript(new File(filePath(fileName)));
}

FileInfo* FileFolder::fileInfo(const QString& fileName) const
{
    const FileInfoFactory factory = fileInfoFactory.load();
    if (!factory) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "No file information type is registered";
        return nullptr;
    }
    return factory(filePath(fileName));
}

void FileFolder::setFileInfoFactory(FileInfoFactory factory)
{
    fileInfoFactory.store(factory);
}

FileFolder* FileFolder::folder(const QString& folderName) const
{
    return ownedByScript(new FileFolder(filePath(folderName)));
}

QVariant FileFolder::readFile(const QString& fileName, const QVariantMap& options) const
{
    const QString path = filePath(fileName);
    const QByteArray bytes = path.isEmpty() ? QByteArray() : FileUtility::readFile(path);
    const QString encode = options.value(QStringLiteral("encode")).toString();
    if (encode.compare(QLatin1String("base64"), Qt::CaseInsensitive) == 0)
        return bytes.toBase64();
    if (encode.compare(QLatin1String("hex"), Qt::CaseInsensitive) == 0)
        return bytes.toHex();
    return bytes;
}

bool FileFolder::writeFile(const QString& fileName, const QVariant& content, const QVariantMap& options)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    const QVariant value = unwrapped(content);
    const QString decode = options.value(QStringLiteral("decode")).toString();
    QByteArray bytes;
    if (decode.compare(QLatin1String("base64"), Qt::CaseInsensitive) == 0)
        bytes = QByteArray::fromBase64(value.toString().toLatin1());
    else if (decode.compare(QLatin1String("hex"), Qt::CaseInsensitive) == 0)
        bytes = QByteArray::fromHex(value.toString().toLatin1());
    else if (value.userType() == QMetaType::QByteArray)
        bytes = value.toByteArray();
    else
        bytes = value.toString().toUtf8();
    return FileUtility::writeFile(filePath(fileName), bytes);
}

QVariantMap FileFolder::readJsonFile(const QString& fileName) const
{
    const QString path = filePath(fileName);
    return path.isEmpty() ? QVariantMap() : JsonFile::read(path);
}

bool FileFolder::writeJsonFile(const QString& fileName, const QVariantMap& json)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    return JsonFile::write(filePath(fileName), json);
}

QString FileFolder::readTextFile(const QString& fileName) const
{
    const QString path = filePath(fileName);
    return path.isEmpty() ? QString() : FileUtility::readTextFile(path);
}

bool FileFolder::writeTextFile(const QString& fileName, const QString& text)
{
    if (refuseChange(Q_FUNC_INFO))
        return false;
    return FileUtility::writeTextFile(filePath(fileName), text);
}

Settings* FileFolder::settingsFile(const QString& fileName) const
{
    const QString path = filePath(fileName.isEmpty() ? QStringLiteral("settings.ini") : fileName);
    if (path.isEmpty()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "No path";
        return nullptr;
    }
    return ownedByScript(new Settings(path, QSettings::IniFormat));
}

void FileFolder::refresh()
{
    m_size = -1;
    emit existsChanged();
    emit sizeChanged();
}

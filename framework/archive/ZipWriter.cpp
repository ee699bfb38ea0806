#include "ZipWriter.h"

#include "MinizipMessage.h"
#include "ZipEntryPath.h"
#include "base/VelkitLogging.h"
#include "files/FileUtility.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <zip.h>
#include <zlib.h>

namespace {

constexpr int kChunkSize = 4096;
// General purpose flag bit 11: the entry's name and comment are UTF-8.
constexpr uLong kUtf8Flag = 0x800;
// zlib's default memory level, which minizip's own zipOpenNewFileInZip uses.
constexpr int kMemoryLevel = 8;

zip_fileinfo entryInfo(const QFileInfo& source)
{
    zip_fileinfo info = {};
    const QDateTime modified = source.lastModified().toLocalTime();
    info.tmz_date.tm_sec = uInt(modified.time().second());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_mday = uInt(modified.date().day());
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_year = uInt(modified.date().year());
    // dosDate 0: the library builds it from tmz_date.
    return info;
}

// A free name beside the archive, so a new archive is written whole before it
// replaces the old one.
QString stagingPath(const QString& archivePath)
{
    QTemporaryFile file(archivePath + QStringLiteral(".XXXXXX.part"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

} // namespace

ZipWriter::ZipWriter(QObject* parent)
    : VelkitObject(parent)
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO;
}

ZipWriter::~ZipWriter()
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << m_path;
    zwClose(QString());
}

void ZipWriter::setPath(const QString& path)
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << path;
    const QString resolved = FileUtility::resolvedPath(path);
    if (resolved == m_path)
        return;
    m_path = resolved;
    zwClose(QString());
    emit pathChanged();
}

QString ZipWriter::entryName(const QString& filePath, const QString& archivedFilePath, bool cleanName)
{
    QString name = archivedFilePath.isEmpty() ? QFileInfo(filePath).fileName() : archivedFilePath;
    if (!cleanName)
        return name;
    name = ZipEntryPath::cleanedName(name);
    if (name.isEmpty() || !ZipEntryPath::isSafeRelative(name))
        return QString();
    return name;
}

bool ZipWriter::addFile(const QString& filePath, const QString& archivedFilePath, const QString& comment, bool append)
{
    // Everything that can be checked beforehand is, so that a call bound to
    // fail never touches the archive.
    const QFileInfo source(filePath);
    if (!source.exists() || !source.isFile()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "File not found:" << filePath;
        return false;
    }
    if (!source.isReadable()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Error opening:" << filePath;
        return false;
    }
    if (entryName(filePath, archivedFilePath).isEmpty()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Entry name refused:" << archivedFilePath;
        return false;
    }
    if (m_path.isEmpty()) {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path << append;
        return false;
    }

    const bool inPlace = append && QFileInfo::exists(m_path);
    const QString target = inPlace ? m_path : stagingPath(m_path);
    if (target.isEmpty() || !zwOpen(target, inPlace)) {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path << append;
        if (!inPlace && !target.isEmpty())
            QFile::remove(target);
        return false;
    }

    bool added = zwAddFile(filePath, archivedFilePath, comment, true);
    zwClose(QString());

    if (!inPlace) {
        if (added && std::rename(QFile::encodeName(target).constData(), QFile::encodeName(m_path).constData()) != 0) {
            qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Error replacing:" << m_path;
            added = false;
        }
        if (!added)
            QFile::remove(target);
    }

    if (added)
        emit pathChanged();
    return added;
}

void ZipWriter::close()
{
    zwClose(QString());
}

bool ZipWriter::zwOpen(const QString& path, bool append)
{
    zwClose(QString());
    if (append && QFileInfo::exists(path)) {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << "Appending to" << path;
        m_handle = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_ADDINZIP);
    } else {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << "Creating" << path;
        m_handle = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    }
    return m_handle != nullptr;
}

bool ZipWriter::zwAddFile(
    const QString& filePath, const QString& archivedFilePath, const QString& comment, bool cleanName)
{
    if (!m_handle)
        return false;

    QFile source(filePath);
    if (!source.exists()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "File not found:" << filePath;
        return false;
    }
    if (!source.open(QIODevice::ReadOnly)) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Error opening:" << filePath;
        return false;
    }

    const QString name = entryName(filePath, archivedFilePath, cleanName);
    if (name.isEmpty())
        return false;
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << "Adding as:" << name;

    const QFileInfo info(filePath);
    const zip_fileinfo zipInfo = entryInfo(info);
    // Entries of 4 GiB and more need the 64-bit extension; smaller ones are
    // written without it, as every reader understands.
    const int zip64 = info.size() >= qint64(0xffffffffLL) ? 1 : 0;
    const QByteArray nameBytes = name.toUtf8();
    const QByteArray commentBytes = comment.toUtf8();

    int result = zipOpenNewFileInZip4_64(m_handle, nameBytes.constData(), &zipInfo, nullptr, 0, nullptr, 0,
        comment.isEmpty() ? nullptr : commentBytes.constData(), Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
        kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8Flag, zip64);
    if (result != ZIP_OK) {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << minizipMessage("Error %d zipOpenNewFileInZip64\n", result);
        return false;
    }

    bool ok = true;
    char buffer[kChunkSize];
    for (;;) {
        const qint64 read = source.read(buffer, kChunkSize);
        if (read < 0) {
            qCDebug(velkitFileCategory) << Q_FUNC_INFO << QStringLiteral("Error reading input file:%1").arg(read);
            ok = false;
            break;
        }
        if (read == 0)
            break;
        result = zipWriteInFileInZip(m_handle, buffer, unsigned(read));
        if (result != ZIP_OK) {
            qCDebug(velkitFileCategory) << Q_FUNC_INFO
                                        << minizipMessage("Error %d with zipfile in zipWriteInFileInZip\n", result);
            ok = false;
            break;
        }
    }
    source.close();

    result = zipCloseFileInZip(m_handle);
    if (result != ZIP_OK) {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << minizipMessage("Error %d zipCloseFileInZip\n", result);
        ok = false;
    }
    return ok;
}

void ZipWriter::zwClose(const QString& comment)
{
    if (!m_handle)
        return;
    const QByteArray bytes = comment.toUtf8();
    zipClose(m_handle, comment.isEmpty() ? nullptr : bytes.constData());
    m_handle = nullptr;
}

#include "data/job_recovery_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VexaRuntimeQt {

bool flush_folder(const QString& path)
{
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool flushed = ::fsync(folder) == 0;
    ::close(folder);
    return flushed;
}

bool make_recovery_folder(const QString& path, QString* error)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList missing;
    QString folder = absolute;
    while (!folder.isEmpty() && !QFileInfo(folder).exists()) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString& created : missing) {
        if (::mkdir(QFile::encodeName(created).constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        QFile::setPermissions(created, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The new name must reach the disk before anything in the folder
        // is taken as recorded.
        flush_folder(QFileInfo(created).absolutePath());
    }
    if (QFileInfo(absolute).isDir())
        return true;
    if (error)
        *error = QStringLiteral("not a folder");
    return false;
}

namespace {

// Written beside the target and renamed over it. The temporary file is 0600
// from its creation, so the text is never readable by others. Flushed, the
// bytes reach the disk before the rename and the rename before the return.
// `error` says which step failed and why.
bool write_beside_and_rename(const QString& path, const QByteArray& bytes, Recovery_write how, QString& error)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    if (how == Recovery_write::flushed && ::fsync(file.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false); // renamed: nothing of it is left to remove
    if (how == Recovery_write::flushed && !flush_folder(QFileInfo(path).absolutePath())) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

bool write_recovery_file(const QString& path, const QString& text, Recovery_write how, QString* error)
{
    QString failure;
    const bool written = write_beside_and_rename(path, text.toUtf8(), how, failure);
    if (!written && error)
        *error = failure.isEmpty() ? QStringLiteral("unknown error") : failure;
    return written;
}

QString read_recovery_file(const QString& path)
{
    QFile file(path);
    if (file.size() > max_recovery_file_size || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(max_recovery_file_size));
}

} // namespace VexaRuntimeQt

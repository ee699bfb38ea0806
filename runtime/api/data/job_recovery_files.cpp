#include "data/job_recovery_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>

namespace VexaRuntimeQt {

bool make_recovery_folder(const QString& path)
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
        if (!QDir().mkdir(created) && !QFileInfo(created).isDir())
            return false;
        QFile::setPermissions(created, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QFileInfo(absolute).isDir();
}

namespace {

// Written beside the target and renamed over it, without waiting for the
// disk. The temporary file is 0600 from its creation, so the text is never
// readable by others.
bool write_beside_and_rename(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written
        || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false); // renamed: nothing of it is left to remove
    return true;
}

} // namespace

bool write_recovery_file(const QString& path, const QString& text, Recovery_write how)
{
    if (how == Recovery_write::written)
        return write_beside_and_rename(path, text.toUtf8());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before the first byte: the text is never readable by others, not even
    // while it is being written.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString read_recovery_file(const QString& path)
{
    QFile file(path);
    if (file.size() > max_recovery_file_size || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(max_recovery_file_size));
}

} // namespace VexaRuntimeQt

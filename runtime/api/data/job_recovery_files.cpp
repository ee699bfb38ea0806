#include "data/job_recovery_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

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

bool write_recovery_file(const QString& path, const QString& text)
{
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

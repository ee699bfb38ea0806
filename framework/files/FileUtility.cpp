#include "FileUtility.h"

#include <QFile>

QByteArray FileUtility::readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool FileUtility::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 written = file.write(bytes);
    file.close();
    return written >= bytes.size() && file.error() == QFileDevice::NoError;
}

QString FileUtility::readTextFile(const QString& path)
{
    return QString::fromUtf8(readFile(path));
}

bool FileUtility::writeTextFile(const QString& path, const QString& text)
{
    return writeFile(path, text.toUtf8());
}

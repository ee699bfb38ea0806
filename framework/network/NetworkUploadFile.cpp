#include "NetworkUploadFile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

NetworkUploadFile NetworkUploadFile::fromPath(const QString& path, const QVariantMap& options)
{
    NetworkUploadFile file;
    file.path = path;
    file.fileName = options.value(QStringLiteral("filename"), QFileInfo(path).fileName()).toString();
    file.contentType = options.value(QStringLiteral("type"), contentTypeFor(file.fileName)).toString();
    file.offset = qMax<qint64>(0, options.value(QStringLiteral("offset"), 0).toLongLong());
    file.size = qMax<qint64>(-1, options.value(QStringLiteral("size"), -1).toLongLong());
    return file;
}

NetworkUploadFile NetworkUploadFile::fromPathWithOptions(const QString& text)
{
    static const QStringList optionNames
        = { QStringLiteral("type"), QStringLiteral("filename"), QStringLiteral("offset"), QStringLiteral("size") };
    const QStringList pieces = text.split(QLatin1Char(';'));
    QVariantMap options;
    for (const QString& piece : pieces) {
        const int equals = piece.indexOf(QLatin1Char('='));
        const QString name = piece.left(equals);
        if (equals > 0 && optionNames.contains(name))
            options.insert(name, piece.mid(equals + 1));
    }
    return fromPath(pieces.first(), options);
}

QString NetworkUploadFile::contentTypeFor(const QString& fileName)
{
    static const QHash<QString, QString> types = {
        { QStringLiteral("png"), QStringLiteral("image/png") },
        { QStringLiteral("jpg"), QStringLiteral("image/jpeg") },
        { QStringLiteral("jpeg"), QStringLiteral("image/jpeg") },
        { QStringLiteral("jfif"), QStringLiteral("image/jpeg") },
        { QStringLiteral("gif"), QStringLiteral("image/gif") },
        { QStringLiteral("tif"), QStringLiteral("image/tiff") },
        { QStringLiteral("tiff"), QStringLiteral("image/tiff") },
        { QStringLiteral("txt"), QStringLiteral("text/plain") },
        { QStringLiteral("csv"), QStringLiteral("text/plain") },
        { QStringLiteral("zip"), QStringLiteral("application/zip") },
        { QStringLiteral("mp3"), QStringLiteral("audio/basic") },
        { QStringLiteral("mpeg"), QStringLiteral("audio/basic") },
        { QStringLiteral("xml"), QStringLiteral("text/xml") },
    };
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    return types.value(suffix, QStringLiteral("application/octet-stream"));
}

bool NetworkUploadFile::holds(const QVariant& value)
{
    return value.userType() == qMetaTypeId<NetworkUploadFile>();
}

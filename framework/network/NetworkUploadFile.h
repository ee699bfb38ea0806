#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// A form value that names a local file to send as a multipart file part.
// Only NetworkRequest.filePart() makes one, so a text value of a form (a
// password beginning with "@", say) is never taken for a file.
class NetworkUploadFile
{
    Q_GADGET

    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString contentType MEMBER contentType)
    Q_PROPERTY(qint64 offset MEMBER offset)
    Q_PROPERTY(qint64 size MEMBER size)

public:
    QString path;
    QString fileName;
    QString contentType;
    // First byte sent, and the number of bytes from there; -1 up to the end.
    qint64 offset = 0;
    qint64 size = -1;

    // The file part for a path: the path's file name and the content type of
    // its suffix, overridden by the options "filename", "type", "offset" and
    // "size" when given.
    static NetworkUploadFile fromPath(const QString& path, const QVariantMap& options);

    // The content type sent for a file name's suffix, letter case ignored.
    static QString contentTypeFor(const QString& fileName);

    static bool holds(const QVariant& value);
};

Q_DECLARE_METATYPE(NetworkUploadFile)

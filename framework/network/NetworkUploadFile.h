#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// A form value that names a local file to send as a multipart file part.
// NetworkRequest.filePart() makes one, and so does a text value beginning
// with the request's uploadPrefix when the caller has set one; with the
// default, empty prefix a text value (a password beginning with "@", say) is
// never taken for a file.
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

    // The file part for a form value after its upload prefix: a path used as
    // written, then options separated by ";": "type=", "filename=",
    // "offset=" and "size=" (a number that does not read gives 0). A later
    // option overrides an earlier one; other pieces are skipped.
    static NetworkUploadFile fromPathWithOptions(const QString& text);

    // The content type sent for a file name's suffix, letter case ignored.
    static QString contentTypeFor(const QString& fileName);

    static bool holds(const QVariant& value);
};

Q_DECLARE_METATYPE(NetworkUploadFile)

#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

class NetworkFormData;

// Turns a form (key to value) into a request body: URL-encoded text, or a
// multipart/form-data body when the form holds file parts (values made by
// NetworkRequest.filePart). Keys are taken in ascending order.
class NetworkFormEncoder
{
public:
    // key=value pairs joined by "&", every key and value percent-encoded
    // except the unreserved characters, so "+", "%", "&", "=" and blanks
    // reach the server as they were.
    static QByteArray urlEncoded(const QVariantMap& form);

    static bool hasFileParts(const QVariantMap& form);

    // The form with every value whose text begins with prefix turned into the
    // file part it names (NetworkUploadFile::fromPathWithOptions of the text
    // after the prefix). An empty prefix marks no value.
    static QVariantMap withPrefixedFileParts(const QVariantMap& form, const QString& prefix);

    // 27 hyphens and 32 random hexadecimal digits, absent from the form's
    // texts (names, values, file names and types). File contents are not
    // scanned: 128 random bits do not turn up in them by chance.
    static QByteArray boundaryFor(const QVariantMap& form);

    // Fills body with the text parts, then the file parts, then the closing
    // line. Returns the path of a file part that cannot be opened or locked,
    // empty on success.
    static QString writeMultipart(const QVariantMap& form, const QByteArray& boundary, NetworkFormData& body);

    // A part name or file name inside a quoted header parameter: quotation
    // marks and line breaks percent-encoded, as browsers do.
    static QByteArray quotedParameter(const QString& text);
};

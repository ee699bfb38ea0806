/*
 * Encodes a form either as URL-encoded text or as multipart parts appended to a NetworkFormData.
 * For multipart, file values are marked first, then boundaryFor() draws a boundary, and
 * writeMultipart() must be given that same boundary and form.
 */
#include "NetworkFormEncoder.h"

#include "NetworkFormData.h"
#include "NetworkUploadFile.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// Keeps a value on one header line: a raw line break would end the header and start another.
// "a\r\nb" becomes "a%0D%0Ab".
QByteArray headerValue(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\r', "%0D").replace('\n', "%0A");
    return bytes;
}

// Looks at names, text values, file names and content types; one hit makes boundaryFor() draw
// again, since a boundary inside a part would split it.
bool textPartsHold(const QVariantMap& form, const QByteArray& boundary)
{
    for (auto it = form.cbegin(); it != form.cend(); ++it) {
        if (it.key().toUtf8().contains(boundary))
            return true;
        if (NetworkUploadFile::holds(it.value())) {
            const auto file = it.value().value<NetworkUploadFile>();
            if (file.fileName.toUtf8().contains(boundary) || file.contentType.toUtf8().contains(boundary))
                return true;
        } else if (it.value().toString().toUtf8().contains(boundary)) {
            return true;
        }
    }
    return false;
}

} // namespace

QByteArray NetworkFormEncoder::urlEncoded(const QVariantMap& form)
{
    QByteArray text;
    for (auto it = form.cbegin(); it != form.cend(); ++it) {
        if (!text.isEmpty())
            text += '&';
        // The form {"a b": "1+1", "c": ""} gives "a%20b=1%2B1&c=".
        text += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
    }
    return text;
}

bool NetworkFormEncoder::hasFileParts(const QVariantMap& form)
{
    for (const QVariant& value : form) {
        if (NetworkUploadFile::holds(value))
            return true;
    }
    return false;
}

QVariantMap NetworkFormEncoder::withPrefixedFileParts(const QVariantMap& form, const QString& prefix)
{
    if (prefix.isEmpty())
        return form;
    QVariantMap marked = form;
    for (auto it = marked.begin(); it != marked.end(); ++it) {
        if (NetworkUploadFile::holds(it.value()))
            continue;
        const QString text = it.value().toString();
        // With prefix "@", the text "@/tmp/a.txt" becomes a file part made from "/tmp/a.txt". Only
        // the copy changes; the caller's form stays as it was.
        if (text.startsWith(prefix))
            it.value() = QVariant::fromValue(NetworkUploadFile::fromPathWithOptions(text.mid(prefix.size())));
    }
    return marked;
}

QByteArray NetworkFormEncoder::boundaryFor(const QVariantMap& form)
{
    QByteArray boundary;
    do {
        // Four 32-bit words are 16 bytes, or 32 hex digits; with the hyphens that makes 59
        // characters, within the 70 that multipart allows.
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        boundary = QByteArray(27, '-') + QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
    } while (textPartsHold(form, boundary));
    return boundary;
}

QByteArray NetworkFormEncoder::quotedParameter(const QString& text)
{
    QByteArray bytes = headerValue(text);
    bytes.replace('"', "%22");
    return bytes;
}

QString NetworkFormEncoder::writeMultipart(const QVariantMap& form, const QByteArray& boundary, NetworkFormData& body)
{
    // Two hyphens more than the boundary named in the header. Each part ends with a line break, so
    // the next delimiter starts a line of its own.
    const QByteArray delimiter = "--" + boundary + kCrLf;

    for (auto it = form.cbegin(); it != form.cend(); ++it) {
        if (NetworkUploadFile::holds(it.value()))
            continue;
        body.appendData(delimiter + "Content-Disposition: form-data; name=\"" + quotedParameter(it.key()) + '"' + kCrLf
            + kCrLf + it.value().toString().toUtf8() + kCrLf);
    }

    for (auto it = form.cbegin(); it != form.cend(); ++it) {
        if (!NetworkUploadFile::holds(it.value()))
            continue;
        const auto file = it.value().value<NetworkUploadFile>();
        body.appendData(delimiter + "Content-Disposition: form-data; name=\"" + quotedParameter(it.key())
            + "\"; filename=\"" + quotedParameter(file.fileName) + '"' + kCrLf
            + "Content-Type: " + headerValue(file.contentType) + kCrLf + kCrLf);
        // Opens and locks the file without reading it; its bytes are read when the body is sent.
        // On failure body keeps the parts appended so far and lacks the closing line.
        if (!body.appendPath(file.path, file.offset, file.size))
            return file.path;
        body.appendData(kCrLf);
    }

    body.appendData("--" + boundary + "--" + kCrLf);
    return QString();
}

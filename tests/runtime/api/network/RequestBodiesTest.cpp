/*
 * Checks the bytes that form_url_encoded and multipart_body produce for a request, against
 * literals written out in full. A Connect_message carries the file's names, bytes, type and extra
 * fields, while the boundary is passed beside it, so a fixed BND makes the whole body predictable.
 * No server or shared state is involved, so the tests can run in any order.
 */
#include "network/Connect_message.h"
#include "network/request_bodies.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace RequestBodiesTest {

TEST(RequestBodies, EncodeEveryReservedByteOfAForm)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("username"), QStringLiteral("ann"));
    // The value holds the form's own separators: + becomes %2B, & becomes %26, = becomes %3D, and
    // a space becomes %20 rather than +.
    form.addQueryItem(QStringLiteral("password"), QStringLiteral("a+b c&d=e"));
    form.addQueryItem(QStringLiteral("na me"), QStringLiteral("é~._-"));
    form.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
    EXPECT_EQ(form_url_encoded(form), QByteArray("username=ann&password=a%2Bb%20c%26d%3De&na%20me=%C3%A9~._-&f=json"));

    // Items read from a URL's query keep what their text meant.
    const QUrlQuery from_url(QUrl(QStringLiteral("https://h/x?token=a%2Bb&q=1%3D1")));
    // The query still holds %2B when it is read; encoding that text as it stands would give %252B.
    EXPECT_EQ(form_url_encoded(from_url), QByteArray("token=a%2Bb&q=1%3D1"));
    EXPECT_TRUE(form_url_encoded(QUrlQuery()).isEmpty());
}

TEST(RequestBodies, WriteTheMultipartBodyByteForByte)
{
    EXPECT_EQ(
        multipart_boundary(QStringLiteral("1767225600123")), QByteArray("---------------------------1767225600123"));

    Connect_message message;
    message.file_field_name = QStringLiteral("file");
    message.file_name = QStringLiteral("survey_1");
    // The length is explicit because the constructor would otherwise stop at the zero byte and
    // keep only AB.
    message.body = QByteArray("AB\0C", 4);
    message.form_fields.insert(QStringLiteral("partNum"), 1);
    message.form_fields.insert(QStringLiteral("itemName"), QStringLiteral("survey.zip"));
    const QByteArray boundary("BND");
    // The file part comes first, then f=json, which the message never set, then the fields by
    // name: itemName precedes partNum although it was inserted later. The closing boundary has no
    // line break after it.
    const QByteArray expected = QByteArray("--BND\r\n"
                                           "Content-Disposition: form-data; name=\"file\"; filename=\"survey_1\"\r\n"
                                           "Content-Type: application/octet-stream\r\n"
                                           "\r\n")
        + QByteArray("AB\0C", 4)
        + QByteArray("\r\n"
                     "--BND\r\n"
                     "Content-Disposition: form-data; name=\"f\"\r\n"
                     "\r\n"
                     "json\r\n"
                     "--BND\r\n"
                     "Content-Disposition: form-data; name=\"itemName\"\r\n"
                     "\r\n"
                     "survey.zip\r\n"
                     "--BND\r\n"
                     "Content-Disposition: form-data; name=\"partNum\"\r\n"
                     "\r\n"
                     "1\r\n"
                     "--BND--");
    EXPECT_EQ(multipart_body(message, boundary), expected);

    message.content_type = QStringLiteral("application/zip");
    EXPECT_TRUE(multipart_body(message, boundary).contains("\r\nContent-Type: application/zip\r\n\r\n"));
}

TEST(RequestBodies, KeepNamesInsideTheirQuotes)
{
    Connect_message message;
    message.file_field_name = QStringLiteral("file\"; name=\"x");
    message.file_name = QStringLiteral("a\r\nContent-Type: text/html\r\n\r\n<b>.zip");
    message.content_type = QStringLiteral("application/zip\r\nX-Injected: 1");
    message.form_fields.insert(QStringLiteral("k\"\n"), QStringLiteral("v"));
    const QByteArray body = multipart_body(message, QByteArray("BND"));
    // A raw quote would end the name early and a raw line break would end the header, so both are
    // percent-encoded.
    EXPECT_TRUE(
        body.contains("name=\"file%22; name=%22x\"; filename=\"a%0D%0AContent-Type: text/html%0D%0A%0D%0A<b>.zip\""));
    EXPECT_TRUE(body.contains("Content-Type: application/zip%0D%0AX-Injected: 1\r\n"));
    EXPECT_TRUE(body.contains("name=\"k%22%0A\"\r\n"));
    // Every header line is one of the body's own.
    const QList<QByteArray> lines = body.split('\n');
    // An encoded line break does not split here, so injected text could start a line only if a raw
    // one got through.
    for (const QByteArray& line : lines)
        EXPECT_FALSE(line.startsWith("X-Injected") || line.startsWith("Content-Type: text/html")) << line.constData();
}

} // namespace RequestBodiesTest

/*
 * Checks the values that carry requests, tile requests, error codes and upload answers by building
 * them and reading their fields back. The message tests settle what the constructors fill in and
 * when an upload is read into memory. The registration test looks the types up by name in Qt's
 * meta type system, and the last test feeds answer texts to the parser. None of this needs an
 * event loop.
 */
#include "network/Connect_message.h"
#include "network/Error_code_event.h"
#include "network/Tile_request_message.h"
#include "network/Upload_response.h"
#include "network/UserCredentials.h"
#include "network/network_meta_types.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QMetaType>
#include <QTemporaryDir>

using namespace VexaRuntimeQt;

namespace NetworkMessagesTest {

// A message made without arguments and one made with a body differ in more than the body: method
// is 1 in the first and 0 in the second, while status 0 and rest_request true hold for both.
TEST(ConnectMessage, DefaultsToARestGet)
{
    const Connect_message message;
    EXPECT_EQ(message.status, 0);
    EXPECT_EQ(message.method, 1);
    EXPECT_EQ(message.upload_phase, 0);
    EXPECT_EQ(message.tag, 0);
    EXPECT_EQ(message.requester_id, -1);
    EXPECT_TRUE(message.url.isEmpty());
    EXPECT_EQ(message.credentials, nullptr);
    EXPECT_EQ(message.upload_device, nullptr);
    EXPECT_TRUE(message.body.isEmpty());
    EXPECT_FALSE(message.multipart);
    EXPECT_TRUE(message.rest_request);
    EXPECT_TRUE(message.form_fields.isEmpty());

    UserCredentials credentials;
    const Connect_message request(7, QUrl(QStringLiteral("https://h/a?f=json")), &credentials, 0, QByteArray("a=1"),
        QStringLiteral("text/plain"));
    EXPECT_EQ(request.requester_id, 7);
    EXPECT_EQ(request.method, 0);
    EXPECT_EQ(request.credentials, &credentials);
    EXPECT_EQ(request.body, QByteArray("a=1"));
    EXPECT_EQ(request.content_type, QStringLiteral("text/plain"));
    EXPECT_EQ(request.status, 0);
    EXPECT_TRUE(request.rest_request);
    EXPECT_TRUE(request.response.isEmpty());
}

TEST(ConnectMessage, ReadsAnUploadWholeUnlessItGoesInParts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("survey.zip"));
    // The bytes differ within each run of 256, so a read from a wrong offset shows: byte 0 is 0,
    // while byte 1000 is 7000 mod 256 = 88.
    QByteArray content(300000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    {
        // The inner block ends the writer's life, which flushes and closes the file before the
        // message below reads it.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // The file is handed over closed, so the constructor has to open it, read all 300000 bytes and
    // close it again.
    QFile file(path);
    const Connect_message whole(
        0, QUrl(QStringLiteral("https://h/upload")), nullptr, &file, QStringLiteral("file"), QString(), false);
    EXPECT_EQ(whole.method, 0);
    EXPECT_EQ(whole.file_name, QStringLiteral("survey.zip"));
    EXPECT_EQ(whole.file_field_name, QStringLiteral("file"));
    EXPECT_EQ(whole.body, content);
    EXPECT_FALSE(file.isOpen());

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An open device standing at byte 1000 must still give the whole content, not the last 299000
    // bytes.
    file.seek(1000);
    const Connect_message again(0, QUrl(), nullptr, &file, QStringLiteral("file"), QString(), false);
    EXPECT_EQ(again.body, content);

    // With the last argument true the body stays empty, though the file name is still taken from
    // the path.
    const Connect_message parts(
        0, QUrl(QStringLiteral("https://h/upload")), nullptr, &file, QStringLiteral("file"), QString(), true);
    EXPECT_TRUE(parts.body.isEmpty());
    EXPECT_TRUE(parts.multipart);
    EXPECT_EQ(parts.file_name, QStringLiteral("survey.zip"));

    QBuffer buffer;
    buffer.setData("abc");
    const Connect_message memory(0, QUrl(), nullptr, &buffer, QStringLiteral("file"), QString(), false);
    EXPECT_EQ(memory.body, QByteArray("abc"));
    EXPECT_TRUE(memory.file_name.isEmpty());
}

TEST(TileRequestMessage, DefaultsAndCopies)
{
    Tile_request_message request;
    EXPECT_EQ(request.state, 0);
    EXPECT_EQ(request.requester_id, -1);
    EXPECT_EQ(request.level, -1);
    EXPECT_EQ(request.row, -1);
    EXPECT_EQ(request.column, -1);
    EXPECT_EQ(request.credentials, nullptr);
    EXPECT_TRUE(request.extent.isEmpty());
    EXPECT_FALSE(request.etag_request);

    request.etag = QStringLiteral("\"v1\"");
    request.data = QByteArray("png", 3);
    request.query.insert(QStringLiteral("bbox"), QStringLiteral("1,2,3,4"));
    request.extent = Envelope(1, 2, 3, 4, SpatialReference(3857));
    // The two extents differ in corners and spatial reference, so a copy that mixed them up would
    // fail below.
    request.second_extent = Envelope(5, 6, 7, 8, SpatialReference(4326));
    const Tile_request_message copy = request;
    EXPECT_EQ(copy.etag, request.etag);
    EXPECT_EQ(copy.data, request.data);
    EXPECT_EQ(copy.query, request.query);
    EXPECT_TRUE(copy.extent.equals(request.extent));
    EXPECT_TRUE(copy.second_extent.equals(request.second_extent));
}

TEST(NetworkMessages, AreKnownByTheirOwnNames)
{
    register_request_message_types();
    // Registering twice must leave the names checked below intact.
    register_request_message_types();
    register_upload_response_type();
    for (const char* name : { "Connect_message", "Tile_request_message", "Upload_response" }) {
        const int id = QMetaType::type(name);
        ASSERT_NE(id, int(QMetaType::UnknownType)) << name;
        // Looking up an alias gives the id of the real type, whose own name would differ, so this
        // proves that the short name is the registered one.
        EXPECT_STREQ(QMetaType::typeName(id), name);
        const QMetaType::TypeFlags flags = QMetaType::typeFlags(id);
        EXPECT_TRUE(flags & QMetaType::NeedsConstruction) << name;
        EXPECT_TRUE(flags & QMetaType::NeedsDestruction) << name;
        EXPECT_TRUE(flags & QMetaType::MovableType) << name;
    }
}

TEST(ErrorCodeEvent, IsTheFirstEventAfterQtsOwn)
{
    const Error_code_event event(4);
    EXPECT_EQ(int(event.type()), 1001);
    EXPECT_EQ(int(event.type()), QEvent::User + 1);
    EXPECT_EQ(event.code(), 4);
}

TEST(UploadResponse, ReadsTheServicesAnswer)
{
    const struct
    {
        const char* json;
        bool success;
        const char* item_id;
        // A date that is present but unusable gives 0, the epoch, and not null: "yesterday" and
        // 1e300 both end there. The number 1700000000123 and the same digits in a string read
        // alike. Null is left for answers without a date.
        qint64 date; // -1: null
        bool committed;
        // One field that was set is enough to be non-empty. A lone "success":true counts, and so
        // does the unusable date, since it became 0 and not null; an item that is not an object
        // adds nothing.
        bool empty;
    } cases[] = {
        { R"({"success":true,"item":{"itemID":"i1","itemName":"a.zip","description":"d","date":1700000000123,"committed":true,"serviceName":"s"}})",
            true, "i1", 1700000000123, true, false },
        { R"({"success":true,"item":{"date":"1700000000123"}})", true, "", 1700000000123, false, false },
        { R"({"success":false,"item":{"date":"yesterday"}})", false, "", 0, false, false },
        { R"({"success":false,"item":{"date":1e300}})", false, "", 0, false, false },
        { R"({"success":false,"item":{"itemID":"i2"}})", false, "i2", -1, false, false },
        { R"({"success":true})", true, "", -1, false, false },
        { R"({"success":false})", false, "", -1, false, true },
        { R"({"success":false,"item":"not an object"})", false, "", -1, false, true },
        { "[1,2]", false, "", -1, false, true },
        { "", false, "", -1, false, true },
    };
    for (const auto& c : cases) {
        const Upload_response response = Upload_response::from_json(QString::fromUtf8(c.json));
        EXPECT_EQ(response.success, c.success) << c.json;
        EXPECT_EQ(response.item_id, QString::fromUtf8(c.item_id)) << c.json;
        EXPECT_EQ(response.date.isNull(), c.date == -1) << c.json;
        if (c.date != -1) {
            EXPECT_EQ(response.date.toMSecsSinceEpoch(), c.date) << c.json;
        }
        EXPECT_EQ(response.committed, c.committed) << c.json;
        EXPECT_EQ(response.is_empty(), c.empty) << c.json;
        // The counters are not part of the answer, so parsing leaves them at 0.
        EXPECT_EQ(response.total_bytes, 0);
        EXPECT_EQ(response.bytes_sent, 0);
    }
    Upload_response committed;
    committed.committed = true;
    EXPECT_FALSE(committed.is_empty());
    Upload_response named;
    named.service_name = QStringLiteral("s");
    EXPECT_FALSE(named.is_empty());
    // Byte counts do not count as content, unlike the two fields above: 5 of 10 bytes sent is
    // still empty.
    Upload_response progress;
    progress.total_bytes = 10;
    progress.bytes_sent = 5;
    EXPECT_TRUE(progress.is_empty());
}

} // namespace NetworkMessagesTest

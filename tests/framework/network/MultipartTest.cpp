/*
 * Checks the multipart/form-data bodies that NetworkRequest builds from text values and file
 * parts, mostly byte for byte against what a local server recorded. A typical test writes files
 * into a temporary folder, sends a form through post(), reads the random boundary from the
 * recorded header with boundaryOf(), and rebuilds the expected body with textPart() and
 * filePart(). Other tests cover files that cannot be opened, upload progress, a body repeated
 * after a redirect, and an abort. Since post() expects a single recorded request, the server's
 * list must be cleared before it is called again.
 */
#include "LocalServerTest.h"
#include "NetworkTestSupport.h"

#include "network/NetworkUploadFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <sys/file.h>

namespace {

class MultipartTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the base's own preparation has to be called
        // by name.
        LocalServerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // The file is flushed and closed by QFile's destructor on return, so the path handed back
    // names a complete file that nobody holds open. An existing file of that name is overwritten.
    QString makeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Sends the form and returns what the server received.
    RecordedRequest post(NetworkRequest& request, const QVariantMap& form)
    {
        // The caller has already called open(). The checks use EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        request.send(form);
        EXPECT_TRUE(waitForDone(request));
        EXPECT_EQ(request.errorCode(), 0) << request.errorText().toStdString();
        const QList<RecordedRequest> sent = server->requests();
        EXPECT_EQ(sent.size(), 1);
        // For an empty list value(0) gives a default record, so a failed send shows up as failed
        // checks in the caller instead of an access out of range.
        return sent.value(0);
    }

    // Takes everything after the prefix as the boundary, so the header must carry it unquoted and
    // with no further parameter behind it.
    static QByteArray boundaryOf(const RecordedRequest& sent)
    {
        const QByteArray type = sent.header("Content-Type");
        const QByteArray prefix = "multipart/form-data; boundary=";
        EXPECT_TRUE(type.startsWith(prefix)) << type.toStdString();
        return type.mid(prefix.size());
    }

    // A text part has no Content-Type line. The blank line ends its headers, and the last line
    // break belongs to the layout, not to the value. The name goes in as given, so callers pass it
    // already escaped.
    static QByteArray textPart(const QByteArray& boundary, const QByteArray& name, const QByteArray& value)
    {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }

    // Like textPart(), with a file name and a type. Neither helper adds the closing "--boundary--"
    // line; tests append it once after the last part.
    static QByteArray filePart(const QByteArray& boundary, const QByteArray& name, const QByteArray& fileName,
        const QByteArray& type, const QByteArray& bytes)
    {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + fileName
            + "\"\r\nContent-Type: " + type + "\r\n\r\n" + bytes + "\r\n";
    }

    // Destroyed with the fixture, after the requests local to the test body, so the files exist
    // for as long as a request may read them.
    QTemporaryDir folder;
};

// Text parts first, then file parts, each in ascending key order, then the
// closing line; the Content-Length is the body's size.
TEST_F(MultipartTest, BodyLayout)
{
    const QByteArray photo = TestHttpServer::patternBytes(0, 70000);
    const QByteArray notes("a,b\r\n1,2\r\n");
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    // QVariantMap sorts by key, whatever the order here: a, anotes, b, zphoto. The expected body
    // puts b before anotes, so text parts really are moved ahead of files.
    const QVariantMap form { { QStringLiteral("zphoto"),
                                 request.filePart(makeFile(QStringLiteral("photo.JPG"), photo)) },
        { QStringLiteral("b"), 2 },
        { QStringLiteral("anotes"), request.filePart(makeFile(QStringLiteral("notes.csv"), notes)) },
        { QStringLiteral("a"), QStringLiteral("x y\r\n\u00e9") } };
    const RecordedRequest sent = post(request, form);

    const QByteArray boundary = boundaryOf(sent);
    // The number 2 goes out as text, the accented letter as its two UTF-8 bytes, and a line break
    // inside a value unchanged. The suffix JPG gives image/jpeg although the file name keeps its
    // upper case.
    const QByteArray expected = textPart(boundary, "a", "x y\r\n\xc3\xa9") + textPart(boundary, "b", "2")
        + filePart(boundary, "anotes", "notes.csv", "text/plain", notes)
        + filePart(boundary, "zphoto", "photo.JPG", "image/jpeg", photo) + "--" + boundary + "--\r\n";
    EXPECT_EQ(sent.method, QStringLiteral("POST"));
    EXPECT_EQ(sent.bodySize, expected.size());
    // Comparing inside EXPECT_TRUE keeps a body of more than 70000 bytes out of the failure
    // message.
    EXPECT_TRUE(sent.body == expected);
    EXPECT_EQ(sent.header("Content-Length"), QByteArray::number(expected.size()));

    // The boundary is random, and the file is released (unlocked) afterwards.
    server->clearRequests();
    // The same form with the same file parts is sent again, so sending must not use a part up.
    const RecordedRequest again = post(request, form);
    EXPECT_NE(boundaryOf(again), boundary);
    QFile file(folder.filePath(QStringLiteral("photo.JPG")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // flock() locks belong to an open file, not to the process, so this separate open competes
    // with the request's own. With LOCK_NB it fails at once, instead of waiting, if the request
    // still holds a lock.
    EXPECT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
}

// A lock held elsewhere makes a send fail, as MultipartFailures shows. Two parts of one request
// naming the same path must not shut each other out that way.
TEST_F(MultipartTest, OneFileInTwoParts)
{
    const QByteArray bytes("same file");
    const QString path = makeFile(QStringLiteral("a.txt"), bytes);
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    const RecordedRequest sent = post(request,
        { { QStringLiteral("one"), request.filePart(path) }, { QStringLiteral("two"), request.filePart(path) } });
    const QByteArray boundary = boundaryOf(sent);
    EXPECT_TRUE(sent.body
        == filePart(boundary, "one", "a.txt", "text/plain", bytes)
            + filePart(boundary, "two", "a.txt", "text/plain", bytes) + "--" + boundary + "--\r\n");
}

// One row holds the options given to filePart() and the part they must produce from a file of 1000
// bytes.
struct RangeCase
{
    const char* name;
    QVariantMap options;
    QByteArray fileName;
    QByteArray type;
    // This and size are arguments for QByteArray::mid(), not copies of the options: a size of -1
    // means up to the end.
    qint64 offset;
    qint64 size;
};

class MultipartRanges : public MultipartTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(MultipartRanges, OptionsOverrideTheDefaults)
{
    const RangeCase& c = GetParam();
    const QByteArray bytes = TestHttpServer::patternBytes(0, 1000);
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    const RecordedRequest sent = post(
        request, { { QStringLiteral("f"), request.filePart(makeFile(QStringLiteral("data.bin"), bytes), c.options) } });

    const QByteArray boundary = boundaryOf(sent);
    // Offset 100 with size 250 selects bytes 100 to 349, offset 990 with -1 the last ten bytes,
    // and offset 1000 with 0 an empty part.
    EXPECT_TRUE(sent.body
        == filePart(boundary, "f", c.fileName, c.type, bytes.mid(int(c.offset), int(c.size))) + "--" + boundary
            + "--\r\n");
}

// Options may be numbers or text, as the offset "990" shows. A size past the end is cut: from
// offset 900, 5000 leaves 100 bytes. An offset past the end gives an empty part, not a failure,
// since post() expects error code 0. The names become part of the test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, MultipartRanges,
    ::testing::Values(RangeCase { "Defaults", {}, "data.bin", "application/octet-stream", 0, -1 },
        RangeCase { "NameAndType",
            { { QStringLiteral("filename"), QStringLiteral("x.png") },
                { QStringLiteral("type"), QStringLiteral("a/b") } },
            "x.png", "a/b", 0, -1 },
        RangeCase { "Range", { { QStringLiteral("offset"), 100 }, { QStringLiteral("size"), 250 } }, "data.bin",
            "application/octet-stream", 100, 250 },
        RangeCase { "OffsetToTheEnd", { { QStringLiteral("offset"), QStringLiteral("990") } }, "data.bin",
            "application/octet-stream", 990, -1 },
        RangeCase { "SizePastTheEnd", { { QStringLiteral("offset"), 900 }, { QStringLiteral("size"), 5000 } },
            "data.bin", "application/octet-stream", 900, -1 },
        RangeCase { "OffsetPastTheEnd", { { QStringLiteral("offset"), 5000 } }, "data.bin", "application/octet-stream",
            1000, 0 }),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

struct PrefixedCase
{
    const char* name;
    // Appended to the path as it stands, so it brings its own leading ";".
    const char* options;
    QByteArray fileName;
    QByteArray type;
    qint64 offset;
    qint64 size;
};

class MultipartPrefixedValues : public MultipartTest, public ::testing::WithParamInterface<PrefixedCase>
{
};

// With uploadPrefix set, a text value beginning with it names a file, with
// its options after ";"; it goes out beside a part made by filePart().
TEST_P(MultipartPrefixedValues, PrefixedTextNamesAFile)
{
    const PrefixedCase& c = GetParam();
    const QByteArray bytes = TestHttpServer::patternBytes(0, 1000);
    const QString path = makeFile(QStringLiteral("data.bin"), bytes);
    const QString other = makeFile(QStringLiteral("b.txt"), "other");
    NetworkRequest request;
    request.setUploadPrefix(QStringLiteral("@"));
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    // The value "a@b" contains the prefix but does not begin with it, so it stays text and, as the
    // only text part, comes first in the body.
    const RecordedRequest sent = post(request,
        { { QStringLiteral("f"), QString(QLatin1Char('@') + path + QString::fromUtf8(c.options)) },
            { QStringLiteral("g"), request.filePart(other) }, { QStringLiteral("t"), QStringLiteral("a@b") } });

    const QByteArray boundary = boundaryOf(sent);
    EXPECT_TRUE(sent.body
        == textPart(boundary, "t", "a@b")
            + filePart(boundary, "f", c.fileName, c.type, bytes.mid(int(c.offset), int(c.size)))
            + filePart(boundary, "g", "b.txt", "text/plain", "other") + "--" + boundary + "--\r\n")
        << sent.body.left(400).toStdString();
}

// With size given twice, 5 and then 20, the part has 20 bytes. An offset of "ten" reads as 0 and
// leaves the whole file; the unknown option and the empty one after the last ";" are passed over.
INSTANTIATE_TEST_SUITE_P(Cases, MultipartPrefixedValues,
    ::testing::Values(PrefixedCase { "PathOnly", "", "data.bin", "application/octet-stream", 0, -1 },
        PrefixedCase { "NameAndType", ";filename=x.png;type=a/b", "x.png", "a/b", 0, -1 },
        PrefixedCase { "Range", ";offset=100;size=250", "data.bin", "application/octet-stream", 100, 250 },
        PrefixedCase { "LaterOptionWins", ";size=5;type=a/b;size=20", "data.bin", "a/b", 0, 20 },
        PrefixedCase {
            "NotANumberReadsAsZero", ";offset=ten;unknown=1;", "data.bin", "application/octet-stream", 0, -1 }),
    [](const ::testing::TestParamInfo<PrefixedCase>& info) { return std::string(info.param.name); });

// A missing file named by a prefixed value fails the send like filePart().
TEST_F(MultipartTest, PrefixedMissingFileSendsNothing)
{
    NetworkRequest request;
    request.setUploadPrefix(QStringLiteral("#"));
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    const QString path = folder.filePath(QStringLiteral("missing.jpg"));
    request.send(QVariantMap { { QStringLiteral("f"), QString(QLatin1Char('#') + path + QStringLiteral(";type=x")) } });
    // Checked without waiting: the failure is complete when send() returns.
    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateComplete);
    EXPECT_EQ(request.errorCode(), -1);
    // The message names the bare path, without the prefix and the options.
    EXPECT_EQ(request.errorText(), QStringLiteral("Cannot open %1").arg(path));
    // Lets the event loop run, so that a request started late would still reach the server and be
    // noticed.
    spinEventLoop(200);
    EXPECT_TRUE(server->requests().isEmpty());
}

// Needs neither a server nor files, as the type is derived from the name alone. Upper and lower
// case are treated alike, and a suffix without an entry, or no suffix, gives
// application/octet-stream.
TEST(MultipartContentTypes, TableBySuffix)
{
    const QList<QPair<const char*, const char*>> table = { { "a.png", "image/png" }, { "a.JPG", "image/jpeg" },
        { "a.jpeg", "image/jpeg" }, { "a.jfif", "image/jpeg" }, { "a.gif", "image/gif" }, { "a.tif", "image/tiff" },
        { "a.TIFF", "image/tiff" }, { "a.txt", "text/plain" }, { "a.csv", "text/plain" },
        { "a.zip", "application/zip" }, { "a.mp3", "audio/basic" }, { "a.mpeg", "audio/basic" },
        { "a.xml", "text/xml" }, { "a.pdf", "application/octet-stream" }, { "noSuffix", "application/octet-stream" },
        { "a.tar.gz", "application/octet-stream" } };
    for (const auto& row : table)
        EXPECT_EQ(NetworkUploadFile::contentTypeFor(QString::fromLatin1(row.first)), QString::fromLatin1(row.second))
            << row.first;
}

// Names and file names cannot break out of their quoted parameter, and the
// boundary is absent from the text parts.
TEST_F(MultipartTest, NamesAreEscaped)
{
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    const QString path = makeFile(QStringLiteral("a.txt"), "x");
    const RecordedRequest sent = post(request,
        { { QStringLiteral("n\"a\r\nme"), QStringLiteral("v") },
            { QStringLiteral("f"),
                request.filePart(path,
                    { { QStringLiteral("filename"), QStringLiteral("e\"vil\r\n.txt") },
                        { QStringLiteral("type"), QStringLiteral("text/plain\r\nX: 1") } }) } });
    const QByteArray boundary = boundaryOf(sent);
    // A quote becomes %22, a carriage return %0D and a line feed %0A; the rest stays as it is.
    // Unescaped, the quote would end the parameter, and the line break in the type would make "X:
    // 1" a header of its own.
    EXPECT_TRUE(sent.body
        == textPart(boundary, "n%22a%0D%0Ame", "v")
            + filePart(boundary, "f", "e%22vil%0D%0A.txt", "text/plain%0D%0AX: 1", "x") + "--" + boundary + "--\r\n");
    // Two part openings plus the closing line, which begins with the same bytes. A fourth hit
    // would mean that the content contains the boundary.
    EXPECT_EQ(sent.body.count("--" + boundary), 3);
}

// The method given to open() and the one the server must see; the two differ in the GET row.
struct MethodCase
{
    const char* method;
    const char* sent;
};

class MultipartMethods : public MultipartTest, public ::testing::WithParamInterface<MethodCase>
{
};

TEST_P(MultipartMethods, MethodsThatCarryABodyKeepIt)
{
    NetworkRequest request;
    request.open(QString::fromLatin1(GetParam().method), server->httpUrl(QStringLiteral("/echo")));
    const RecordedRequest sent
        = post(request, { { QStringLiteral("f"), request.filePart(makeFile(QStringLiteral("a.txt"), "abc")) } });
    EXPECT_EQ(sent.method, QString::fromLatin1(GetParam().sent));
    // The target stays bare, so the form went into the body and not into a query string.
    EXPECT_EQ(sent.target, QStringLiteral("/echo"));
    EXPECT_TRUE(sent.body.contains("abc"));
}

// GET is sent as POST, since a form with a file needs a body; the other methods go out unchanged.
INSTANTIATE_TEST_SUITE_P(Methods, MultipartMethods,
    ::testing::Values(MethodCase { "POST", "POST" }, MethodCase { "PUT", "PUT" }, MethodCase { "PATCH", "PATCH" },
        MethodCase { "GET", "POST" }),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.method); });

class MultipartFailures : public MultipartTest, public ::testing::WithParamInterface<bool>
{
};

// A missing or locked file ends the request before anything is sent.
TEST_P(MultipartFailures, FileThatCannotBeOpenedSendsNothing)
{
    const bool locked = GetParam();
    QString path = folder.filePath(QStringLiteral("missing.jpg"));
    // Declared outside the block so that the lock lasts to the end of the test; closing the file
    // would release it.
    QFile holder;
    if (locked) {
        path = makeFile(QStringLiteral("locked.jpg"), "data");
        holder.setFileName(path);
        // Read access is enough, because flock() grants an exclusive lock regardless of the open
        // mode.
        ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
        ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    }

    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/echo")));
    // Attached after open(), so the log holds what send() causes: state 2, then 4, with no 3
    // between them.
    SignalLog log(&request);
    request.send(QVariantMap { { QStringLiteral("a"), 1 }, { QStringLiteral("f"), request.filePart(path) } });

    EXPECT_EQ(request.readyState(), NetworkRequest::ReadyStateComplete);
    EXPECT_EQ(request.errorCode(), -1);
    EXPECT_EQ(request.errorText(), QStringLiteral("Cannot open %1").arg(path));
    EXPECT_EQ(log.names().filter(QStringLiteral("readyState")),
        (QStringList { "readyStateChanged:2", "readyStateChanged:4" }));
    // Compares entire names, so entries that merely contain "error" are not counted.
    EXPECT_EQ(log.names().count(QStringLiteral("error")), 1);
    spinEventLoop(200);
    EXPECT_TRUE(server->requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, MultipartFailures, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Locked" : "Missing"); });

TEST_F(MultipartTest, UploadFillsTheFirstHalfOfTheProgress)
{
    // A body of 8 MiB cannot leave in one piece, which gives the progress signal several steps to
    // report.
    const qint64 size = 8 * 1024 * 1024;
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/sink")));
    QList<double> seen;
    QObject::connect(&request, &NetworkRequest::progressChanged, [&] { seen << request.progress(); });
    const RecordedRequest sent = post(request,
        { { QStringLiteral("f"), request.filePart(makeFile(QStringLiteral("big.bin"), QByteArray(int(size), 'x'))) } });

    // Larger than the file, because the boundary lines and part headers count as well.
    EXPECT_GT(sent.bodySize, size);
    // At least three values strictly between 0 and 0.5 must be seen while the body goes out.
    EXPECT_GT(std::count_if(seen.cbegin(), seen.cend(), [](double v) { return v > 0 && v < 0.5; }), 2);
    for (int i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.last(), 1.0);
    // Exactly 0.5 marks the point where the upload is done and the response's half begins. The
    // value is exact in binary, so it can be looked up directly.
    EXPECT_TRUE(seen.contains(0.5));
}

// The body goes out again when the server redirects with 307 (and after an
// authentication challenge): the device rewinds.
TEST_F(MultipartTest, BodyIsSentAgainAfterA307)
{
    const QByteArray bytes = TestHttpServer::patternBytes(0, 50000);
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/redirect/307?to=/sink")));
    // Sent directly instead of through post(), which expects one recorded request; a redirect
    // leaves two.
    request.send(QVariantMap { { QStringLiteral("f"), request.filePart(makeFile(QStringLiteral("a.bin"), bytes)) },
        { QStringLiteral("t"), QStringLiteral("text") } });
    ASSERT_TRUE(waitForDone(request));
    EXPECT_EQ(request.status(), 200);
    const QList<RecordedRequest> sent = server->requests();
    ASSERT_EQ(sent.size(), 2);
    // A 307 keeps the method and the body, unlike a 303, after which a client goes on with GET.
    EXPECT_EQ(sent[1].method, QStringLiteral("POST"));
    EXPECT_EQ(sent[1].bodySize, sent[0].bodySize);
    // Equal hashes mean equal bytes, the boundary included: the second body is a repeat from the
    // first byte, not a newly built one.
    EXPECT_EQ(sent[1].bodySha256, sent[0].bodySha256);
}

TEST_F(MultipartTest, AbortDuringUploadCancels)
{
    NetworkRequest request;
    request.open(QStringLiteral("POST"), server->httpUrl(QStringLiteral("/sink")));
    // abort() is called from inside the progress signal, so the request must cope with being ended
    // while it is emitting. The upload fills the first half of the progress, so 0.1 is passed
    // after about a fifth of the body, some 13 of 64 MiB.
    QObject::connect(&request, &NetworkRequest::progressChanged, [&] {
        if (request.progress() > 0.1)
            request.abort();
    });
    request.send(QVariantMap { { QStringLiteral("f"),
        request.filePart(makeFile(QStringLiteral("big.bin"), QByteArray(64 * 1024 * 1024, 'x'))) } });
    ASSERT_TRUE(waitForDone(request));
    EXPECT_EQ(request.errorCode(), 5); // QNetworkReply::OperationCanceledError
    // Admits 1.0 itself with a margin for rounding, so it sets an upper limit and does not fix
    // where progress stands after an abort.
    EXPECT_LT(request.progress(), 1.0 + 1e-9);
}

} // namespace

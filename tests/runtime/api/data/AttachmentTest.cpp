// Attachments read from devices and from the engine's attachment rows, and
// saved into folders: names from a service or a file never leave the
// folder, and a failed save leaves the file that was there.

#include "Table_fixture.h"

#include "data/GeodatabaseAttachment.h"
#include "data/Geodatabase_attachment_impl.h"

#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/tables/Table.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>

namespace attachment_test {

using namespace VexaRuntimeQt;
using namespace data_test;

// Hands back the whole content of a file, or the marker "<missing>" when it cannot be opened. An
// absent file therefore never compares equal to an empty one, and a failed comparison shows which
// of the two was found.
QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(GeodatabaseAttachment, reads_a_device_whole)
{
    // The explicit length keeps the leading zero byte: two escaped bytes plus the five letters of
    // "photo" make 7. Without it the constructor would stop at the first zero and hold nothing.
    QByteArray bytes("\x00\x01photo", 7);
    // The buffer is handed over unopened, so the constructor has to open it itself before it can
    // read, and the next check asks that it is closed again.
    QBuffer buffer(&bytes);
    GeodatabaseAttachment attachment(&buffer, QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"));
    EXPECT_FALSE(buffer.isOpen()) << "closed after reading";
    EXPECT_EQ(attachment.data(), bytes);
    EXPECT_EQ(attachment.size(), 7);
    EXPECT_EQ(attachment.name(), QStringLiteral("a.jpg"));
    EXPECT_EQ(attachment.contentType(), QStringLiteral("image/jpeg"));
    EXPECT_TRUE(attachment.isDataLocal());

    // The implementation's view shares the held bytes.
    const QByteArray view = attachment.get_impl()->data();
    EXPECT_EQ(view, bytes);
    // Both sides are const char pointers, so this compares addresses, not text: equal addresses
    // mean that neither call copied the bytes. constData() is needed because the non-const data()
    // may detach a shared array and so change its address.
    EXPECT_EQ(view.constData(), attachment.get_impl()->data().constData());
    EXPECT_NE(attachment.data().constData(), view.constData()) << "the public data is a copy";

    // The setters change only the local values of the attachment; the device it was read from is
    // not involved any more.
    attachment.setName(QStringLiteral("b.png"));
    attachment.setContentType(QStringLiteral("image/png"));
    EXPECT_EQ(attachment.name(), QStringLiteral("b.png"));
    EXPECT_EQ(attachment.contentType(), QStringLiteral("image/png"));
}

// A device whose read fails part way: as one that cannot be opened, the
// attachment keeps nothing of it.
struct Failing_device : QIODevice
{
    // Gives at most 10 bytes a call until 100 have been handed out, then reports an error. With
    // requests of 10 bytes or more, ten calls succeed and the eleventh returns -1, so a reader
    // that took the error for the end of the data would keep 100 bytes of 'x'.
    qint64 readData(char* data, qint64 size) override
    {
        if (handed >= 100)
            return -1;
        const qint64 count = std::min<qint64>(size, 10);
        std::fill(data, data + count, 'x');
        handed += count;
        return count;
    }
    // QIODevice declares this pure virtual, so it must be defined for the class to be usable; no
    // write is expected.
    qint64 writeData(const char*, qint64) override { return -1; }
    // A sequential device has no fixed size or position to ask for, so its reader has to go on
    // until the data ends or a read fails, which is how it reaches the error.
    bool isSequential() const override { return true; }
    qint64 handed = 0;
};

TEST(GeodatabaseAttachment, unreadable_devices_give_nothing)
{
    // Four ways to be unreadable: a file that cannot be opened, a device that fails after some
    // good data, a buffer already open for writing only, and no device at all.
    QFile missing(QStringLiteral("/nonexistent/file"));
    Failing_device failing;
    failing.open(QIODevice::ReadOnly);
    QBuffer write_only;
    write_only.open(QIODevice::WriteOnly);
    // The list type is spelled out because the elements are of different pointer types, from which
    // a plain braced list could not deduce one.
    for (QIODevice* device : std::initializer_list<QIODevice*> { &missing, &failing, &write_only, nullptr }) {
        GeodatabaseAttachment attachment(device, QStringLiteral("a"), QStringLiteral("t"));
        // The name "a" and type "t" passed in are dropped as well, so a failed read leaves no
        // attachment that has a name but no content.
        EXPECT_TRUE(attachment.name().isEmpty());
        EXPECT_TRUE(attachment.contentType().isEmpty());
        EXPECT_EQ(attachment.size(), 0);
        EXPECT_TRUE(attachment.data().isEmpty());
    }
    GeodatabaseAttachment empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_FALSE(empty.isDataLocal());
}

// Makes an attachment that outlives the buffer and byte array it is read from. This works only
// because the constructor reads the device whole before it returns. The parent deletes the result;
// the copy exists because QBuffer needs a non-const array.
GeodatabaseAttachment* attachment_named(const QString& name, const QByteArray& bytes, QObject* parent)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    return new GeodatabaseAttachment(&buffer, name, QStringLiteral("text/plain"), parent);
}

TEST(GeodatabaseAttachment, saves_into_the_folder_and_replaces_only_when_asked)
{
    QTemporaryDir folder;
    QObject owner;
    GeodatabaseAttachment* attachment = attachment_named(QStringLiteral("note.txt"), "new text", &owner);
    const QString target = QDir(folder.path()).filePath(QStringLiteral("note.txt"));
    const QString saved = attachment->saveToFile(folder.path(), false);
    // A successful save answers with the absolute path of the file, and a refused or failed one
    // with an empty string; the tests below tell the two apart by that alone.
    EXPECT_EQ(saved, QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(file_bytes(target), QByteArray("new text"));

    {
        // The inner block closes the file, and so flushes "old" to disk, before the next save
        // looks at it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_TRUE(attachment->saveToFile(folder.path(), false).isEmpty());
    EXPECT_EQ(file_bytes(target), QByteArray("old")) << "untouched without overwrite";
    EXPECT_EQ(attachment->saveToFile(folder.path(), true), saved);
    EXPECT_EQ(file_bytes(target), QByteArray("new text"));

    // An empty attachment writes an empty file; no folder, nothing.
    GeodatabaseAttachment* zero = attachment_named(QStringLiteral("zero"), QByteArray(), &owner);
    // Zero bytes of content are no failure: the path still comes back, and only an empty path
    // would mean that nothing was saved.
    EXPECT_FALSE(zero->saveToFile(folder.path(), false).isEmpty());
    EXPECT_TRUE(attachment->saveToFile(QString(), true).isEmpty());
    EXPECT_TRUE(attachment->saveToFile(QDir(folder.path()).filePath("missing"), true).isEmpty());
    EXPECT_TRUE(attachment->saveToFile(target, true).isEmpty()) << "a file is no folder";
}

TEST(GeodatabaseAttachment, names_that_are_paths_stay_inside_the_folder)
{
    QTemporaryDir outer;
    const QString folder = QDir(outer.path()).filePath(QStringLiteral("inside"));
    // Creates "inside" and its subfolder "a" in one call. The subfolder has to exist so that "a/b"
    // could really be written there if the name were followed as a path.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a")));
    QObject owner;
    struct Case
    {
        QString name;
        QString written; // empty: refused
    };
    const QString long_name(4096, QLatin1Char('n'));
    // Only the last path component counts: "../../x" and "/etc/x" both become "x", and "a/.."
    // becomes "..", which is refused. The name of 4096 characters is longer than common file
    // systems accept. A quote and a line feed are legal in a Unix file name and stay as they are.
    for (const Case& c : { Case { "../../x", "x" }, Case { "/etc/x", "x" }, Case { "a/b", "b" }, Case { "..", "" },
             Case { ".", "" }, Case { "", "" }, Case { "a/..", "" }, Case { long_name, "" },
             Case { "quote\"d\nline", "quote\"d\nline" } }) {
        GeodatabaseAttachment* attachment = attachment_named(c.name, "bytes", &owner);
        const QString saved = attachment->saveToFile(folder, true);
        if (c.written.isEmpty()) {
            // Forty characters are enough to recognise the case; the long name would otherwise
            // fill the log.
            EXPECT_TRUE(saved.isEmpty()) << c.name.left(40).toStdString();
        } else {
            EXPECT_EQ(saved, QDir(folder).filePath(c.written)) << c.name.toStdString();
            EXPECT_EQ(file_bytes(saved), QByteArray("bytes"));
        }
    }
    EXPECT_FALSE(QFile::exists(QDir(outer.path()).filePath(QStringLiteral("x"))));
    // Lists the whole outer folder, so a stray file of any name would show. It must run before
    // outside.txt is created below.
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList { "inside" });

    // A link at the target that points out of the folder is not followed.
    const QString outside = QDir(outer.path()).filePath(QStringLiteral("outside.txt"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    // The attachment's name is a plain one here, so looking at the name alone would not stop the
    // save; what already stands at the target has to be looked at too, even with overwriting
    // allowed.
    ASSERT_TRUE(QFile::link(outside, QDir(folder).filePath(QStringLiteral("link.txt"))));
    GeodatabaseAttachment* linked = attachment_named(QStringLiteral("link.txt"), "bytes", &owner);
    EXPECT_TRUE(linked->saveToFile(folder, true).isEmpty());
    EXPECT_EQ(file_bytes(outside), QByteArray("keep"));
}

// A save that cannot complete (here a file-size limit, as a full disk
// would) leaves the good file whole and no temporary file beside it.
TEST(GeodatabaseAttachment, a_failed_save_keeps_the_old_file)
{
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(QStringLiteral("keep.txt"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("good content");
    }
    QObject owner;
    // 1 << 20 is 1048576 bytes, far above the limit of 4096 set below, so the write is sure to
    // stop part way.
    GeodatabaseAttachment* attachment = attachment_named(QStringLiteral("keep.txt"), QByteArray(1 << 20, 'r'), &owner);
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the save can report, so this has to come before the limit is
    // lowered.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString saved = attachment->saveToFile(folder.path(), true);
    // The limit holds for the whole process, test output included, so it is put back before any
    // expectation can write a message.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(file_bytes(target), QByteArray("good content"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "keep.txt" }) << "no temporary file left";
}

TEST(GeodatabaseAttachment, reads_the_engine_attachment_rows)
{
    Point_cache fixture(1, ",\"hasAttachments\":true");
    {
        Gdb::Query_filter filter;
        filter.set_where_clause("OBJECTID = 1");
        // This cursor lives in its own block and is gone before the second search, so the
        // attachments listed below come from a fresh cursor.
        Gdb::Row_cursor cursor = fixture.points->table()->search(filter);
        ASSERT_TRUE(cursor->next_row());
        Gdb::Attachment added("photo.jpg", "image/jpeg", { 1, 2, 3, 4 });
        cursor.add_attachment(added);
    }
    Gdb::Query_filter filter;
    filter.set_where_clause("OBJECTID = 1");
    Gdb::Row_cursor cursor = fixture.points->table()->search(filter);
    ASSERT_TRUE(cursor->next_row());
    const std::vector<Gdb::Attachment> listed = cursor.query_attachments();
    // Stops the test unless there is exactly one entry, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(listed.size(), 1u);
    GeodatabaseAttachment attachment(new Geodatabase_attachment_impl(listed.front(), nullptr), nullptr);
    EXPECT_EQ(attachment.attachmentId(), listed.front().id);
    EXPECT_EQ(attachment.name(), QStringLiteral("photo.jpg"));
    EXPECT_EQ(attachment.contentType(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(attachment.size(), 4);
    EXPECT_EQ(attachment.data(), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_TRUE(attachment.isDataLocal());
    // Reads the stored column directly, past the engine and the attachment classes: the bytes 1,
    // 2, 3, 4 print in hex as 01020304.
    EXPECT_EQ(sqlite(fixture.path, QStringLiteral("select hex(DATA) from Points__ATTACH;")).trimmed(),
        QStringLiteral("01020304"));
}

} // namespace attachment_test

// The record of how far a sync job got: its file after each step, what it
// makes of files cut short, edited or no JSON, and which recorded client
// delta it accepts.

#include "data/Sync_recovery_record.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sync_recovery_record_test {

using namespace VexaRuntimeQt;

// A missing or unreadable file, or text that is no JSON object, gives an empty object. Its values
// then read as 0 through toInt, so the checks for 1 below fail rather than pass by accident.
QJsonObject file_object(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Opening with WriteOnly truncates, so nothing of an earlier case's bytes survives. The
// ASSERT_TRUE returns from this helper only: the calling test records the failure but runs on. The
// file is flushed and closed when it leaves scope, before the caller reads the path again.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SyncRecoveryRecordTest, EachStepRewritesTheFile)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SyncProcessRecoveryInfo"));
    Sync_recovery_record record(path);
    // Making a record for a path without a file writes nothing; the first setter creates the file.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(record.created_client_delta());

    EXPECT_TRUE(record.set_client_delta(QStringLiteral("/data/client_delta_1.geodatabase")));
    // The whole text can be compared because QJsonObject keeps its keys sorted. Flags are stored
    // as the numbers 0 and 1, and texts not set yet as empty strings, so every key is there from
    // the first write.
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(file_object(path)).toJson(QJsonDocument::Compact)),
        QStringLiteral("{\"acknowledgedUpload\":0,\"clientDeltaPath\":\"/data/client_delta_1.geodatabase\","
                       "\"createdClientDelta\":1,\"syncComplete\":0,\"syncStatusUrl\":\"\",\"uploadId\":\"\","
                       "\"uploadedClientDelta\":0}"));
    // The mask keeps only the group and other bits, so the owner's own permissions do not matter
    // here.
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());

    // One call stores the value and raises its flag: the upload id sets uploadedClientDelta, and
    // the status URL below sets syncComplete.
    EXPECT_TRUE(record.set_upload_id(QStringLiteral("u1")));
    EXPECT_EQ(file_object(path).value("uploadedClientDelta").toInt(), 1);
    EXPECT_TRUE(record.set_sync_status_url(QStringLiteral("http://h/jobs/abc")));
    EXPECT_EQ(file_object(path).value("syncComplete").toInt(), 1);
    EXPECT_TRUE(record.set_acknowledged());
    EXPECT_EQ(file_object(path).value("acknowledgedUpload").toInt(), 1);
    // Written beside and renamed, flushed or not: nothing else is left.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "SyncProcessRecoveryInfo" });

    // A second record on the same path knows only what the disk holds, so equal JSON shows that
    // each setter's value was written and is read back.
    const Sync_recovery_record back(path);
    EXPECT_EQ(back.to_json(), record.to_json());
    EXPECT_EQ(back.upload_id(), QStringLiteral("u1"));
    EXPECT_EQ(back.sync_status_url(), QStringLiteral("http://h/jobs/abc"));
    EXPECT_TRUE(back.created_client_delta() && back.uploaded_client_delta() && back.sync_complete()
        && back.acknowledged_upload());
}

TEST(SyncRecoveryRecordTest, SpoiltFilesReadAsNothingDone)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SyncProcessRecoveryInfo"));
    // The cut text does hold uploadedClientDelta 1 before the break, yet nothing of it counts. The
    // text "true" does count as a raised flag, while an uploadId without its flag does not count
    // as an upload.
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool uploaded;
    } cases[] = {
        { "cut short", "{\"uploadId\":\"u1\",\"uploadedClientDelta\":1,\"syncCom", false },
        { "no JSON", "\x01\x02 binary", false },
        { "an array", "[1,2,3]", false },
        { "flags as texts", "{\"uploadedClientDelta\":\"true\",\"uploadId\":\"u2\"}", true },
        { "missing keys", "{\"uploadId\":\"u3\"}", false },
    };
    for (const auto& item : cases) {
        write_file(path, item.bytes);
        const Sync_recovery_record record(path);
        EXPECT_EQ(record.uploaded_client_delta(), item.uploaded) << item.name;
        EXPECT_FALSE(record.sync_complete()) << item.name;
        EXPECT_FALSE(record.acknowledged_upload()) << item.name;
    }
    // Blanks may lead a JSON text, so this one is valid and its flag is 1. It still reads as not
    // complete: over 2 MiB, the file is not taken in.
    write_file(path, QByteArray(2 * 1024 * 1024, ' ') + "{\"syncComplete\":1}");
    EXPECT_FALSE(Sync_recovery_record(path).sync_complete());
}

TEST(SyncRecoveryRecordTest, OnlyItsOwnClientDeltaIsAccepted)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    // The temporary folder's path may itself run through a link. The cases are built on the
    // resolved path, while the record is asked with the plain one.
    const QString canonical = QFileInfo(folder.path()).canonicalFilePath();
    const QString own = QDir(canonical).filePath(QStringLiteral("client_delta_1700000000000.geodatabase"));
    // The link's own name fits the accepted pattern, so only its being a link can get it turned
    // down.
    QFile::link(
        QStringLiteral("/etc/hostname"), QDir(canonical).filePath(QStringLiteral("client_delta_2.geodatabase")));
    // Accepted are absolute paths that resolve to the folder itself, with digits alone between
    // "client_delta_" and ".geodatabase". "sub/../client_delta_5.geodatabase" resolves there and
    // passes; "sub/client_delta_5.geodatabase" stays one level down and fails. Neither accepted
    // file is ever created, so acceptance does not depend on the file existing.
    const struct
    {
        QString recorded;
        bool accepted;
    } cases[] = {
        { own, true },
        { QDir(canonical).filePath(QStringLiteral("sub/../client_delta_5.geodatabase")), true },
        { QDir(canonical).filePath(QStringLiteral("sub/client_delta_5.geodatabase")), false },
        { QDir(canonical).filePath(QStringLiteral("../client_delta_5.geodatabase")), false },
        { QDir(canonical).filePath(QStringLiteral("client_delta_.geodatabase")), false },
        { QDir(canonical).filePath(QStringLiteral("client_delta_12a.geodatabase")), false },
        { QDir(canonical).filePath(QStringLiteral("client_delta_12.geodatabase.part")), false },
        { QDir(canonical).filePath(QStringLiteral("server_delta_12.geodatabase")), false },
        { QDir(canonical).filePath(QStringLiteral("client_delta_2.geodatabase")), false }, // a link
        { QStringLiteral("client_delta_3.geodatabase"), false },
        { QStringLiteral("/etc/passwd"), false },
        { QString(), false },
    };
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SyncProcessRecoveryInfo"));
    for (const auto& item : cases) {
        // All cases share one file: each set_client_delta replaces the path recorded before it,
        // and a fresh record then reads it from disk.
        Sync_recovery_record record(path);
        EXPECT_TRUE(record.set_client_delta(item.recorded));
        const QString accepted = Sync_recovery_record(path).accepted_client_delta(folder.path());
        EXPECT_EQ(!accepted.isEmpty(), item.accepted) << item.recorded.toStdString();
        if (item.accepted) {
            EXPECT_EQ(QFileInfo(accepted).absolutePath(), canonical);
        }
    }
}

// A record that cannot be written says so and why, and the file keeps what
// it held: a job must not go on past a step the disk does not know of.
TEST(SyncRecoveryRecordTest, AWriteThatFailsIsToldAndLeavesTheOldRecord)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SyncProcessRecoveryInfo"));
    Sync_recovery_record record(path);
    // No file yet counts as not readable, the same answer as for the spoilt files at the end.
    EXPECT_FALSE(record.readable());
    ASSERT_TRUE(record.set_upload_id(QStringLiteral("u1")));
    EXPECT_TRUE(Sync_recovery_record(path).readable());
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The record's folder is gone: the file written beside it cannot be made.
    const QString gone = QDir(folder.path()).filePath(QStringLiteral("gone/SyncProcessRecoveryInfo"));
    Sync_recovery_record lost(gone);
    EXPECT_FALSE(lost.set_sync_status_url(QStringLiteral("http://h/jobs/abc")));
    // Only the start is compared, up to the record's full path and the colon; the reason after it
    // may differ between systems.
    EXPECT_TRUE(lost.write_error().startsWith(QStringLiteral("Unable to write the sync job's record ") + gone + ": "))
        << lost.write_error().toStdString();
    EXPECT_FALSE(QFileInfo::exists(gone));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    // Empty, cut short or no JSON object: read as no record at all.
    for (const QByteArray& spoilt : { QByteArray(), QByteArray("{\"uploadId\": \"u"), QByteArray("[1]") }) {
        write_file(path, spoilt);
        EXPECT_FALSE(Sync_recovery_record(path).readable()) << spoilt.toStdString();
    }
}

} // namespace sync_recovery_record_test

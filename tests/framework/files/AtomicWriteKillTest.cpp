// Files written by the framework survive a kill at any moment: each check
// finds either the content of one complete write, never an empty or cut file.

#include "KillLoop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

constexpr int kKills = 50;
// The size is part of the check: a payload with any other number of characters is reported, which
// is how a cut file is found.
constexpr int kPayloadSize = 256 * 1024;

// Returns an empty string when all is well, otherwise a description of the problem. A complete
// payload is one letter repeated, so a second letter means that two writes ended up in one file.
// The size is compared first, which also keeps at(0) from being called on empty text.
QString checkPayload(const QString& text, const QString& what)
{
    if (text.size() != kPayloadSize)
        return QStringLiteral("%1 holds %2 characters").arg(what).arg(text.size());
    if (text.count(text.at(0)) != text.size())
        return what + QStringLiteral(" mixes two writes");
    return QString();
}

QString checkText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(" is missing");
    return checkPayload(QString::fromUtf8(file.readAll()), path);
}

// Without withPayload any JSON object will do, for files that carry no test payload.
QString checkJson(const QString& path, bool withPayload)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(" is missing");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return path + QStringLiteral(" is not a JSON object: ") + error.errorString();
    if (!withPayload)
        return QString();
    const QJsonObject object = document.object();
    const QString payload = object.value(QStringLiteral("payload")).toString();
    const int n = object.value(QStringLiteral("n")).toInt();
    // The letter follows from the number stored beside it: n = 27 gives 27 % 26 = 1 and so 'b'.
    // Another letter means that number and payload come from different writes. An empty payload
    // skips this step and is reported by its size below.
    if (!payload.isEmpty() && payload.at(0) != QLatin1Char(char('a' + n % 26)))
        return path + QStringLiteral(" pairs the payload with another write");
    return checkPayload(payload, path);
}

class AtomicWriteKill : public ::testing::Test
{
protected:
    QString child() const { return QStringLiteral(TALLYFORM_KILL_CHILD); }
    QTemporaryDir m_dir;
};

TEST_F(AtomicWriteKill, FileFolderWriteTextFile)
{
    const QString path = m_dir.filePath(QStringLiteral("notes.txt"));
    KillLoop loop(child(), { QStringLiteral("text"), path });
    // An empty result means that no check found a problem; otherwise the test prints the
    // description.
    EXPECT_EQ(loop.run(kKills, [&] { return checkText(path); }), QString());
}

TEST_F(AtomicWriteKill, FileFolderWriteJsonFile)
{
    const QString path = m_dir.filePath(QStringLiteral("survey.json"));
    KillLoop loop(child(), { QStringLiteral("json"), path });
    EXPECT_EQ(loop.run(kKills, [&] { return checkJson(path, true); }), QString());
}

TEST_F(AtomicWriteKill, AppInfoFiles)
{
    const QString folder = m_dir.filePath(QStringLiteral("app"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile appInfo(folder + QStringLiteral("/appinfo.json"));
    ASSERT_TRUE(appInfo.open(QIODevice::WriteOnly));
    appInfo.write(R"({"title": "kill test"})");
    // Closing flushes the text to the file before the child is started on the folder.
    appInfo.close();

    KillLoop loop(child(), { QStringLiteral("appinfo"), folder });
    EXPECT_EQ(loop.run(kKills,
                  [&] {
                      QString problem = checkJson(folder + QStringLiteral("/iteminfo.json"), true);
                      // The second file is looked at only when the first is fine, so the first
                      // problem is the one reported.
                      if (problem.isEmpty())
                          problem = checkJson(folder + QStringLiteral("/appinfo.json"), false);
                      return problem;
                  }),
        QString());
}

} // namespace

/*
 * Pins down how FileUtility expands path variables, maps between paths and URLs, and reads and
 * writes whole files. A variable is looked up in an application property, then in the settings,
 * then in the environment; tests that define one record its name in the fixture so that TearDown
 * can clear it. The parameterised cases send leading references such as "$DATA/x" through
 * resolvedPath and compare both the result and the warnings gathered by a LogCapture. The file
 * tests each work in a QTemporaryDir of their own, but the read limit is process-wide, so its test
 * has to reset it before it ends.
 */
#include "files/FileUtility.h"

#include "ImageResources.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A settings key is this group, a slash and the variable name; the application property has a dot
// where the key has the slash.
const QString kGroup = QStringLiteral("Terrix/Runtime/pathVariables");

// Path variables are process-wide; every test leaves them as it found them.
class PathVariables : public ::testing::Test
{
protected:
    // An empty value undefines the property, the settings group goes as a whole, and environment
    // variables are unset rather than put back. A test that changes a variable the process already
    // had must save and restore it itself.
    void TearDown() override
    {
        for (const QString& name : qAsConst(m_names))
            FileUtility::setPathVariable(name, QString());
        QSettings settings;
        settings.remove(kGroup);
        for (const QByteArray& name : qAsConst(m_environment))
            qunsetenv(name.constData());
    }

    void defineVariable(const QString& name, const QString& value)
    {
        m_names << name;
        FileUtility::setPathVariable(name, value);
    }

    // Writes the key with QSettings directly, bypassing setPathVariable, so a lookup has to find
    // the value through the settings fallback.
    void defineSetting(const QString& name, const QString& value)
    {
        m_names << name;
        QSettings settings;
        settings.setValue(kGroup + QLatin1Char('/') + name, value);
    }

    // The name goes into both lists: m_names clears a property of that name, m_environment drives
    // qunsetenv. Use a name the process does not already have, because an earlier value is not
    // kept.
    void defineEnvironment(const QString& name, const QString& value)
    {
        m_names << name;
        m_environment << name.toUtf8();
        qputenv(name.toUtf8().constData(), value.toUtf8());
    }

    QStringList m_names;
    QList<QByteArray> m_environment;
};

struct ResolutionCase
{
    const char* input;
    const char* expected; // "<home>" stands for the home folder
    const char* warning; // empty: nothing may be logged at warning level
};

// Joins the fixture's clean-up to a parameter, so the variables are defined and cleared again
// around each row.
class PathResolution : public PathVariables, public ::testing::WithParamInterface<ResolutionCase>
{
};

TEST_P(PathResolution, ExpandsTheLeadingReference)
{
    defineVariable(QStringLiteral("DATA"), QStringLiteral("/data/root"));
    // This name contains a backslash. In "$A\b/c" the name runs up to the slash and gives "/ab/c",
    // while "$DATA\x" has no slash, so there the name ends at the backslash and the rest is kept
    // as "\x".
    defineVariable(QStringLiteral("A\\b"), QStringLiteral("/ab"));
    const ResolutionCase& c = GetParam();

    // Capturing starts after the variables are defined, so only messages from resolvedPath can be
    // counted.
    LogCapture log;
    const QString result = FileUtility::resolvedPath(QString::fromUtf8(c.input), true);
    QString expected = QString::fromUtf8(c.expected);
    // The home folder differs between machines, so the rows carry a placeholder that is filled in
    // at run time: "<home>/x" becomes the home path followed by "/x".
    expected.replace(QStringLiteral("<home>"), QDir::homePath());
    EXPECT_EQ(result, expected);

    QStringList warnings;
    // Only warnings are judged; a debug message, such as the one for a built-in default, does not
    // fail a row.
    for (const LogCapture::Entry& entry : log.entries()) {
        if (entry.type == QtWarningMsg) {
            warnings << entry.text;
            EXPECT_EQ(entry.category, QStringLiteral("Terrix.Runtime.Utility"));
        }
    }
    if (*c.warning == '\0') {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    } else {
        // An assertion, not an expectation: first() below needs a list that is not empty.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().contains(QString::fromUtf8(c.warning))) << warnings.first().toStdString();
        // The logged text starts with the signature of the reporting function, ahead of the
        // message itself.
        EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("static QString FileUtility::resolvedPath")));
    }
}

// An unresolvable reference gives an empty path: "$UNSET/x" must not become
// "/x", a folder below the file-system root.
INSTANTIATE_TEST_SUITE_P(FileUtility, PathResolution,
    ::testing::Values(ResolutionCase { "~", "<home>", "" }, ResolutionCase { "~/x", "<home>/x", "" },
        ResolutionCase { "~\\x", "<home>\\x", "" }, ResolutionCase { "$DATA/x/y", "/data/root/x/y", "" },
        ResolutionCase { "~DATA/x", "/data/root/x", "" }, ResolutionCase { "$DATA", "/data/root", "" },
        ResolutionCase { "$DATA\\x", "/data/root\\x", "" }, ResolutionCase { "$A\\b/c", "/ab/c", "" },
        ResolutionCase { "$", "", "Path variable name not specified" },
        ResolutionCase { "$/x", "", "Path variable name not specified" },
        ResolutionCase { "$UNSET_TF/x", "", "Nonexistent Path variable \"UNSET_TF\"" },
        ResolutionCase { "$UNSET_TF", "", "Nonexistent Path variable \"UNSET_TF\"" },
        ResolutionCase { "/~/x", "/~/x", "" }, ResolutionCase { "a/$DATA", "a/$DATA", "" },
        ResolutionCase { "", "", "" }));

// Adds the sources from the weakest to the strongest, so each step shows the new one hiding those
// defined before it.
TEST_F(PathVariables, LookUpOrderIsPropertySettingsEnvironment)
{
    const QString name = QStringLiteral("TF_ORDER");
    EXPECT_EQ(FileUtility::pathVariableSource(name, true), FileUtility::SourceUndefined);

    defineEnvironment(name, QStringLiteral("/env"));
    EXPECT_EQ(FileUtility::pathVariable(name, QString(), true), QStringLiteral("/env"));
    EXPECT_EQ(FileUtility::pathVariableSource(name, true), FileUtility::SourceEnvironment);
    // Without fallbacks the environment is not consulted.
    EXPECT_EQ(FileUtility::pathVariable(name, QString(), false), QString());
    // The flag limits the source query in the same way as the lookup, so both agree that the
    // variable is undefined.
    EXPECT_EQ(FileUtility::pathVariableSource(name, false), FileUtility::SourceUndefined);
    EXPECT_EQ(FileUtility::resolvedPath(QStringLiteral("$TF_ORDER/x"), false), QString());

    // The blanks around the value are deliberate: the lookup has to return it trimmed, as
    // "/settings".
    defineSetting(name, QStringLiteral("  /settings  "));
    EXPECT_EQ(FileUtility::pathVariable(name, QString(), true), QStringLiteral("/settings"));
    EXPECT_EQ(FileUtility::pathVariableSource(name, true), FileUtility::SourceSettings);

    defineVariable(name, QStringLiteral("/property"));
    EXPECT_EQ(FileUtility::pathVariable(name, QString(), true), QStringLiteral("/property"));
    // The property is found even with the fallbacks turned off, as it is not one of them.
    EXPECT_EQ(FileUtility::pathVariableSource(name, false), FileUtility::SourceApplicationProperty);
    // Reads the dynamic property by its full name, because other code may depend on where the
    // value is kept.
    EXPECT_EQ(qApp->property("Terrix/Runtime/pathVariables.TF_ORDER").toString(), QStringLiteral("/property"));

    // An empty value makes the property undefined again; the fallbacks return.
    FileUtility::setPathVariable(name, QString());
    EXPECT_FALSE(qApp->property("Terrix/Runtime/pathVariables.TF_ORDER").isValid());
    EXPECT_EQ(FileUtility::pathVariable(name, QString(), true), QStringLiteral("/settings"));
}

TEST_F(PathVariables, BuiltInDefaultIsWrittenBackOnce)
{
    // TEMP may be set on the machine and would hide the built-in default, so it is removed for the
    // test and put back at the end.
    const QByteArray savedTemp = qgetenv("TEMP");
    qunsetenv("TEMP");
    // The lookup below creates the property itself, so the name is recorded by hand for TearDown
    // to clear.
    m_names << QStringLiteral("TEMP");
    FileUtility::setPathVariable(QStringLiteral("TEMP"), QString());
    // A built-in default is not a source of its own: the variable counts as undefined until a
    // lookup has written the default back.
    ASSERT_EQ(FileUtility::pathVariableSource(QStringLiteral("TEMP"), true), FileUtility::SourceUndefined);

    LogCapture log;
    EXPECT_EQ(FileUtility::pathVariable(QStringLiteral("TEMP"), QString(), true), QDir::tempPath());
    // Exactly one entry, at debug level, shows that the default was applied once and without a
    // warning.
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().first().type, QtDebugMsg);
    EXPECT_TRUE(log.contains(QStringLiteral("Setting default \"TEMP\" = \"%1\"").arg(QDir::tempPath())));
    EXPECT_EQ(FileUtility::pathVariableSource(QStringLiteral("TEMP"), true), FileUtility::SourceApplicationProperty);

    // From here the property answers, so a second lookup must neither apply nor log the default
    // again.
    log.clear();
    EXPECT_EQ(FileUtility::resolvedPath(QStringLiteral("$TEMP/x"), true), QDir::tempPath() + QStringLiteral("/x"));
    EXPECT_TRUE(log.entries().isEmpty());

    // A null array means TEMP was not set at all, which differs from set but empty; only a
    // variable that existed is restored.
    if (!savedTemp.isNull())
        qputenv("TEMP", savedTemp);
}

// An empty name is logged in both directions. Reading returns the caller's fallback, and writing
// names the rejected value in the message.
TEST_F(PathVariables, EmptyNamesAreRefused)
{
    LogCapture log;
    EXPECT_EQ(FileUtility::pathVariable(QString(), QStringLiteral("fallback"), true), QStringLiteral("fallback"));
    EXPECT_TRUE(log.contains(QStringLiteral("Empty name")));
    log.clear();
    FileUtility::setPathVariable(QString(), QStringLiteral("v"));
    EXPECT_TRUE(log.contains(QStringLiteral("Empty name, value= \"v\"")));
}

TEST_F(PathVariables, HomePathFollowsTheVariable)
{
    // setHomePath defines HOME as a path variable, and recording it here lets TearDown undo that
    // for later tests.
    m_names << QStringLiteral("HOME");
    QTemporaryDir other;
    EXPECT_TRUE(FileUtility::setHomePath(other.path()));
    EXPECT_EQ(FileUtility::homePathVariable(), other.path());
    EXPECT_EQ(FileUtility::resolvedPath(QStringLiteral("~/a.txt"), true), other.path() + QStringLiteral("/a.txt"));
    // A folder that does not exist is refused with false.
    EXPECT_FALSE(FileUtility::setHomePath(other.path() + QStringLiteral("/missing")));
}

// A resource URL may have one slash or three after "qrc:", and both give the same ":/" path. In
// the other direction the form with three slashes is produced.
TEST(FileUtilityUrls, ResourceAndLocalRules)
{
    initImageResources();
    EXPECT_EQ(FileUtility::resolvedUrlPath(QUrl(QStringLiteral("qrc:/images/a.png")), true),
        QStringLiteral(":/images/a.png"));
    EXPECT_EQ(FileUtility::resolvedUrlPath(QUrl(QStringLiteral("qrc:///images/a.png")), true),
        QStringLiteral(":/images/a.png"));
    EXPECT_EQ(FileUtility::pathUrl(QStringLiteral(":/images/a.png")), QUrl(QStringLiteral("qrc:///images/a.png")));
    // Comparing text instead of QUrl objects pins the exact number of slashes.
    EXPECT_EQ(FileUtility::pathUrl(QStringLiteral(":/images/defaultThumbnail.png")).toString(),
        QStringLiteral("qrc:///images/defaultThumbnail.png"));
    EXPECT_EQ(
        FileUtility::resourceUrl(QStringLiteral(":/x y")).toString(QUrl::FullyDecoded), QStringLiteral("qrc:///x y"));

    EXPECT_EQ(FileUtility::resolvedUrlPath(QUrl::fromLocalFile(QStringLiteral("/tmp/a b")), true),
        QStringLiteral("/tmp/a b"));
    // The escape is decoded and the tilde expanded: "~/a%20b" ends in "/a b" below the home
    // folder.
    EXPECT_EQ(
        FileUtility::resolvedUrlPath(QUrl(QStringLiteral("~/a%20b")), true), QDir::homePath() + QStringLiteral("/a b"));
    EXPECT_EQ(FileUtility::resolvedUrlPath(QUrl(), true), QString());
    EXPECT_EQ(FileUtility::resolvedUrl(QStringLiteral("~/f.txt"), true),
        QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/f.txt")));
    // pathUrl does not make a relative path absolute; it stays relative inside the file URL.
    EXPECT_EQ(
        FileUtility::pathUrl(QStringLiteral("relative.txt")), QUrl::fromLocalFile(QStringLiteral("relative.txt")));
}

TEST(FileUtilityFiles, WholeFilesAndFolders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // A missing file reads as empty, so the result alone cannot tell it from an empty file.
    EXPECT_TRUE(FileUtility::readFile(path).isEmpty());
    EXPECT_TRUE(FileUtility::writeTextFile(path, QStringLiteral("grüße")));
    EXPECT_EQ(FileUtility::readFile(path), QStringLiteral("grüße").toUtf8());
    // Writing no bytes still truncates the file to size 0 and does not delete it.
    EXPECT_TRUE(FileUtility::writeFile(path, QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // writeFile does not create missing parent folders; ensureFolder below does, for both levels
    // of "n1/n2".
    EXPECT_FALSE(FileUtility::writeFile(dir.filePath(QStringLiteral("missing/a.txt")), "x"));

    EXPECT_TRUE(FileUtility::ensureFolder(dir.filePath(QStringLiteral("n1/n2"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("n1/n2"))).isDir());
    EXPECT_TRUE(FileUtility::ensureFolder(QDir(dir.path())));
    // An empty path is nothing, not the working folder.
    LogCapture log;
    EXPECT_FALSE(FileUtility::ensureFolder(QString()));
    EXPECT_TRUE(log.contains(QStringLiteral("No path")));
}

// A file past the read limit is refused with a log line before anything is
// allocated; the limit comes from the default, the setting or the override.
TEST(FileUtilityFiles, RefusesFilesPastTheReadLimit)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.csv"));
    {
        // The enclosing block closes the file before it is read. 1100 * 1024 * 1024 is
        // 1,153,433,600 bytes, which is past the default limit.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: 1.1 GB on paper, nothing on disk.
        ASSERT_TRUE(file.resize(Q_INT64_C(1100) * 1024 * 1024));
    }
    LogCapture log;
    EXPECT_TRUE(FileUtility::readFile(huge).isEmpty());
    EXPECT_TRUE(FileUtility::readTextFile(huge).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("File too large:")));

    const QString small = dir.filePath(QStringLiteral("small.txt"));
    ASSERT_TRUE(FileUtility::writeFile(small, QByteArray(100, 'x')));
    EXPECT_EQ(FileUtility::readFile(small).size(), 100);

    // A limit of 99 refuses the file of 100 bytes. The setting takes effect at once and stops
    // applying once it is removed, so the value is looked up again each time.
    QSettings().setValue(QStringLiteral("Terrix/Runtime/maximumReadSize"), 99);
    EXPECT_EQ(FileUtility::maximumReadSize(), 99);
    EXPECT_TRUE(FileUtility::readFile(small).isEmpty());
    QSettings().remove(QStringLiteral("Terrix/Runtime/maximumReadSize"));
    EXPECT_EQ(FileUtility::maximumReadSize(), FileUtility::defaultMaximumReadSize);

    // The limit is inclusive: 100 bytes pass a limit of 100.
    FileUtility::setMaximumReadSize(100);
    EXPECT_EQ(FileUtility::readFile(small).size(), 100);
    FileUtility::setMaximumReadSize(50);
    EXPECT_TRUE(FileUtility::readTextFile(small).isEmpty());
    // Zero withdraws the override instead of forbidding every read, and it also leaves the
    // process-wide limit clean for later tests.
    FileUtility::setMaximumReadSize(0);
    EXPECT_EQ(FileUtility::readFile(small).size(), 100);
}

// Writes go through a temporary file: a failed write keeps the old content
// and leaves no temporary file behind.
TEST(FileUtilityFiles, WritesReplaceTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    ASSERT_TRUE(FileUtility::writeFile(path, "old"));
    ASSERT_TRUE(FileUtility::writeFile(path, "new content"));
    EXPECT_EQ(FileUtility::readFile(path), QByteArray("new content"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("a.json") });

    // A folder in the way of the target: the write fails, nothing is left.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(FileUtility::writeFile(blocked, "x"));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("a.json") });
}

// A folder that takes no new file still lets an existing file be replaced.
TEST(FileUtilityFiles, WritesInPlaceInAFolderThatTakesNoNewFile)
{
    // Permission bits do not hold back the superuser, so the locked folder would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into every folder";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/a.txt");
    ASSERT_TRUE(FileUtility::writeFile(path, "old"));
    // Without write permission on the folder no temporary file can be created beside the target,
    // yet the existing file itself can still be opened for writing.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_TRUE(FileUtility::writeFile(path, "new"));
    EXPECT_EQ(FileUtility::readFile(path), QByteArray("new"));
    // Write permission has to return, or QTemporaryDir could not delete the file inside.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileUtilityFiles, SetsFileTimes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    ASSERT_TRUE(FileUtility::writeFile(path, "x"));
    // The two times differ in every part, so swapping access and modification would be noticed,
    // and UTC keeps the local time zone out of the comparison.
    const QDateTime access(QDate(2019, 5, 6), QTime(7, 8, 9), Qt::UTC);
    const QDateTime modified(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_TRUE(FileUtility::setDateTime(path, access, modified));
    const QFileInfo info(path);
    EXPECT_EQ(info.lastModified().toUTC(), modified);
    EXPECT_EQ(info.lastRead().toUTC(), access);

    LogCapture log;
    // A failure has to name the error, the file and the times in the log.
    EXPECT_FALSE(FileUtility::setDateTime(dir.filePath(QStringLiteral("none")), access, modified));
    EXPECT_TRUE(log.contains(QStringLiteral("error:")));
    EXPECT_TRUE(log.contains(QStringLiteral("file:")));
    EXPECT_TRUE(log.contains(QStringLiteral("times:")));

    EXPECT_TRUE(FileUtility::setHidden(path, true));
    EXPECT_FALSE(FileUtility::setHidden(dir.filePath(QStringLiteral("none")), true));
}

} // namespace

/*
 * Pins down what Settings stores, removes and announces, and how its JSON format treats files it
 * can or cannot parse. SettingsFile runs the same tests on an INI and a JSON file, so both formats
 * have to behave alike, while JsonSettings writes raw bytes first and then opens them. Several
 * tests close one Settings object before opening another or reading the file, since the data has
 * to be written out by then. An unparsable file is moved to a name ending in ".unreadable" when it
 * is opened, before any new value can replace it.
 */
#include "files/Settings.h"
#include "files/FileUtility.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

// The parameter picks the format: true is JSON, false is INI.
class SettingsFile : public ::testing::TestWithParam<bool>
{
protected:
    bool isJson() const { return GetParam(); }
    QString fileName() const
    {
        return m_dir.filePath(isJson() ? QStringLiteral("app.json") : QStringLiteral("app.ini"));
    }
    // Each call builds a separate object on the same file, so a test can let one go out of scope
    // and check what the next one finds.
    std::unique_ptr<Settings> open() const
    {
        return std::make_unique<Settings>(fileName(), isJson() ? Settings::jsonFormat() : QSettings::IniFormat);
    }

    QTemporaryDir m_dir;
};

// An invalid defaultValue means that the row is written without a default.
struct RemovalCase
{
    const char* name;
    QVariant value;
    QVariant defaultValue;
};

// Values that remove the key instead of being stored, in both formats.
TEST_P(SettingsFile, BlankNullAndDefaultEqualValuesRemoveTheKey)
{
    // Numbers are compared by value across types, so 1 equals 1.0 and 2.0 equals 2, and in both
    // cases the key goes.
    const RemovalCase cases[] = {
        { "blank text", QStringLiteral("   "), QVariant() },
        { "empty text", QStringLiteral(""), QVariant() },
        { "null", QVariant::fromValue(nullptr), QVariant() },
        { "invalid", QVariant(), QVariant() },
        { "equal to the default", 5, 5 },
        { "whole number equal to a real default", 1, 1.0 },
        { "real equal to a whole default", 2.0, 2 },
        { "text equal to the default", QStringLiteral("x"), QStringLiteral("x") },
    };
    auto settings = open();
    QSignalSpy changed(settings.get(), &Settings::valueChanged);
    for (const RemovalCase& c : cases) {
        // Puts the key back before each row; otherwise only the first row would show a removal.
        settings->setValue(QStringLiteral("k"), QStringLiteral("stored"));
        // Drops the signal from the store above, so the count below belongs to the removal, which
        // is silent.
        changed.clear();
        settings->setValue(QStringLiteral("k"), c.value, c.defaultValue);
        EXPECT_FALSE(settings->contains(QStringLiteral("k"))) << c.name;
        EXPECT_EQ(changed.count(), 0) << c.name;
        EXPECT_EQ(settings->value(QStringLiteral("k"), QStringLiteral("dflt")), QStringLiteral("dflt")) << c.name;
    }
}

// Covers the counterpart of the removals: a value that is neither blank nor equal to its default
// is kept, with one signal for each store.
TEST_P(SettingsFile, StoresOtherValuesAndAnnouncesThem)
{
    {
        auto settings = open();
        QSignalSpy changed(settings.get(), &Settings::valueChanged);
        settings->setValue(QStringLiteral("n"), 5);
        // The default is 6, so 5 is stored; with a default of 5 the key would be removed.
        settings->setValue(QStringLiteral("m"), 5, 6);
        // Text that merely starts with blanks is not blank, and it keeps them.
        settings->setValue(QStringLiteral("spaced"), QStringLiteral("  b"));
        settings->setValue(QStringLiteral("Camera/captureResolution"), 2);
        settings->setValue(QStringLiteral("flag"), true);
        ASSERT_EQ(changed.count(), 5);
        EXPECT_EQ(changed.first().first().toString(), QStringLiteral("n"));
        settings->synchronize();
        EXPECT_EQ(settings->status(), QSettings::NoError);
    }
    auto settings = open();
    // The INI format keeps numbers as text, so the typed getters have to convert; the same checks
    // then hold for both formats.
    EXPECT_EQ(settings->numberValue(QStringLiteral("n")), 5.0);
    EXPECT_EQ(settings->value(QStringLiteral("spaced")).toString(), QStringLiteral("  b"));
    EXPECT_EQ(settings->numberValue(QStringLiteral("Camera/captureResolution")), 2.0);
    EXPECT_TRUE(settings->boolValue(QStringLiteral("flag")));
    EXPECT_FALSE(settings->boolValue(QStringLiteral("absent")));
    EXPECT_EQ(settings->numberValue(QStringLiteral("absent"), 7.5), 7.5);

    // Removing a group name takes the keys below it as well.
    settings->remove(QStringLiteral("Camera"));
    EXPECT_FALSE(settings->contains(QStringLiteral("Camera/captureResolution")));
}

// An opaque colour is stored as "#rrggbb", any other with the alpha first: alpha 128 is
// hexadecimal 80, which gives "#80ff0000".
TEST_P(SettingsFile, ColoursAreStoredAsText)
{
    auto settings = open();
    settings->setColorValue(QStringLiteral("opaque"), QColor(255, 0, 0));
    settings->setColorValue(QStringLiteral("half"), QColor(255, 0, 0, 128));
    settings->synchronize();
    EXPECT_EQ(settings->value(QStringLiteral("opaque")).toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(settings->value(QStringLiteral("half")).toString(), QStringLiteral("#80ff0000"));
    EXPECT_EQ(settings->colorValue(QStringLiteral("half")), QColor(255, 0, 0, 128));
    EXPECT_EQ(settings->colorValue(QStringLiteral("absent"), Qt::blue), QColor(Qt::blue));
    // Without a default, an absent key gives an invalid colour rather than black.
    EXPECT_FALSE(settings->colorValue(QStringLiteral("absent")).isValid());
}

// Names the instances Ini and Json, so a failing test shows its format instead of an index.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsFile, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Json" : "Ini"; });

class JsonSettings : public ::testing::Test
{
protected:
    // Replaces app.json in the test's folder with these bytes. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("app.json"));
        EXPECT_TRUE(FileUtility::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir m_dir;
};

// A key with a slash stays one flat member, "Camera/captureResolution", and is not split into
// nested objects. Real lists and maps keep their JSON structure.
TEST_F(JsonSettings, FlatMembersRoundTripInNameOrder)
{
    const QString path = write(R"({"Camera/captureResolution": 2, "list": [1, "a"], "map": {"x": true}})");
    {
        Settings settings(path, Settings::jsonFormat());
        EXPECT_EQ(settings.value(QStringLiteral("Camera/captureResolution")).toInt(), 2);
        EXPECT_EQ(settings.value(QStringLiteral("list")).toList().size(), 2);
        settings.setValue(QStringLiteral("Alpha/b"), QStringLiteral("text"));
        // JSON has no date type, so the date is stored as ISO text.
        settings.setValue(QStringLiteral("when"), QDate(2024, 2, 3));
        settings.synchronize();
    }
    const QByteArray bytes = FileUtility::readFile(path);
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(object.keys(),
        (QStringList { QStringLiteral("Alpha/b"), QStringLiteral("Camera/captureResolution"), QStringLiteral("list"),
            QStringLiteral("map"), QStringLiteral("when") }));
    EXPECT_EQ(object.value(QStringLiteral("Camera/captureResolution")).toDouble(), 2.0);
    EXPECT_TRUE(object.value(QStringLiteral("map")).toObject().value(QStringLiteral("x")).toBool());
    EXPECT_EQ(object.value(QStringLiteral("when")).toString(), QStringLiteral("2024-02-03"));
    // Indented, one member a line, names in ascending order.
    EXPECT_TRUE(bytes.contains("\n    \"Alpha/b\": \"text\",\n"));
    EXPECT_LT(bytes.indexOf("Alpha/b"), bytes.indexOf("Camera/captureResolution"));
}

// Guards against keys being folded to one case, which would merge "Key" and "key". A null member
// gives the caller's default, as if it were not there.
TEST_F(JsonSettings, KeysAreCaseSensitiveAndNullsReadAsAbsent)
{
    const QString path = write(R"({"Key": 1, "key": 2, "gone": null})");
    Settings settings(path, Settings::jsonFormat());
    EXPECT_EQ(settings.value(QStringLiteral("Key")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("key")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("gone"), QStringLiteral("d")), QStringLiteral("d"));
}

// An unreadable file reads as empty settings, but the user's file is kept
// aside, so the next write cannot replace it with nothing.
TEST_F(JsonSettings, UnreadableFileIsKeptAsideNotOverwritten)
{
    // The first entry is broken JSON, the other two have no object at the top, and settings need
    // one. All three are handled as unreadable.
    const QList<QByteArray> contents { "{\"a\": 1,, broken", "[1, 2]", "\"text\"" };
    for (const QByteArray& content : contents) {
        // A new folder for each entry keeps the plain ".unreadable" name free; a second file in
        // the same folder would get a number.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app.json"));
        ASSERT_TRUE(FileUtility::writeFile(path, content));

        LogCapture log;
        {
            Settings settings(path, Settings::jsonFormat());
            EXPECT_TRUE(settings.allKeys().isEmpty()) << content.constData();
            settings.setValue(QStringLiteral("new"), 1);
            settings.synchronize();
            // Moving the file aside counts as recovery, so the status stays free of errors and the
            // new value can be saved.
            EXPECT_EQ(settings.status(), QSettings::NoError);
        }
        EXPECT_TRUE(log.contains(QStringLiteral("Unreadable settings file"))) << content.constData();
        EXPECT_EQ(FileUtility::readFile(path + QStringLiteral(".unreadable")), content);
        EXPECT_EQ(QJsonDocument::fromJson(FileUtility::readFile(path)).object().keys(),
            QStringList { QStringLiteral("new") });
    }
}

TEST_F(JsonSettings, KeptAsideFilesAreNeverReplaced)
{
    const QString path = write("not json one");
    {
        // Opening the file is enough to move it aside; no value is set here.
        Settings settings(path, Settings::jsonFormat());
    }
    write("not json two");
    {
        Settings settings(path, Settings::jsonFormat());
    }
    EXPECT_EQ(FileUtility::readFile(path + QStringLiteral(".unreadable")), QByteArray("not json one"));
    // The plain name is already taken by the first file, so the second gets "-1" added.
    EXPECT_EQ(FileUtility::readFile(path + QStringLiteral(".unreadable-1")), QByteArray("not json two"));
}

TEST_F(JsonSettings, EmptyAndMissingFilesAreEmptySettings)
{
    // Blanks and a line break alone count as empty, not as unreadable, so nothing is moved aside.
    const QString empty = write("  \n");
    LogCapture log;
    Settings settings(empty, Settings::jsonFormat());
    EXPECT_TRUE(settings.allKeys().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral(".unreadable")));

    Settings missing(m_dir.filePath(QStringLiteral("missing.json")), Settings::jsonFormat());
    EXPECT_TRUE(missing.allKeys().isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("Unreadable")));
    EXPECT_EQ(missing.path(), m_dir.filePath(QStringLiteral("missing.json")));
}

// Repeated calls must return the same format, and InvalidFormat is what QSettings returns when a
// registration fails.
TEST(SettingsFormat, JsonFormatIsRegisteredOnce)
{
    EXPECT_EQ(Settings::jsonFormat(), Settings::jsonFormat());
    EXPECT_NE(Settings::jsonFormat(), QSettings::IniFormat);
    EXPECT_NE(Settings::jsonFormat(), QSettings::InvalidFormat);
}

} // namespace

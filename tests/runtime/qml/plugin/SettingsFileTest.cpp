// The user's logging settings file: its runtime entries join the switch's
// rules in one text, so that every entry takes effect and critical messages
// stay on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <memory>

namespace SettingsFileTest {

TEST(RuntimeLoggingSettingsFile, appliesEveryRuntimeEntryAfterTheSwitch)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("QtProject")));
    QFile file(config.path() + QStringLiteral("/QtProject/qtlogging.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[other]\nTerrix.Runtime.Task.debug=true\n"
               "[Rules]\n"
               "; a comment\n"
               "terrix.runtime.map.debug=true\n"
               "Terrix.Runtime.Layer.debug = true\n"
               "Sample.Unrelated.debug=true\n");
    file.close();
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
    QQmlComponent component(engine.get());
    component.setData("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\nQtObject {}", QUrl());
    std::unique_ptr<QObject> object(component.create());
    qputenv("XDG_CONFIG_HOME", previous);
    ASSERT_TRUE(object) << component.errorString().toStdString();

    struct Case
    {
        const char* category;
        bool debug;
        bool critical;
    };
    // Qt matches rules to category names with case, so the lower-case entry
    // reaches the category of that spelling.
    for (const Case& c : { Case { "terrix.runtime.map", true, true }, Case { "Terrix.Runtime.Layer", true, true },
             Case { "Terrix.Runtime.Task", false, true }, Case { "Terrix.Runtime.Feature", false, true },
             Case { "Terrix.Extras.Sample", false, true } }) {
        QLoggingCategory category(c.category);
        EXPECT_EQ(category.isDebugEnabled(), c.debug) << c.category;
        EXPECT_EQ(category.isCriticalEnabled(), c.critical) << c.category;
    }
}

} // namespace SettingsFileTest

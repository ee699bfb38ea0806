// The logging switch and the user's settings file: the exact rule texts,
// the application properties, and every matching file entry in file order
// after the switch's lines.

#include "core/QmlLoggingSwitch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSize>
#include <QTemporaryDir>

namespace LoggingSwitchTest {

// The switch's flags, the application properties and the filter rules all belong to the process
// and outlast a test, so each test starts from both modules switched off.
class SwitchProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Setting an invalid variant removes a dynamic property. One left over from an earlier
        // test would be read back as a flag by the next setLoggingEnabled.
        qApp->setProperty("Terrix.Runtime.loggingEnabled", QVariant());
        qApp->setProperty("Terrix.Extras.loggingEnabled", QVariant());
        QmlLoggingSwitch::setLoggingEnabled(QStringLiteral("Terrix.Runtime"), false);
        QmlLoggingSwitch::setLoggingEnabled(QStringLiteral("Terrix.Extras"), false);
        // Removed once more after the switching, so that a test can tell whether a later call for
        // Terrix.Runtime sets this property.
        qApp->setProperty("Terrix.Extras.loggingEnabled", QVariant());
    }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

TEST_F(SwitchProperties, installsTheSwitchRules)
{
    // In Qt's filter rules a later match wins. With *.critical=true last, critical messages still
    // come through when a module is off, as the checks on the map category show.
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=false\nTerrix.Extras*=false\n*.critical=true"));
    QLoggingCategory map("Terrix.Runtime.Map");
    EXPECT_FALSE(map.isDebugEnabled());
    EXPECT_FALSE(map.isWarningEnabled());
    EXPECT_TRUE(map.isCriticalEnabled());

    QmlLoggingSwitch::setLoggingEnabled(QStringLiteral("Terrix.Runtime"), true);
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=true\nTerrix.Extras*=false\n*.critical=true"));
    EXPECT_EQ(qApp->property("Terrix.Runtime.loggingEnabled"), QVariant(true));
    EXPECT_FALSE(qApp->property("Terrix.Extras.loggingEnabled").isValid());
    // The category object was made before the switch, so this also shows that new rules reach
    // existing categories.
    EXPECT_TRUE(map.isDebugEnabled());
}

TEST_F(SwitchProperties, readsBothPropertiesForAnyModuleName)
{
    qApp->setProperty("Terrix.Extras.loggingEnabled", true);
    // The unknown name changes neither flag and gets no property, but the call still reads both
    // known properties. That is why Terrix.Extras turns on although false is passed.
    QmlLoggingSwitch::setLoggingEnabled(QStringLiteral("Another.Module"), false);
    EXPECT_FALSE(qApp->property("Another.Module.loggingEnabled").isValid());
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=false\nTerrix.Extras*=true\n*.critical=true"));

    // A property that is no boolean leaves its flag as it was.
    qApp->setProperty("Terrix.Extras.loggingEnabled", QVariant::fromValue(QSize(1, 1)));
    // The module name is compared with its case, so the lower-case name does not switch
    // Terrix.Runtime on. Names in the settings file, by contrast, match in any case.
    QmlLoggingSwitch::setLoggingEnabled(QStringLiteral("terrix.runtime"), true);
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=false\nTerrix.Extras*=true\n*.critical=true"));
}

TEST_F(SwitchProperties, addsEveryMatchingSettingsEntryInFileOrder)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("QtProject")));
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // Sends the lookup of QtProject/qtlogging.ini to the temporary directory, so the user's own
    // file plays no part.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    // Without a file nothing changes.
    QmlLoggingSwitch::applyLoggingSettingsFile(QStringLiteral("Terrix.Runtime"));
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=false\nTerrix.Extras*=false\n*.critical=true"));

    QFile file(config.path() + QStringLiteral("/QtProject/qtlogging.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only entries under [rules] count, so Core and Portal drop out. The line starting with a
    // semicolon, the entry of another module and the one with two equals signs are left out too.
    // Three remain.
    file.write("Terrix.Runtime.Core.debug=true\n"
               "[rules]\n"
               "terrix.runtime.map.debug=true\n"
               "  ; Terrix.Runtime.Task.debug=true\n"
               "Sample.debug=true\n"
               "Terrix.Runtime.Layer.warning = false\n"
               "Terrix.Runtime.Bad=one=two\n"
               "TERRIX.RUNTIME.GEOMETRY.debug=true\n"
               "[General]\n"
               "Terrix.Runtime.Portal.debug=true\n");
    file.close();
    QmlLoggingSwitch::applyLoggingSettingsFile(QStringLiteral("Terrix.Runtime"));
    qputenv("XDG_CONFIG_HOME", previous);

    // The accepted entries keep the case they have in the file, while the blanks around the equals
    // sign are gone.
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=false\nTerrix.Extras*=false\n*.critical=true\n"
                       "terrix.runtime.map.debug=true\nTerrix.Runtime.Layer.warning=false\n"
                       "TERRIX.RUNTIME.GEOMETRY.debug=true"));
    EXPECT_TRUE(QLoggingCategory("terrix.runtime.map").isDebugEnabled());
    EXPECT_TRUE(QLoggingCategory("TERRIX.RUNTIME.GEOMETRY").isDebugEnabled());
    // The entry for Layer turns off warnings alone, so the critical rule still holds.
    EXPECT_TRUE(QLoggingCategory("Terrix.Runtime.Layer").isCriticalEnabled());
    EXPECT_FALSE(QLoggingCategory("Terrix.Runtime.Core").isDebugEnabled());
}

} // namespace LoggingSwitchTest

#include "LogCapture.h"
#include "apps/AppView.h"
#include "apps/AppletsPlayer.h"
#include "apps/AppletsPlayerSettings.h"
#include "portal/PortalObject.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class TestPlayer : public AppletsPlayer
{
public:
    explicit TestPlayer(AppletsPlayerSettings* settings)
        : m_settings(settings)
    { }
    AppletsPlayerSettings* settings() const override { return m_settings; }

private:
    AppletsPlayerSettings* m_settings;
};

class PlayerSettingsTest : public ::testing::Test
{
protected:
    QString path() const { return m_temp.filePath(QStringLiteral("player.ini")); }

    QTemporaryDir m_temp;
    AppletsPlayerSettings m_settings { path(), QSettings::IniFormat };
};

TEST_F(PlayerSettingsTest, DefaultsWhenMissing)
{
    EXPECT_EQ(m_settings.home(), QString());
    EXPECT_EQ(m_settings.displayScale(), 0.0);
    EXPECT_EQ(m_settings.portalUrl(), PortalObject::defaultUrl());
    EXPECT_EQ(m_settings.portalUsername(), QString());
}

TEST_F(PlayerSettingsTest, BlankValuesRemoveTheirKeys)
{
    m_settings.setPortalUrl(QStringLiteral("https://portal.example/terrix"));
    EXPECT_EQ(
        m_settings.value(QStringLiteral("portal/url")).toString(), QStringLiteral("https://portal.example/terrix"));
    m_settings.setPortalUrl(QStringLiteral("   "));
    EXPECT_FALSE(m_settings.contains(QStringLiteral("portal/url")));
    EXPECT_EQ(m_settings.portalUrl(), PortalObject::defaultUrl());

    m_settings.setHome(QStringLiteral("home"));
    m_settings.setHome(QString());
    EXPECT_FALSE(m_settings.contains(QStringLiteral("home")));
}

TEST_F(PlayerSettingsTest, TrimmingRules)
{
    m_settings.setValue(QStringLiteral("portal/username"), QStringLiteral("  sam  "));
    m_settings.setValue(QStringLiteral("home"), QStringLiteral("  start  "));
    m_settings.setValue(QStringLiteral("portal/url"), QStringLiteral(" https://p.example "));
    EXPECT_EQ(m_settings.portalUsername(), QStringLiteral("sam"));
    EXPECT_EQ(m_settings.home(), QStringLiteral("  start  "));
    EXPECT_EQ(m_settings.portalUrl(), QStringLiteral("https://p.example"));
    // A stored value of blanks counts as missing.
    m_settings.setValue(QStringLiteral("portal/username"), QStringLiteral("   "));
    EXPECT_EQ(m_settings.portalUsername(), QString());
}

TEST_F(PlayerSettingsTest, ZeroScaleIsStoredAndEveryAssignmentSignals)
{
    QSignalSpy scaleChanged(&m_settings, &AppletsPlayerSettings::displayScaleChanged);
    m_settings.setDisplayScale(1.5);
    EXPECT_EQ(m_settings.displayScale(), 1.5);
    m_settings.setDisplayScale(0);
    EXPECT_TRUE(m_settings.contains(QStringLiteral("displayScale")));
    EXPECT_EQ(m_settings.displayScale(), 0.0);
    m_settings.setDisplayScale(0);
    EXPECT_EQ(scaleChanged.count(), 3);
}

TEST_F(PlayerSettingsTest, SyncSettingsWritesAndAlwaysSignals)
{
    TestPlayer player(&m_settings);
    QSignalSpy changed(&player, &AppletsPlayer::settingsChanged);
    player.syncSettings();
    EXPECT_EQ(changed.count(), 1);

    m_settings.setPortalUsername(QStringLiteral("sam"));
    player.syncSettings();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value(QStringLiteral("portal/username")).toString(),
        QStringLiteral("sam"));
}

// The engine's warnings about an app reach the log through the view.
TEST(AppViewTest, WarningsGoToTheLog)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("app.qml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.9\nItem { width: missingName.width }\n");
    file.close();

    LogCapture log;
    AppView view;
    view.setSource(QUrl::fromLocalFile(path));
    EXPECT_TRUE(log.contains(QStringLiteral("AppView::onWarnings")));
    EXPECT_TRUE(log.contains(QStringLiteral("missingName is not defined")));
}

} // namespace

/*
 * Checks how the window's show mode follows from a command-line option together with the
 * fullScreen setting, and how the settings are read from the nested app info map. The show cases
 * set the field directly, so they do not depend on the reading.
 */
#include "WindowSettings.h"

#include <gtest/gtest.h>

namespace {

using Mode = WindowSettings::ShowMode;

struct ShowCase
{
    const char* option;
    bool fullScreen;
    Mode expected;
};

class WindowSettingsShow : public ::testing::TestWithParam<ShowCase>
{
};

TEST_P(WindowSettingsShow, PicksTheShowMode)
{
    WindowSettings settings;
    settings.fullScreen = GetParam().fullScreen;
    EXPECT_EQ(settings.showMode(QString::fromLatin1(GetParam().option)), GetParam().expected)
        << GetParam().option << " fullScreen=" << GetParam().fullScreen;
}

// Case does not matter ("MAXIMIZED"), and an unknown option counts as the default. The fullScreen
// setting decides only when the option names no mode: "show" with true gives FullScreen, but
// "minimized" with true stays Minimized.
INSTANTIATE_TEST_SUITE_P(Cases, WindowSettingsShow,
    ::testing::Values(ShowCase { "MAXIMIZED", false, Mode::Maximized },
        ShowCase { "minimized", false, Mode::Minimized }, ShowCase { "normal", false, Mode::Normal },
        ShowCase { "fullscreen", false, Mode::FullScreen }, ShowCase { "show", false, Mode::Default },
        ShowCase { "default", false, Mode::Default }, ShowCase { "anything", false, Mode::Default },
        ShowCase { "show", true, Mode::FullScreen }, ShowCase { "default", true, Mode::FullScreen },
        ShowCase { "minimized", true, Mode::Minimized }, ShowCase { "normal", true, Mode::Normal }));

TEST(WindowSettings, ReadsTheDesktopDisplaySettings)
{
    const QVariantMap appInfo { { QStringLiteral("display"),
        QVariantMap { { QStringLiteral("desktop"),
            QVariantMap { { QStringLiteral("minimumWidth"), 500 }, { QStringLiteral("fullScreen"), true } } } } } };
    const WindowSettings settings = WindowSettings::fromAppInfo(appInfo);
    EXPECT_EQ(settings.minimumWidth, 500);
    // The map names no minimumHeight, so a missing key has to leave 0 while its neighbours are
    // still read.
    EXPECT_EQ(settings.minimumHeight, 0);
    EXPECT_TRUE(settings.fullScreen);

    const WindowSettings empty = WindowSettings::fromAppInfo({});
    EXPECT_EQ(empty.minimumWidth, 0);
    EXPECT_FALSE(empty.fullScreen);
}

} // namespace

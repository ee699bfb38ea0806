#include "HostCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(HostCommandLine, AcceptsNoSplashBesideTheOptions)
{
    HostCommandLine commandLine;
    ASSERT_TRUE(commandLine.parse(
        { QStringLiteral("prog"), QStringLiteral("-NoSplash"), QStringLiteral("--show"), QStringLiteral("MAXIMIZED"),
            QStringLiteral("-l"), QStringLiteral("DE"), QStringLiteral("terrix-tallyform://open") }))
        << commandLine.errorText().toStdString();
    EXPECT_EQ(commandLine.showOption(), QStringLiteral("MAXIMIZED"));
    EXPECT_TRUE(commandLine.isLocaleSet());
    EXPECT_EQ(commandLine.locale(), QStringLiteral("DE"));
}

TEST(HostCommandLine, Defaults)
{
    HostCommandLine commandLine;
    ASSERT_TRUE(commandLine.parse({ QStringLiteral("prog") }));
    EXPECT_EQ(commandLine.showOption(), QStringLiteral("show"));
    EXPECT_FALSE(commandLine.isLocaleSet());
    EXPECT_EQ(commandLine.locale(), QStringLiteral("en"));

    HostCommandLine longForm;
    ASSERT_TRUE(longForm.parse({ QStringLiteral("prog"), QStringLiteral("--locale=pt_BR") }));
    EXPECT_EQ(longForm.locale(), QStringLiteral("pt_BR"));
}

TEST(HostCommandLine, ErrorsAndHelp)
{
    HostCommandLine unknown;
    EXPECT_FALSE(unknown.parse({ QStringLiteral("prog"), QStringLiteral("--bogus") }));
    EXPECT_FALSE(unknown.errorText().isEmpty());

    HostCommandLine missingValue;
    EXPECT_FALSE(missingValue.parse({ QStringLiteral("prog"), QStringLiteral("--show") }));

    const QString help = HostCommandLine().helpText().simplified(); // the parser wraps long lines
    EXPECT_TRUE(help.contains(QStringLiteral("Tallyform for Terrix")));
    EXPECT_TRUE(help.contains(QStringLiteral("Show option maximized | minimized | fullscreen | normal | default")));
    EXPECT_TRUE(help.contains(QStringLiteral("Locale option. Overrides the system language.")));
    EXPECT_FALSE(help.contains(QStringLiteral("nosplash"), Qt::CaseInsensitive));
}

} // namespace

/*
 * Runs argument lists through HostCommandLine and checks the values, defaults, errors and help
 * text it reports. Each parse uses its own object, so no result carries over from an earlier one.
 * The first argument is always the program's name, as in a real argument list.
 */
#include "HostCommandLine.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(HostCommandLine, AcceptsNoSplashBesideTheOptions)
{
    HostCommandLine commandLine;
    // The single-dash switch has to pass beside ordinary options and a positional link without
    // being taken for an error.
    ASSERT_TRUE(commandLine.parse(
        { QStringLiteral("prog"), QStringLiteral("-NoSplash"), QStringLiteral("--show"), QStringLiteral("MAXIMIZED"),
            QStringLiteral("-l"), QStringLiteral("DE"), QStringLiteral("terrix-tallyform://open") }))
        << commandLine.errorText().toStdString();
    // The value comes back in the capitals it was given in, so code using it has to allow for
    // letter case.
    EXPECT_EQ(commandLine.showOption(), QStringLiteral("MAXIMIZED"));
    EXPECT_TRUE(commandLine.isLocaleSet());
    EXPECT_EQ(commandLine.locale(), QStringLiteral("DE"));
}

TEST(HostCommandLine, Defaults)
{
    HostCommandLine commandLine;
    ASSERT_TRUE(commandLine.parse({ QStringLiteral("prog") }));
    EXPECT_EQ(commandLine.showOption(), QStringLiteral("show"));
    // isLocaleSet() is what tells the default "en" from an "en" asked for by the user.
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

    // An option that needs a value but ends the list is an error and does not fall back to its
    // default.
    HostCommandLine missingValue;
    EXPECT_FALSE(missingValue.parse({ QStringLiteral("prog"), QStringLiteral("--show") }));

    const QString help = HostCommandLine().helpText().simplified(); // the parser wraps long lines
    EXPECT_TRUE(help.contains(QStringLiteral("Tallyform for Terrix")));
    EXPECT_TRUE(help.contains(QStringLiteral("Show option maximized | minimized | fullscreen | normal | default")));
    EXPECT_TRUE(help.contains(QStringLiteral("Locale option. Overrides the system language.")));
}

// Every option of the README's table is in the help, each by the names the
// table gives it.
TEST(HostCommandLine, HelpListsTheReadmesOptions)
{
    const QString help = HostCommandLine().helpText();
    // The help is searched as it is laid out, without joining its lines, so each entry must stand
    // unbroken on one line with this exact spacing.
    for (const char* names : { "-nosplash", "--show <showOption>", "-l, --locale <localeOption>", "-h, --help",
             "-v, --version", "[url]" })
        EXPECT_TRUE(help.contains(QLatin1String(names))) << names << "\n" << help.toStdString();
}

TEST(HostCommandLine, AnswersHelpAndVersionAlone)
{
    // The ordinary options are here to show that a successful parse alone does not count as a
    // request for an answer.
    const struct {
        const char* argument;
        bool answers;
    } cases[] = { { "--help", true }, { "-h", true }, { "--version", true }, { "-v", true }, { "-nosplash", false },
        { "--show=normal", false } };
    for (const auto& c : cases) {
        HostCommandLine commandLine;
        // Help and version requests parse successfully and return to the caller, which then asks
        // for the answer.
        ASSERT_TRUE(commandLine.parse({ QStringLiteral("prog"), QLatin1String(c.argument) })) << c.argument;
        EXPECT_EQ(commandLine.asksHelpOrVersion(), c.answers) << c.argument;
    }
    HostCommandLine version;
    ASSERT_TRUE(version.parse({ QStringLiteral("prog"), QStringLiteral("--version") }));
    // Name and version are read from the application object, so the expectation holds whatever
    // they are set to.
    EXPECT_EQ(version.answer(), QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n');
}

} // namespace

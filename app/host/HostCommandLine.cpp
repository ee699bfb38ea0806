/*
 * Declares the options once and answers questions about them from the parser's state. The
 * constructor registers the options, parse() fills the parser, and the getters then look their
 * option up there, so parse() has to come first. Bad input is reported through the return value,
 * which leaves the exit code to main().
 */
#include "HostCommandLine.h"

#include "HostArguments.h"

#include <QCoreApplication>

// The last text given to "show" and "locale" is the default that value() returns when the option
// is absent. Without it on the command line, showOption() gives "show", a word
// WindowSettings::showMode() has no case for.
HostCommandLine::HostCommandLine()
    : m_help(QStringList { QStringLiteral("h"), QStringLiteral("help") },
        QStringLiteral("The options, then the program ends."))
    , m_version(QStringList { QStringLiteral("v"), QStringLiteral("version") },
          QStringLiteral("The program's name and version, then the program ends."))
    , m_show(QStringLiteral("show"),
          QStringLiteral("Show option maximized | minimized | fullscreen | normal | default"),
          QStringLiteral("showOption"), QStringLiteral("show"))
    , m_locale(QStringList { QStringLiteral("l"), QStringLiteral("locale") },
          QStringLiteral("Locale option. Overrides the system language."), QStringLiteral("localeOption"),
          QStringLiteral("en"))
{
    // The parser cannot hold a word after a single dash beside its short
    // options, so "-nosplash" is named in the description.
    m_parser.setApplicationDescription(QStringLiteral(
        "Tallyform for Terrix\n\n  -nosplash                    No splash picture at start (any letter case)."));
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
    m_parser.addOption(m_show);
    m_parser.addOption(m_locale);
    m_parser.addPositionalArgument(
        QStringLiteral("url"), QStringLiteral("A link of the program's own scheme."), QStringLiteral("[url]"));
}

bool HostCommandLine::parse(const QStringList& arguments)
{
    // Qt's process() would print and end the program by itself; parse() just records the result.
    return m_parser.parse(HostArguments::withoutNoSplash(arguments));
}

bool HostCommandLine::asksHelpOrVersion() const
{
    return m_parser.isSet(m_help) || m_parser.isSet(m_version);
}

QString HostCommandLine::answer() const
{
    // Help wins when both options are given.
    if (m_parser.isSet(m_help))
        return m_parser.helpText();
    return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
        + QLatin1Char('\n');
}

QString HostCommandLine::showOption() const
{
    return m_parser.value(m_show);
}

// Since locale() gives "en" when the option is absent, this is what tells a user's choice from the
// default; main() keeps the system language when it is false.
bool HostCommandLine::isLocaleSet() const
{
    return m_parser.isSet(m_locale);
}

QString HostCommandLine::locale() const
{
    return m_parser.value(m_locale);
}

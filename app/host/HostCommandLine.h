#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

// The program's command line: "show", "l"/"locale", help and version. The
// "-nosplash" switch is taken out before parsing (see HostArguments), and
// named in the help's description.
class HostCommandLine
{
public:
    HostCommandLine();

    // Parses the arguments; false with errorText() on failure. It needs no
    // application object, so the program parses before it opens a display.
    bool parse(const QStringList& arguments);
    QString errorText() const { return m_parser.errorText(); }

    // Whether the arguments ask only for the help or the version.
    bool asksHelpOrVersion() const;
    // The answer to --help or --version, as printed: the help text, or the
    // application's name and version. Needs an application object.
    QString answer() const;
    QString helpText() const { return m_parser.helpText(); }

    QString showOption() const;
    bool isLocaleSet() const;
    QString locale() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_show;
    QCommandLineOption m_locale;
};

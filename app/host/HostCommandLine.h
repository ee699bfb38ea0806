#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

// The program's command line: "show", "l"/"locale", help and version. The
// "-nosplash" switch is taken out before parsing (see HostArguments).
class HostCommandLine
{
public:
    HostCommandLine();

    // Parses the arguments; help, version and errors end the program as the
    // parser's standard handling does.
    void process(const QStringList& arguments);

    // Parses without ending the program; false with errorText() on failure.
    bool parse(const QStringList& arguments);
    QString errorText() const { return m_parser.errorText(); }
    QString helpText() const { return m_parser.helpText(); }

    QString showOption() const;
    bool isLocaleSet() const;
    QString locale() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_show;
    QCommandLineOption m_locale;
};

#include "HostCommandLine.h"

#include "HostArguments.h"

HostCommandLine::HostCommandLine()
    : m_show(QStringLiteral("show"),
        QStringLiteral("Show option maximized | minimized | fullscreen | normal | default"),
        QStringLiteral("showOption"), QStringLiteral("show"))
    , m_locale(QStringList { QStringLiteral("l"), QStringLiteral("locale") },
          QStringLiteral("Locale option. Overrides the system language."), QStringLiteral("localeOption"),
          QStringLiteral("en"))
{
    m_parser.setApplicationDescription(QStringLiteral("Tallyform for Terrix"));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOption(m_show);
    m_parser.addOption(m_locale);
    m_parser.addPositionalArgument(
        QStringLiteral("url"), QStringLiteral("A link of the program's own scheme."), QStringLiteral("[url]"));
}

void HostCommandLine::process(const QStringList& arguments)
{
    m_parser.process(HostArguments::withoutNoSplash(arguments));
}

bool HostCommandLine::parse(const QStringList& arguments)
{
    return m_parser.parse(HostArguments::withoutNoSplash(arguments));
}

QString HostCommandLine::showOption() const
{
    return m_parser.value(m_show);
}

bool HostCommandLine::isLocaleSet() const
{
    return m_parser.isSet(m_locale);
}

QString HostCommandLine::locale() const
{
    return m_parser.value(m_locale);
}

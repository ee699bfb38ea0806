#include "logging/LogOutputLocation.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

struct LocationCase
{
    const char* tag;
    const char* url;
    LogOutputLocation::Kind kind;
    int version;
    const char* host;
    int port;
    // "~" stands for the home folder.
    const char* path;
};

std::ostream& operator<<(std::ostream& os, const LocationCase& c)
{
    return os << c.tag;
}

using Kind = LogOutputLocation::Kind;

const LocationCase kLocationCases[] = {
    { "empty", "", Kind::File, 1, "", 514, "" },
    { "fileUrl", "file:///var/tmp/app.log", Kind::File, 1, "", 514, "/var/tmp/app.log" },
    { "plainPath", "/var/tmp/b.log", Kind::File, 1, "", 514, "/var/tmp/b.log" },
    { "homePath", "~/logs/a%20b.log", Kind::File, 1, "", 514, "~/logs/a b.log" },
    { "syslog", "syslog://10.0.0.5", Kind::Syslog, 1, "10.0.0.5", 514, "" },
    { "syslogPort", "syslog://10.0.0.5:5140", Kind::Syslog, 1, "10.0.0.5", 5140, "" },
    { "upperCase", "SYSLOG://console.example:600", Kind::Syslog, 1, "console.example", 600, "" },
    { "syslog1", "syslog1://10.0.0.5", Kind::Syslog, 1, "10.0.0.5", 514, "" },
    { "syslog0", "syslog0://10.0.0.5", Kind::Syslog, 0, "10.0.0.5", 514, "" },
    { "syslogNotNumber", "syslogx://10.0.0.5", Kind::Syslog, 0, "10.0.0.5", 514, "" },
    { "syslog2", "syslog2://[::1]:99", Kind::Syslog, 2, "::1", 99, "" },
    { "noHost", "syslog://:514", Kind::Syslog, 1, "", 514, "" },
};

class LogOutputLocations : public ::testing::TestWithParam<LocationCase>
{
};

TEST_P(LogOutputLocations, ChooseOutput)
{
    const LocationCase& c = GetParam();
    const LogOutputLocation location { QUrl(QString::fromUtf8(c.url)) };
    EXPECT_EQ(location.kind(), c.kind);
    QString path = QString::fromUtf8(c.path);
    if (path.startsWith(QLatin1Char('~')))
        path = QDir::homePath() + path.mid(1);
    EXPECT_EQ(location.filePath(), path);
    EXPECT_EQ(location.isDefaultFile(), QByteArray(c.url).isEmpty());
    if (c.kind == Kind::Syslog) {
        EXPECT_EQ(location.syslogVersion(), c.version);
        EXPECT_EQ(location.host(), QString::fromUtf8(c.host));
        EXPECT_EQ(location.port(514), c.port);
    }
}

INSTANTIATE_TEST_SUITE_P(Urls, LogOutputLocations, ::testing::ValuesIn(kLocationCases),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(LogOutputLocation, DefaultFile)
{
    EXPECT_EQ(LogOutputLocation::defaultFolder(), QDir::homePath() + QStringLiteral("/Terrix/Makerloft/Logs"));
    const QDateTime time(QDate(2024, 3, 1), QTime(10, 15, 2));
    EXPECT_EQ(LogOutputLocation::defaultFileName(QStringLiteral("Tallyform"), false, time),
        QStringLiteral("Tallyform-20240301-101502.log"));
    EXPECT_EQ(
        LogOutputLocation::defaultFileName(QStringLiteral("Tallyform"), true, time), QStringLiteral("Tallyform.log"));
}

} // namespace

#include "logging/SyslogRecordFormatter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostInfo>

namespace {

struct RecordCase
{
    const char* tag;
    int version;
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    const char* name;
    const char* userData;
    const char* text;
    // %HOST% and %PID% stand for the machine's host name and the process id.
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const RecordCase& c)
{
    return os << c.tag;
}

const RecordCase kRecordCases[] = {
    { "startRecord", 1, QtInfoMsg, nullptr, 0, nullptr, nullptr, "Tallyform", "", "$ Application Name: Tallyform",
        "<14>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - - $ Application Name: Tallyform" },
    { "fullContext", 1, QtDebugMsg, "/src/framework/core/Portal.cpp", 42, "void Portal::signIn()", "Terrix.Velkit.Core",
        "Tallyform", "", "Terrix.Velkit.Core: hello",
        "<15>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 category=\"Terrix.Velkit.Core\" "
        "function=\"void Portal::signIn()\" filename=\"Portal.cpp\" line=\"42\"] Terrix.Velkit.Core: hello" },
    { "qmlFile", 1, QtWarningMsg, "qrc:/qml/template/SurveyApp.qml", 10, "onClicked", "qml", "Tallyform", "", "hi",
        "<12>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 category=\"qml\" function=\"onClicked\" "
        "filename=\"SurveyApp.qml\" line=\"10\"] hi" },
    { "windowsPath", 1, QtInfoMsg, "C:\\src\\core\\Files.cpp", 0, nullptr, nullptr, "Tallyform", "", "x",
        "<14>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 filename=\"Files.cpp\"] x" },
    { "lineWithoutFile", 1, QtCriticalMsg, nullptr, 7, nullptr, "js", "Tallyform", "", "bad",
        "<10>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 category=\"js\"] bad" },
    { "escapedValues", 1, QtFatalMsg, nullptr, 0, "f\\g]h", "a\"b", "Tallyform", "", "boom",
        "<9>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 category=\"a\\\"b\" "
        "function=\"f\\\\g\\]h\"] boom" },
    { "userDataOnly", 1, QtInfoMsg, nullptr, 0, nullptr, nullptr, "Tallyform", "device@42 site=\"A\"",
        "$ Host name: pc",
        "<14>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [device@42 site=\"A\"] $ Host name: pc" },
    { "userDataPlaceholders", 1, QtInfoMsg, "/src/a/Form.qml", 3, "go", "qml", "Tallyform",
        "u f=\"%{filename}\" l=\"%{line}\" p=\"%{file}\" c=\"%{category}\" fn=\"%{function}\"", "m",
        "<14>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 category=\"qml\" function=\"go\" "
        "filename=\"Form.qml\" line=\"3\"][u f=\"Form.qml\" l=\"3\" p=\"/src/a/Form.qml\" c=\"qml\" fn=\"go\"] m" },
    { "placeholdersWithoutContext", 1, QtInfoMsg, nullptr, 0, nullptr, nullptr, "Tallyform", "c=%{category} l=%{line}",
        "m", "<14>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [c= l=0] m" },
    { "nameWithBlank", 1, QtInfoMsg, nullptr, 0, nullptr, nullptr, "Tally Form", "", "m",
        "<14>1 2024-03-01T09:15:02Z %HOST% Tally_Form %PID% - - m" },
    { "version2", 2, QtWarningMsg, nullptr, 0, nullptr, nullptr, "Tallyform", "", "m",
        "<12>2 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - - m" },
    { "rfc3164", 0, QtWarningMsg, "/src/x.cpp", 5, "f", "c", "Tallyform", "ignored", "c: m",
        "<12>Mar 01 09:15:02 %HOST% Tallyform: c: m" },
    { "lineBreaksEscaped", 1, QtWarningMsg, nullptr, 0, nullptr, "qml", "Tallyform", "",
        "a\nb\r\x01"
        "c\u2028d",
        "<12>1 2024-03-01T09:15:02Z %HOST% Tallyform %PID% - [Makerloft@32473 category=\"qml\"] "
        "a\\nb\\r\\u0001c\\u2028d" },
    { "rfc3164LineBreaks", 0, QtInfoMsg, nullptr, 0, nullptr, nullptr, "Tallyform", "", "x\n<14>forged",
        "<14>Mar 01 09:15:02 %HOST% Tallyform: x\\n<14>forged" },
    { "rfc3164Negative", -1, QtInfoMsg, nullptr, 0, nullptr, nullptr, "Tally Form", "", "m",
        "<14>Mar 01 09:15:02 %HOST% Tally_Form: m" },
};

class SyslogRecordFormat : public ::testing::TestWithParam<RecordCase>
{
};

QString machineHostName()
{
    const QString name = QHostInfo::localHostName();
    return name.indexOf(QLatin1Char('.')) > 0 ? name.section(QLatin1Char('.'), 0, 0) : name;
}

TEST_P(SyslogRecordFormat, IsByteExact)
{
    const RecordCase& c = GetParam();
    SyslogRecordFormatter formatter;
    formatter.setVersion(c.version);
    formatter.setName(QString::fromUtf8(c.name));
    formatter.setUserData(QString::fromUtf8(c.userData));
    const QMessageLogContext context(c.file, c.line, c.function, c.category);
    // The tests run with TZ=UTC, so local and UTC time agree.
    const QDateTime now(QDate(2024, 3, 1), QTime(9, 15, 2, 345), Qt::UTC);

    QString expected = QString::fromUtf8(c.expected);
    expected.replace(QLatin1String("%HOST%"), machineHostName());
    expected.replace(QLatin1String("%PID%"), QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(formatter.format(QString::fromUtf8(c.text), c.type, context, now), expected);
}

INSTANTIATE_TEST_SUITE_P(Records, SyslogRecordFormat, ::testing::ValuesIn(kRecordCases),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(SyslogRecordFormatter, AppNameFallsBackToApplicationName)
{
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Field Maps Demo"));
    SyslogRecordFormatter formatter;
    EXPECT_EQ(formatter.appName(), QStringLiteral("Field_Maps_Demo"));
    formatter.setName(QStringLiteral("Own"));
    EXPECT_EQ(formatter.appName(), QStringLiteral("Own"));
    QCoreApplication::setApplicationName(saved);
}

// The time stamp text is reused within a second; it must still follow the
// clock and the record form.
TEST(SyslogRecordFormatter, TimeStampFollowsClockAndForm)
{
    SyslogRecordFormatter formatter;
    formatter.setName(QStringLiteral("A"));
    const QMessageLogContext none;
    const QDateTime first(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC);
    const QDateTime next = first.addSecs(1);
    EXPECT_TRUE(
        formatter.format(QStringLiteral("m"), QtInfoMsg, none, first).contains(QLatin1String("2024-12-31T23:59:59Z")));
    EXPECT_TRUE(
        formatter.format(QStringLiteral("m"), QtInfoMsg, none, next).contains(QLatin1String("2025-01-01T00:00:00Z")));
    formatter.setVersion(0);
    EXPECT_TRUE(
        formatter.format(QStringLiteral("m"), QtInfoMsg, none, next).startsWith(QLatin1String("<14>Jan 01 00:00:00 ")));
}

} // namespace

/*
 * Tests which URLs count as web addresses and how local paths are formed, including the expansion
 * of path variables at the start of a path. A variable may come from an application property, the
 * settings, the environment or a built-in value, and the lookup test adds these sources one at a
 * time to show which wins. The fixture captures the log during each path test, requires it to stay
 * empty, and then removes the stored settings.
 */
#include "core/path_variables.h"
#include "core/url_helpers.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

using namespace VexaRuntimeQt;

namespace UrlHelpersTest {

// The same text serves as the settings group, joined to a name by "/", and as the prefix of the
// application property, joined by ".".
const QString settings_group = QStringLiteral("Terrix/Runtime/pathVariables");

TEST(IsWebUrl, HttpAndHttpsOnly)
{
    // The scheme is compared as a whole and without regard to case: HTTPS passes, while httpx
    // fails although it begins with http.
    const struct
    {
        const char* url;
        bool web;
    } cases[] = {
        { "http://127.0.0.1/a.png", true },
        { "https://127.0.0.1/a.png", true },
        { "HTTPS://127.0.0.1/a.png", true },
        { "file:///tmp/a.png", false },
        { "qrc:/a/b.png", false },
        { "ftp://127.0.0.1/a.png", false },
        { "httpx://127.0.0.1/a.png", false },
        { "/tmp/a.png", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_web_url(QUrl(QString::fromUtf8(c.url))), c.web) << c.url;
}

// Path variables are process-wide, but every case runs in a process of its own.
class UrlToLocalPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No message is written, not even for what the framework warns of.
        log_ = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        // The entries are checked while the capture is still in place; it is released only
        // afterwards.
        EXPECT_TRUE(log_->entries().isEmpty()) << log_->text().toStdString();
        log_.reset();
        // Settings are stored outside the process, so a value left behind would be found by a
        // later run.
        QSettings().remove(settings_group);
    }

    std::unique_ptr<LogCapture> log_;
};

TEST_F(UrlToLocalPath, ExpandsVariablesOfFileUrls)
{
    set_path_variable(QStringLiteral("MAPS"), QStringLiteral("/data/maps"));
    const QString home = QDir::homePath();
    // Only a reference at the very start is expanded, hence /a/$MAPS stays as it is. "~" and "$"
    // both introduce a name, and "~/" means the home directory. Resource URLs turn into ":" paths
    // without expansion, but a custom scheme is expanded like a file.
    const struct
    {
        QUrl url;
        QString path;
    } cases[] = {
        { QUrl(QStringLiteral("qrc:/a/b.png")), QStringLiteral(":/a/b.png") },
        { QUrl(QStringLiteral("qrc:/$MAPS/b.png")), QStringLiteral(":/$MAPS/b.png") },
        { QUrl::fromLocalFile(QStringLiteral("~/maps/a.tpk")), home + QStringLiteral("/maps/a.tpk") },
        { QUrl::fromLocalFile(QStringLiteral("$HOME/x")), home + QStringLiteral("/x") },
        { QUrl::fromLocalFile(QStringLiteral("$MAPS/x/y.tpk")), QStringLiteral("/data/maps/x/y.tpk") },
        { QUrl::fromLocalFile(QStringLiteral("~MAPS/x")), QStringLiteral("/data/maps/x") },
        { QUrl::fromLocalFile(QStringLiteral("$MAPS")), QStringLiteral("/data/maps") },
        { QUrl::fromLocalFile(QStringLiteral("/plain/a.tpk")), QStringLiteral("/plain/a.tpk") },
        { QUrl::fromLocalFile(QStringLiteral("/a/$MAPS")), QStringLiteral("/a/$MAPS") },
        // A variable without a value leaves no path (not one below the root).
        { QUrl::fromLocalFile(QStringLiteral("$TF_UNSET_VARIABLE/x")), QString() },
        { QUrl::fromLocalFile(QStringLiteral("$/x")), QString() },
        { QUrl(QStringLiteral("data:")), QString() },
        { QUrl(QStringLiteral("custom:$MAPS/c")), QStringLiteral("/data/maps/c") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(url_to_local_path(c.url, true), c.path) << c.url.toString().toStdString();

    // A reference ends at the first "/", else at the first "\".
    set_path_variable(QStringLiteral("A\\b"), QStringLiteral("/ab"));
    EXPECT_EQ(resolved_path(QStringLiteral("$A\\b/c"), true), QStringLiteral("/ab/c"));
    EXPECT_EQ(resolved_path(QStringLiteral("$MAPS\\c"), true), QStringLiteral("/data/maps\\c"));
}

TEST_F(UrlToLocalPath, LooksUpPropertySettingsEnvironmentThenBuiltIns)
{
    const QString name = QStringLiteral("TF_ORDER");
    // The fallback answers only for an empty name; a named variable without a value gives an empty
    // string.
    EXPECT_EQ(path_variable(name, QStringLiteral("fallback"), true), QString());
    EXPECT_EQ(path_variable(QString(), QStringLiteral("fallback"), true), QStringLiteral("fallback"));

    qputenv("TF_ORDER", "/env");
    EXPECT_EQ(path_variable(name, QString(), true), QStringLiteral("/env"));
    // With false as the last argument the environment is not consulted, though the variable is
    // set.
    EXPECT_EQ(path_variable(name, QString(), false), QString());

    // The settings win over the environment, and the spaces around the stored value are trimmed.
    QSettings().setValue(settings_group + QStringLiteral("/TF_ORDER"), QStringLiteral("  /settings  "));
    EXPECT_EQ(path_variable(name, QString(), true), QStringLiteral("/settings"));

    set_path_variable(name, QStringLiteral("/property"));
    // The property comes before all other sources and answers even when the last argument is
    // false.
    EXPECT_EQ(path_variable(name, QString(), false), QStringLiteral("/property"));
    EXPECT_EQ(qApp->property("Terrix/Runtime/pathVariables.TF_ORDER").toString(), QStringLiteral("/property"));
    EXPECT_EQ(
        url_to_local_path(QUrl::fromLocalFile(QStringLiteral("$TF_ORDER/a")), false), QStringLiteral("/property/a"));

    // An empty value clears the property; the fallbacks answer again.
    set_path_variable(name, QString());
    EXPECT_FALSE(qApp->property("Terrix/Runtime/pathVariables.TF_ORDER").isValid());
    // The environment still holds /env at this point, so the answer shows again that the settings
    // come first.
    EXPECT_EQ(path_variable(name, QString(), true), QStringLiteral("/settings"));
    qunsetenv("TF_ORDER");

    // The built-in HOME and TEMP are stored back as the property.
    EXPECT_FALSE(qApp->property("Terrix/Runtime/pathVariables.TEMP").isValid());
    // The environment is asked before the built-in value, so a TEMP set on the machine would hide
    // it.
    qunsetenv("TEMP");
    // The lookup itself stores the property, which is why its absence had to be checked
    // beforehand.
    EXPECT_EQ(path_variable(QStringLiteral("TEMP"), QString(), true), QDir::tempPath());
    EXPECT_EQ(qApp->property("Terrix/Runtime/pathVariables.TEMP").toString(), QDir::tempPath());
}

} // namespace UrlHelpersTest

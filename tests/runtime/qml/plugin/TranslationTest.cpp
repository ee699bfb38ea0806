// The translator engine set-up installs for the system's language, in probe
// processes started with that language: the plugin's catalogue with Qt's
// fall-back to the language alone, the countries' own catalogues, nothing
// for a language without one, and one translator per engine.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace TranslationTest {

struct Language
{
    const char* locale;
    const char* catalogue; // empty: nothing loaded
};

struct ProbeRun
{
    QStringList lines;
    QString errors;
    bool finished = false;
};

ProbeRun runProbe(const QString& locale, int engines)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), locale);
    environment.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QString());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("Terrix.Runtime.Plugin.debug=true"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(RUNTIME_QML_PROBE), { QString::number(engines) });
    ProbeRun run;
    run.finished = probe.waitForFinished(-1) && probe.exitCode() == 0;
    run.lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromLocal8Bit(probe.readAllStandardError());
    return run;
}

class RuntimeTranslations : public ::testing::TestWithParam<Language>
{
};

TEST_P(RuntimeTranslations, loadsTheCatalogueOfTheSystemLanguage)
{
    const Language& language = GetParam();
    const ProbeRun run = runProbe(QLatin1String(language.locale), 1);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    const QString catalogue = QLatin1String(language.catalogue);
    const QString file
        = catalogue.isEmpty() ? QString() : QStringLiteral(":/languages/VelkitRuntimePlugin_%1.qm").arg(catalogue);
    EXPECT_EQ(run.lines,
        QStringList(
            { QStringLiteral("translator ") + file, QStringLiteral("installed %1").arg(catalogue.isEmpty() ? 0 : 1),
                QStringLiteral("registerTypes 1 initializeEngine 1") }))
        << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, RuntimeTranslations,
    ::testing::Values(Language { "de_DE", "de" }, Language { "pt_BR", "pt_BR" }, Language { "nb_NO", "nb_NO" },
        Language { "zh_TW", "zh_TW" }, Language { "fr_CA", "fr" }, Language { "hu_HU", "" }),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.locale); });

// The types are registered once; every engine is set up and gets its own
// translator.
TEST(RuntimeTranslations, givesEveryEngineItsOwnTranslator)
{
    const ProbeRun run = runProbe(QStringLiteral("de_DE"), 2);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.lines,
        QStringList({ QStringLiteral("translator :/languages/VelkitRuntimePlugin_de.qm"),
            QStringLiteral("translator :/languages/VelkitRuntimePlugin_de.qm"), QStringLiteral("installed 2"),
            QStringLiteral("registerTypes 1 initializeEngine 2") }));
}

} // namespace TranslationTest

/*
 * Derives a locale name from the system's user-interface languages, loads the matching translation
 * from the resources and installs it in the application; install runs these steps in order.
 */
#include "FrameworkTranslator.h"

#include "VelkitLogging.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>

QString FrameworkTranslator::systemLocaleName()
{
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    // A language such as "de-AT" goes through QLocale to become "de_AT", the spelling load puts
    // into the file name.
    return languages.isEmpty() ? system.name() : QLocale(languages.first()).name();
}

bool FrameworkTranslator::load(QTranslator& translator, const QString& localeName)
{
    return translator.load(QStringLiteral("VelkitPlugin_") + localeName, QStringLiteral(":/languages"));
}

void FrameworkTranslator::install(QQmlEngine* engine)
{
    auto* translator = new QTranslator(engine);
    // Without a matching file nothing is installed, and the empty translator stays a child of the
    // engine until the engine is destroyed.
    if (!load(*translator, systemLocaleName()))
        return;
    if (!QCoreApplication::installTranslator(translator))
        qCDebug(velkitPluginCategory) << Q_FUNC_INFO << "installTranslator() Failed";
}

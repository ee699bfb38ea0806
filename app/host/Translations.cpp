/*
 * Finds the Qt translation files named by the application information and installs a translator
 * for each one that loads. load() accepts both shapes of "translations" and hands each map to
 * loadFiles(); a value of another type loads nothing. The translators are children of the
 * application object, which therefore has to exist first.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

namespace {
QString& translationsFolder()
{
    static QString folder = QStringLiteral(":/qml/");
    return folder;
}
} // namespace

void Translations::setResourceFolder(const QString& folder)
{
    translationsFolder() = folder;
}

QStringList Translations::load(const QVariantMap& appInfo, const QString& locale)
{
    const QVariant translations = appInfo.value(QStringLiteral("translations"));
    QStringList loaded;
    if (translations.type() == QVariant::List) {
        for (const QVariant& entry : translations.toList()) {
            if (entry.type() == QVariant::Map)
                loaded += loadFiles(entry.toMap(), locale);
        }
    } else if (translations.type() == QVariant::Map) {
        loaded = loadFiles(translations.toMap(), locale);
    }
    return loaded;
}

QStringList Translations::loadFiles(const QVariantMap& entry, const QString& locale)
{
    const QVariant path = entry.value(QStringLiteral("path"));
    const QVariant fileName = entry.value(QStringLiteral("fileName"));
    if (path.isNull() || fileName.isNull())
        return {};

    const QString folder = translationsFolder() + path.toString();
    // QLocale completes a bare language, so "de" becomes "de_DE" and the name "app" asks for
    // "app_de_DE". QTranslator then tries shorter names such as "app_de" by itself.
    const QString localeName = QLocale(locale).name();
    QStringList loaded;
    // A single string converts to a list of one, so "fileName" may be a string or a list.
    for (const QString& name : fileName.toStringList()) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        const QString file = name + QLatin1Char('_') + localeName;
        if (!translator->load(file, folder)) {
            delete translator;
            continue;
        }
        qDebug() << Q_FUNC_INFO << "Loading " + folder + QLatin1Char('/') + file;
        // Qt searches the latest installed translator first, so a later name overrides an earlier
        // one for the same text.
        QCoreApplication::installTranslator(translator);
        // The path of the file really found, which may be one of the shorter names.
        loaded << translator->filePath();
    }
    return loaded;
}

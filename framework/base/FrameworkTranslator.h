#pragma once

#include <QString>

class QQmlEngine;
class QTranslator;

// Chooses and installs the framework's own translation for an engine.
class FrameworkTranslator
{
public:
    // language_COUNTRY of the system's first user-interface language.
    static QString systemLocaleName();

    // Loads "VelkitPlugin_<localeName>" from ":/languages", falling back to
    // shorter names ("de_AT" finds "de"); true when a file was loaded.
    static bool load(QTranslator& translator, const QString& localeName);

    // Creates a translator owned by the engine and installs it application-wide
    // when a translation for the system language exists.
    static void install(QQmlEngine* engine);
};

#pragma once

#include <QString>
#include <QStringList>

// The runtime's logging switch: two process-wide flags, runtime and extras
// logging, mirrored in the application properties
// "Terrix.Runtime.loggingEnabled" and "Terrix.Extras.loggingEnabled", turned
// into Qt logging filter rules that leave critical messages on.
class QmlLoggingSwitch
{
public:
    // Sets the property of a known module ("Terrix.Runtime" or
    // "Terrix.Extras"), reads both flags back from the application and
    // installs the switch's rules. Another module name sets nothing but still
    // reinstalls the rules.
    static void setLoggingEnabled(const QString& module, bool enabled);

    // Adds the rules of the user's "QtProject/qtlogging.ini" whose keys
    // contain prefix (any case) after the switch's rules, in file order, and
    // installs them all as one text. Without such a file nothing changes.
    static void applyLoggingSettingsFile(const QString& prefix);

    // The switch's three lines for the current flags.
    static QString switchRules();

    // The "key=value" lines of the settings file's rules group whose keys
    // contain prefix, in file order; empty without a file.
    static QStringList settingsFileRules(const QString& prefix);

    // The rule text this class installed last (empty before the first time).
    static QString installedRules();

private:
    static void install(const QString& rules);
};

/*
 * Turns two process-wide flags into Qt filter rules and remembers the text installed last. A
 * change goes from the application property to the flag, from both flags to the rule text, and
 * from there through install() to Qt. One mutex guards the flags and the remembered text; it is
 * not recursive, so no function here may call another locking one while holding it.
 */
#include "core/QmlLoggingSwitch.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const QString kRuntimeModule = QStringLiteral("Terrix.Runtime");
const QString kExtrasModule = QStringLiteral("Terrix.Extras");
const char* const kRuntimeProperty = "Terrix.Runtime.loggingEnabled";
const char* const kExtrasProperty = "Terrix.Extras.loggingEnabled";

struct SwitchState
{
    QMutex lock;
    bool runtimeEnabled = false;
    bool extrasEnabled = false;
    QString installed;
};

SwitchState& state()
{
    // Allocated on first use and never deleted, so the mutex outlives the static destructors at
    // process exit.
    static SwitchState& instance = *new SwitchState;
    return instance;
}

// A flag whose property is missing or not a boolean keeps its value.
void readFlag(const char* property, bool& flag)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QVariant value = app->property(property);
    // canConvert goes by type, so a string property counts as well: "false", "0" and an empty
    // string turn the flag off, other text turns it on.
    if (value.isValid() && value.canConvert<bool>())
        flag = value.toBool();
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

void QmlLoggingSwitch::setLoggingEnabled(const QString& module, bool enabled)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (module == kRuntimeModule)
            app->setProperty(kRuntimeProperty, enabled);
        else if (module == kExtrasModule)
            app->setProperty(kExtrasProperty, enabled);
    }
    SwitchState& s = state();
    {
        // This scope must end before switchRules() below, which takes the same lock.
        QMutexLocker locker(&s.lock);
        readFlag(kRuntimeProperty, s.runtimeEnabled);
        readFlag(kExtrasProperty, s.extrasEnabled);
    }
    // Qt replaces its whole rule text here, so entries added earlier from the settings file are
    // gone until applyLoggingSettingsFile() runs again.
    install(switchRules());
}

QString QmlLoggingSwitch::switchRules()
{
    SwitchState& s = state();
    QMutexLocker locker(&s.lock);
    // With runtime on and extras off this gives "Terrix.Runtime*=true", "Terrix.Extras*=false" and
    // "*.critical=true". Qt lets a later matching rule win, so the critical line has to stay last
    // to survive a flag that is off.
    return kRuntimeModule + QStringLiteral("*=") + boolText(s.runtimeEnabled) + QLatin1Char('\n') + kExtrasModule
        + QStringLiteral("*=") + boolText(s.extrasEnabled) + QLatin1Char('\n') + QStringLiteral("*.critical=true");
}

// Read as Qt reads the same file: trimmed lines, ";" comments, sections in
// brackets (the group's name in any case), one "=" between key and value.
QStringList QmlLoggingSwitch::settingsFileRules(const QString& prefix)
{
    const QString path = QStandardPaths::locate(
        QStandardPaths::GenericConfigLocation, QStringLiteral("QtProject/qtlogging.ini"), QStandardPaths::LocateFile);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};

    QStringList rules;
    bool inRules = false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QString line;
    while (stream.readLineInto(&line)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            inRules = trimmed.mid(1, trimmed.size() - 2).trimmed().compare(QLatin1String("rules"), Qt::CaseInsensitive)
                == 0;
            continue;
        }
        const int equals = trimmed.indexOf(QLatin1Char('='));
        // Entries before the first section header are skipped, as is a line like "a=b=c".
        if (!inRules || equals == -1 || trimmed.lastIndexOf(QLatin1Char('=')) != equals)
            continue;
        const QString key = trimmed.left(equals).trimmed();
        if (key.contains(prefix, Qt::CaseInsensitive))
            rules << key + QLatin1Char('=') + trimmed.mid(equals + 1).trimmed();
    }
    return rules;
}

// One text: a rule installed alone would replace the switch's rules and every
// earlier entry of the file.
void QmlLoggingSwitch::applyLoggingSettingsFile(const QString& prefix)
{
    const QStringList rules = settingsFileRules(prefix);
    if (rules.isEmpty())
        return;
    // Coming last, the file's entries win over the switch: "Terrix.Runtime.Utility.debug=true"
    // shows that category's debug messages even with the runtime flag off, and a broad "=false"
    // entry can silence critical messages too.
    install(switchRules() + QLatin1Char('\n') + rules.join(QLatin1Char('\n')));
}

QString QmlLoggingSwitch::installedRules()
{
    SwitchState& s = state();
    QMutexLocker locker(&s.lock);
    return s.installed;
}

void QmlLoggingSwitch::install(const QString& rules)
{
    {
        SwitchState& s = state();
        QMutexLocker locker(&s.lock);
        s.installed = rules;
    }
    // Called after the lock is released, so Qt's refiltering of the categories does not run under
    // it.
    QLoggingCategory::setFilterRules(rules);
}

#include "core/path_variables.h"

#include "vocabulary/latin1_literal.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QVariant>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String settings_group { "Terrix/Runtime/pathVariables"_latin1 };
constexpr QLatin1String home_name { "HOME"_latin1 };
constexpr QLatin1String temp_name { "TEMP"_latin1 };

QByteArray property_name(const QString& name)
{
    return QByteArrayLiteral("Terrix/Runtime/pathVariables.") + name.toUtf8();
}

QString property_value(const QString& name)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return QString();
    const QVariant value = application->property(property_name(name).constData());
    if (!value.isValid() || value.isNull())
        return QString();
    return value.toString();
}

QString settings_value(const QString& name)
{
    QSettings settings;
    settings.beginGroup(settings_group);
    return settings.value(name).toString().trimmed();
}

QString environment_value(const QString& name)
{
    return QString::fromUtf8(qgetenv(name.toUtf8().constData()));
}

QString built_in_value(const QString& name)
{
    if (name == home_name)
        return QDir::homePath();
    if (name == temp_name)
        return QDir::tempPath();
    return QString();
}

} // namespace

QString path_variable(const QString& name, const QString& default_value, bool use_fallbacks)
{
    if (name.isEmpty())
        return default_value;
    QString value = property_value(name);
    if (use_fallbacks) {
        if (value.isEmpty())
            value = settings_value(name);
        if (value.isEmpty())
            value = environment_value(name);
    }
    if (value.isEmpty()) {
        value = built_in_value(name);
        if (!value.isEmpty())
            set_path_variable(name, value);
    }
    return value;
}

QString resolved_path(const QString& path, bool use_fallbacks)
{
    if (!path.startsWith(QLatin1Char('$')) && !path.startsWith(QLatin1Char('~')))
        return path;
    int end = path.indexOf(QLatin1Char('/'));
    if (end < 0)
        end = path.indexOf(QLatin1Char('\\'));
    if (end < 0)
        end = path.size();
    QString name = path.mid(1, end - 1);
    if (name.isEmpty() && path.startsWith(QLatin1Char('~')))
        name = home_name;
    const QString value = path_variable(name, QString(), use_fallbacks);
    if (value.isEmpty())
        return QString();
    return value + path.mid(end);
}

void set_path_variable(const QString& name, const QString& value)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (name.isEmpty() || !application)
        return;
    application->setProperty(property_name(name).constData(), value.isEmpty() ? QVariant() : QVariant(value));
}

} // namespace VexaRuntimeQt

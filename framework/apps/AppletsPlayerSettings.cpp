#include "AppletsPlayerSettings.h"

#include "portal/PortalObject.h"

namespace {

const QString kPortalGroup = QStringLiteral("portal");

bool isBlank(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

AppletsPlayerSettings::AppletsPlayerSettings(QObject* parent)
    : SettingsBase(parent)
{ }

AppletsPlayerSettings::AppletsPlayerSettings(const QString& fileName, QSettings::Format format, QObject* parent)
    : SettingsBase(fileName, format, parent)
{ }

QVariant AppletsPlayerSettings::readValue(const QString& group, const QString& key, const QVariant& defaultValue) const
{
    auto* settings = const_cast<AppletsPlayerSettings*>(this);
    if (!group.isEmpty())
        settings->beginGroup(group);
    const QVariant stored = settings->value(key);
    if (!group.isEmpty())
        settings->endGroup();
    return isBlank(stored) ? defaultValue : stored;
}

void AppletsPlayerSettings::writeValue(const QString& group, const QString& key, const QVariant& value)
{
    if (!group.isEmpty())
        beginGroup(group);
    if (isBlank(value))
        remove(key);
    else
        setValue(key, value);
    if (!group.isEmpty())
        endGroup();
}

QString AppletsPlayerSettings::home() const
{
    return readValue(QString(), QStringLiteral("home"), QString()).toString();
}

void AppletsPlayerSettings::setHome(const QString& home)
{
    writeValue(QString(), QStringLiteral("home"), home);
    emit homeChanged();
}

double AppletsPlayerSettings::displayScale() const
{
    return readValue(QString(), QStringLiteral("displayScale"), 0.0).toDouble();
}

void AppletsPlayerSettings::setDisplayScale(double scale)
{
    writeValue(QString(), QStringLiteral("displayScale"), scale);
    emit displayScaleChanged();
}

QString AppletsPlayerSettings::portalUrl() const
{
    return readValue(kPortalGroup, QStringLiteral("url"), PortalObject::defaultUrl()).toString().trimmed();
}

void AppletsPlayerSettings::setPortalUrl(const QString& url)
{
    writeValue(kPortalGroup, QStringLiteral("url"), url);
    emit portalUrlChanged();
}

QString AppletsPlayerSettings::portalUsername() const
{
    return readValue(kPortalGroup, QStringLiteral("username"), QString()).toString().trimmed();
}

void AppletsPlayerSettings::setPortalUsername(const QString& username)
{
    writeValue(kPortalGroup, QStringLiteral("username"), username);
    emit portalUsernameChanged();
}

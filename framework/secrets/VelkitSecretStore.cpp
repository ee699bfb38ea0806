#include "secrets/VelkitSecretStore.h"

#include "secrets/KeychainCall.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(secretStoreCategory, "velkit.secretstore")

// Read to learn whether a store answers at all; it is never written.
const QString kProbeKey = QStringLiteral("velkit-secret-store-probe");

} // namespace

VelkitSecretStore::VelkitSecretStore(QObject* parent)
    : QObject(parent)
    , m_service(defaultService())
{ }

QString VelkitSecretStore::defaultService()
{
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    return organisation.isEmpty() ? application : organisation + QLatin1Char('/') + application;
}

void VelkitSecretStore::setService(const QString& service)
{
    if (m_service == service)
        return;
    m_service = service;
    emit serviceChanged();
}

bool VelkitSecretStore::available()
{
    if (m_availability == Availability::Unknown) {
        // Only a store that answers "found" or "not found" serves.
        const auto outcome = KeychainCall::read(m_service, kProbeKey).outcome;
        const bool answers = outcome == KeychainCall::Outcome::Done || outcome == KeychainCall::Outcome::NotFound;
        setAvailability(answers ? Availability::Yes : Availability::No);
    }
    return m_availability == Availability::Yes;
}

void VelkitSecretStore::setAvailability(Availability availability)
{
    if (m_availability == availability)
        return;
    const bool wasKnown = m_availability != Availability::Unknown;
    m_availability = availability;
    qCInfo(secretStoreCategory) << "Secret store available:" << (availability == Availability::Yes);
    if (wasKnown)
        emit availableChanged();
}

bool VelkitSecretStore::checkKey(const QString& key) const
{
    if (!key.isEmpty())
        return true;
    qCWarning(secretStoreCategory) << "Secret store: empty key";
    return false;
}

QVariant VelkitSecretStore::read(const QString& key)
{
    if (!checkKey(key) || !available())
        return QVariant();
    const auto result = KeychainCall::read(m_service, key);
    switch (result.outcome) {
    case KeychainCall::Outcome::Done:
        return result.secret;
    case KeychainCall::Outcome::Unavailable:
        setAvailability(Availability::No);
        break;
    case KeychainCall::Outcome::Failed:
        qCWarning(secretStoreCategory) << "Secret store: reading failed for key" << key;
        break;
    case KeychainCall::Outcome::NotFound:
        break;
    }
    return QVariant();
}

bool VelkitSecretStore::write(const QString& key, const QString& secret)
{
    if (!checkKey(key) || !available())
        return false;
    const auto outcome = KeychainCall::write(m_service, key, secret);
    if (outcome == KeychainCall::Outcome::Unavailable)
        setAvailability(Availability::No);
    if (outcome != KeychainCall::Outcome::Done) {
        qCWarning(secretStoreCategory) << "Secret store: writing failed for key" << key;
        return false;
    }
    return true;
}

bool VelkitSecretStore::remove(const QString& key)
{
    if (!checkKey(key) || !available())
        return false;
    const auto outcome = KeychainCall::remove(m_service, key);
    if (outcome == KeychainCall::Outcome::Unavailable)
        setAvailability(Availability::No);
    return outcome == KeychainCall::Outcome::Done || outcome == KeychainCall::Outcome::NotFound;
}

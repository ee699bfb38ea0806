/*
 * Puts a Service_locator_impl behind the Locator interface and forwards the service's own
 * properties to it.
 */
#include "tasks/ServiceLocator.h"

#include "tasks/Service_locator_impl.h"

namespace VexaRuntimeQt {

ServiceLocator::ServiceLocator(const QString& url, UserCredentials* credentials, QObject* parent)
    : Locator(new Service_locator_impl(url, credentials, nullptr), parent)
{ }

ServiceLocator::ServiceLocator(QObject* parent)
    : Locator(new Service_locator_impl(nullptr), parent)
{ }

ServiceLocator::~ServiceLocator() = default;

QString ServiceLocator::url() const
{
    // The downcast holds because both constructors pass the base a Service_locator_impl.
    return static_cast<Service_locator_impl*>(get_impl())->url();
}

UserCredentials* ServiceLocator::credentials() const
{
    return static_cast<Service_locator_impl*>(get_impl())->credentials();
}

} // namespace VexaRuntimeQt

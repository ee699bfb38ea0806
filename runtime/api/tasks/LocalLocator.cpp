#include "tasks/LocalLocator.h"

#include "tasks/Local_locator_impl.h"

namespace VexaRuntimeQt {

LocalLocator::LocalLocator(const QString& path, const LocatorSettings& settings, QObject* parent)
    : Locator(new Local_locator_impl(path, settings, nullptr), parent)
{ }

LocalLocator::LocalLocator(QObject* parent)
    : Locator(new Local_locator_impl(nullptr), parent)
{ }

LocalLocator::~LocalLocator() = default;

QString LocalLocator::path() const
{
    return static_cast<Local_locator_impl*>(get_impl())->path();
}

LocatorSettings LocalLocator::settings() const
{
    return static_cast<Local_locator_impl*>(get_impl())->settings();
}

} // namespace VexaRuntimeQt

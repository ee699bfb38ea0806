/*
 * Passes on what Qt's QNetworkConfigurationManager reports, with each configuration flattened by
 * configurationMap(). Signals and queries go through that same conversion, so a configuration has
 * the same keys whichever way it arrives. The manager lives in Private and shares the watcher's
 * lifetime.
 */
#include "NetworkConfigurationWatcher.h"

// Silences the deprecation warnings of the bearer classes up to the matching pop at the end,
// includes among them.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

#include <QNetworkConfiguration>
#include <QNetworkConfigurationManager>

namespace {

// Recurses through children(), which Qt fills only for service networks, so an access point ends
// the recursion with an empty list.
QVariantMap configurationMap(const QNetworkConfiguration& configuration)
{
    QVariantList children;
    const QList<QNetworkConfiguration> members = configuration.children();
    for (const QNetworkConfiguration& child : members)
        children.append(configurationMap(child));

    // Enums go out as plain ints, to be compared in QML with the values Network declares.
    return {
        { QStringLiteral("bearerType"), static_cast<int>(configuration.bearerType()) },
        { QStringLiteral("bearerTypeFamily"), static_cast<int>(configuration.bearerTypeFamily()) },
        { QStringLiteral("bearerTypeName"), configuration.bearerTypeName() },
        { QStringLiteral("children"), children },
        { QStringLiteral("identifier"), configuration.identifier() },
        { QStringLiteral("isRoamingAvailable"), configuration.isRoamingAvailable() },
        { QStringLiteral("isValid"), configuration.isValid() },
        { QStringLiteral("name"), configuration.name() },
        { QStringLiteral("purpose"), static_cast<int>(configuration.purpose()) },
        { QStringLiteral("state"), static_cast<int>(configuration.state()) },
        { QStringLiteral("type"), static_cast<int>(configuration.type()) },
    };
}

} // namespace

struct NetworkConfigurationWatcher::Private
{
    QNetworkConfigurationManager manager;
};

NetworkConfigurationWatcher::NetworkConfigurationWatcher(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    QNetworkConfigurationManager* manager = &d->manager;
    connect(manager, &QNetworkConfigurationManager::onlineStateChanged, this,
        &NetworkConfigurationWatcher::onlineStateChanged);
    connect(manager, &QNetworkConfigurationManager::configurationAdded, this,
        [this](const QNetworkConfiguration& c) { emit configurationAdded(configurationMap(c)); });
    connect(manager, &QNetworkConfigurationManager::configurationChanged, this,
        [this](const QNetworkConfiguration& c) { emit configurationChanged(configurationMap(c)); });
    connect(manager, &QNetworkConfigurationManager::configurationRemoved, this,
        [this](const QNetworkConfiguration& c) { emit configurationRemoved(configurationMap(c)); });
    connect(
        manager, &QNetworkConfigurationManager::updateCompleted, this, &NetworkConfigurationWatcher::updateCompleted);
}

// Defined here because unique_ptr can delete Private only where the struct is complete.
NetworkConfigurationWatcher::~NetworkConfigurationWatcher() = default;

bool NetworkConfigurationWatcher::isOnline() const
{
    return d->manager.isOnline();
}

QVariantMap NetworkConfigurationWatcher::defaultConfiguration() const
{
    return configurationMap(d->manager.defaultConfiguration());
}

QVariantList NetworkConfigurationWatcher::configurations(int stateFilter) const
{
    // A configuration passes only if it has all the flags: filter 6 accepts state 14 (14 & 6 = 6)
    // but not state 2 (2 & 6 = 2). Filter 0 accepts everything.
    const auto filter = QNetworkConfiguration::StateFlags(stateFilter);
    QVariantList result;
    const QList<QNetworkConfiguration> all = d->manager.allConfigurations();
    for (const QNetworkConfiguration& configuration : all) {
        if ((configuration.state() & filter) == filter)
            result.append(configurationMap(configuration));
    }
    return result;
}

void NetworkConfigurationWatcher::update()
{
    // Only starts the scan; its end is announced by updateCompleted.
    d->manager.updateConfigurations();
}

QT_WARNING_POP

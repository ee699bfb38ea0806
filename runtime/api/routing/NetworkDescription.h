#pragma once

#include "routing/CostAttribute.h"
#include "routing/RestrictionAttribute.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace VexaRuntimeQt {

class Network_description;

// What a transportation network offers a route solve: its cost and
// restriction attributes and the directions' languages and styles. A copy
// is independent of its source.
class NetworkDescription
{
public:
    NetworkDescription();
    // Wraps the description as it is (the local route task hands out its own).
    explicit NetworkDescription(std::shared_ptr<Network_description> impl);
    NetworkDescription(const NetworkDescription& other);
    NetworkDescription& operator=(const NetworkDescription& other);
    virtual ~NetworkDescription();

    QString name() const;
    QList<CostAttribute> costAttributes() const;
    QList<RestrictionAttribute> restrictionAttributes() const;
    QStringList supportedDirectionsLanguages() const;
    QStringList supportedDirectionsStyles() const;
    // The seven values a restriction's usage parameter takes, "Prohibited"
    // to "Prefer_High".
    static QStringList restrictionUsageParameterValues();

    // A route service's description; adds to the lists. False at a cost
    // attribute without a name, with what came before it kept.
    bool fromJson(const QString& json);
    bool isEmpty() const;

    // For the route tasks.
    const std::shared_ptr<Network_description>& get_impl() const { return m_impl; }

private:
    std::shared_ptr<Network_description> m_impl;
};

} // namespace VexaRuntimeQt

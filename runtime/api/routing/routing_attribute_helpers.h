#pragma once

// Which attributes a route solve accumulates so that its totals come out in
// minutes, miles and kilometres, shared by the online and local tasks: the
// engine's attribute helper picks them, these functions feed it the
// network's description and read its answer back.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace Vexa_runtimecore::Network_analyst {
class Route_task;
class Route_task_attribute_helper;
} // namespace Vexa_runtimecore::Network_analyst

namespace VexaRuntimeQt {

using Attribute_helper = std::shared_ptr<const Vexa_runtimecore::Network_analyst::Route_task_attribute_helper>;

// The helper of a local network.
void make_attribute_helper(const Vexa_runtimecore::Network_analyst::Route_task& task, Attribute_helper& helper);

// The helper of a described network: cost attribute names with their units
// as service literals ("vexaNAUMinutes", ...; a literal outside the table
// adds no code), the default impedance, accumulations and directions time
// attribute. Nothing is built when either list is empty.
void make_attribute_helper(const QStringList& cost_attribute_names, const QStringList& unit_literals,
    const QString& impedance, const QStringList& accumulate_names, const QString& directions_time_attribute,
    Attribute_helper& helper);

// The accumulations one solve must ask for, and into `names` (impedance,
// directions time attribute, length attribute) and `factors` (minutes,
// miles and kilometres per unit) what its totals are read from. Without a
// helper, or unless both lists hold three entries, nothing changes and the
// answer is empty.
QStringList resolve_attribute_names(const Attribute_helper& helper, const QString& impedance,
    const QStringList& accumulate_names, QStringList& names, QList<double>& factors);

// Writes a solve's resolved impedance and accumulations into its request
// map, as the parameters' own encoding writes them: the request asks for
// them while the caller's parameters stay as the caller left them.
void put_resolved_attribute_names(QVariantMap& request, const QString& impedance, const QStringList& accumulate);

} // namespace VexaRuntimeQt

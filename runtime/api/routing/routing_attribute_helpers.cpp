/*
 * Feeds the engine's attribute helper and brings its answer back into Qt types. One of the
 * make_attribute_helper overloads first builds the helper, from a local task or from a service's
 * description; resolve_attribute_names then asks it for a selection, and
 * put_resolved_attribute_names writes such a result into a request map. The helper is shared and
 * const, so solves can reuse it without changing it.
 */
#include "routing/routing_attribute_helpers.h"

#include "network_analyst/solver/Route_task_attribute_helper.h"

#include <QLatin1String>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace VexaRuntimeQt {

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

// Indexed by the engine's unit code.
constexpr const char* helper_unit_literals[] = { "vexaUnknownUnits", "vexaNAUFeet", "vexaNAUMiles",
    "vexaNAUMeters", "vexaNAUKilometers", "vexaNAUNauticalMiles", "vexaNAUDecimalDegrees", "vexaNAUMinutes",
    "vexaNAUHours" };

// Texts cross to the engine as UTF-8, and q_strings reads them back the same way, so names beyond
// ASCII survive the trip.
std::vector<std::string> std_strings(const QStringList& texts)
{
    std::vector<std::string> strings;
    strings.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        strings.push_back(text.toStdString());
    return strings;
}

QStringList q_strings(const std::vector<std::string>& strings)
{
    QStringList texts;
    for (const std::string& string : strings)
        texts.append(QString::fromStdString(string));
    return texts;
}

} // namespace

void make_attribute_helper(const Na::Route_task& task, Attribute_helper& helper)
{
    helper = std::make_shared<const Na::Route_task_attribute_helper>(task);
}

void make_attribute_helper(const QStringList& cost_attribute_names, const QStringList& unit_literals,
    const QString& impedance, const QStringList& accumulate_names, const QString& directions_time_attribute,
    Attribute_helper& helper)
{
    // Returning here leaves `helper` as it was, so one built earlier stays in place.
    if (cost_attribute_names.isEmpty() || unit_literals.isEmpty())
        return;
    std::vector<std::int32_t> units;
    for (const QString& literal : unit_literals) {
        // The position in the table is the engine's code: "vexaNAUMinutes" gives 7. These are not
        // the DirectionsLengthUnit values; miles are 2 here and 3 there.
        for (std::size_t code = 0; code < std::size(helper_unit_literals); ++code) {
            if (literal == QLatin1String(helper_unit_literals[code])) {
                units.push_back(std::int32_t(code));
                break;
            }
        }
    }
    helper = std::make_shared<const Na::Route_task_attribute_helper>(std_strings(cost_attribute_names),
        std::move(units), impedance.toStdString(), std_strings(accumulate_names),
        directions_time_attribute.toStdString());
}

QStringList resolve_attribute_names(const Attribute_helper& helper, const QString& impedance,
    const QStringList& accumulate_names, QStringList& names, QList<double>& factors)
{
    // The caller must pass both lists already sized to three; what they hold is not read, only
    // replaced.
    if (!helper || names.size() != 3 || factors.size() != 3)
        return QStringList();
    // The selection is made before `names` is overwritten, so `impedance` may refer to one of its
    // elements.
    const Na::Totals_selection selection
        = helper->totals_selection(impedance.toStdString(), std_strings(accumulate_names));
    names = QStringList() << QString::fromStdString(selection.impedance_name)
                          << QString::fromStdString(selection.time_attribute_name)
                          << QString::fromStdString(selection.length_attribute_name);
    factors = QList<double>() << selection.minutes_per_unit << selection.miles_per_unit << selection.kilometres_per_unit;
    return q_strings(selection.accumulate_names);
}

void put_resolved_attribute_names(QVariantMap& request, const QString& impedance, const QStringList& accumulate)
{
    request.insert(QStringLiteral("impedanceAttributeName"), impedance);
    // The names become one text, so {"Minutes", "Miles"} is written as "Minutes,Miles" and an
    // empty list as an empty text. An entry already under either key is replaced.
    request.insert(QStringLiteral("accumulateAttributeNames"), accumulate.join(QLatin1Char(',')));
}

} // namespace VexaRuntimeQt

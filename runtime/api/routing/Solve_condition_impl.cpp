/*
 * Turns a solver code and its list of indexes into readable texts. messages_for_condition fetches
 * the template for the code, and its switch then decides what the indexes point into: the stops, a
 * list of attribute names, the attribute parameter values, or nothing, when the number itself is
 * the subject. The stop helper answers a bad index with the unfilled template, while the two list
 * helpers drop it.
 */
#include "routing/Solve_condition_impl.h"

#include "features/Graphic.h"
#include "routing/AttributeParameterValue.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/RouteTaskParameters.h"
#include "vocabulary/solve_messages.h"

#include <functional>

namespace VexaRuntimeQt {

namespace {

// The stop the index names, by its "Name" or as "Stop at index i"; the
// template as it is when the stops are no list or the index is outside it.
QString condition_stop_message(const QString& message, const RouteTaskParameters& parameters, int index)
{
    // The cast gives null both for missing stops and for stops of another kind, so one test covers
    // the two.
    const auto* stops = qobject_cast<const NAFeaturesAsFeature*>(parameters.stops());
    if (!stops)
        return message;
    const QList<Graphic*> graphics = stops->features();
    if (index < 0 || index >= graphics.size())
        return message;
    const Graphic* graphic = graphics.at(index);
    const QString name = graphic ? graphic->attributeValue(QStringLiteral("Name")).toString() : QString();
    // A null graphic and a missing or empty "Name" both end here with an empty name; index 2 is
    // then put into the substitute text as 2, counted from zero.
    return message.arg(name.isEmpty() ? QString(unnamed_stop_name).arg(index) : name);
}

// One message for each index that names an entry of the list.
QStringList condition_list_messages(const QString& message, const QStringList& entries, const QList<int>& details)
{
    QStringList messages;
    for (int index : details) {
        // With entries {"A", "B"} and details {1, 5}, only "B" gives a message; details {1, 1}
        // would give it twice.
        if (index >= 0 && index < entries.size())
            messages.append(message.arg(entries.at(index)));
    }
    return messages;
}

// The same over the attribute parameter values; null entries are skipped.
QStringList condition_value_messages(const QString& message, const QList<AttributeParameterValue*>& values,
    const QList<int>& details, const std::function<QString(const AttributeParameterValue&)>& field)
{
    QStringList messages;
    for (int index : details) {
        // The range test has to come before at(), and the null test before the dereference.
        if (index >= 0 && index < values.size() && values.at(index))
            messages.append(message.arg(field(*values.at(index))));
    }
    return messages;
}

} // namespace

Solve_condition_impl::Solve_condition_impl(QObject* parent)
    : Solve_condition_impl(solve_code_unknown_error, parent)
{ }

Solve_condition_impl::Solve_condition_impl(int solve_code, QObject* parent)
    : Object_impl(parent)
    , solve_code(solve_code)
{ }

Solve_condition_impl::~Solve_condition_impl() = default;

QStringList Solve_condition_impl::messages_for_condition(const RouteTaskParameters* parameters) const
{
    // The unknown code must leave here, since the default case below would answer it with a
    // message.
    if (!parameters || solve_code == solve_code_unknown_error)
        return QStringList();
    const QString message = solve_code_message(solve_code);
    QStringList messages;
    switch (solve_code) {
    case 1:
    case 2:
    case 3:
        // A bad index still adds a message, so the answer has as many entries as details, and none
        // when details is empty.
        for (int index : details)
            messages.append(condition_stop_message(message, *parameters, index));
        return messages;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        // The number is the subject, so it goes in without a lookup or a range test.
        for (int index : details)
            messages.append(message.arg(index));
        return messages;
    case 10:
        // The subject is a single setting, so there is one message whatever details holds.
        return { message.arg(parameters->impedanceAttributeName()) };
    case 11:
    case 20:
        return condition_list_messages(message, parameters->restrictionAttributeNames(), details);
    case 12:
        return condition_list_messages(message, parameters->accumulateAttributeNames(), details);
    case 13:
        return { message.arg(parameters->directionsTimeAttributeName()) };
    case 14:
        return { message.arg(to_rest_string(parameters->directionsLengthUnit())) };
    case 15:
        return condition_value_messages(message, parameters->attributeParameterValues(), details,
            [](const AttributeParameterValue& value) { return value.attributeName(); });
    case 16:
        return condition_value_messages(message, parameters->attributeParameterValues(), details,
            [](const AttributeParameterValue& value) { return value.parameterName(); });
    case 17:
    case 18:
    case 19:
        return condition_value_messages(message, parameters->attributeParameterValues(), details,
            [](const AttributeParameterValue& value) { return value.value(); });
    default:
        // Codes without a subject, and "Network Analyst Error" for the rest.
        return { message };
    }
}

} // namespace VexaRuntimeQt

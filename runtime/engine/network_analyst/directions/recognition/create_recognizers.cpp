/*
 * Builds the list of recognizers from their configuration entries. create picks the class by entry
 * type, reads its parameters through Entry and converts distances from miles to the network's
 * length units. An entry that lacks something it needs gives null and is left out of the list,
 * except for the complex type, which throws. leading_number reads the number at the front of a
 * parameter text and ignores what follows it.
 */
#include "network_analyst/directions/recognition/create_recognizers.h"

#include "network_analyst/directions/config/enum_names.h"
#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/directions/recognition/Depart_recognizer.h"
#include "network_analyst/directions/recognition/Door_transition_recognizer.h"
#include "network_analyst/directions/recognition/Double_turn_recognizer.h"
#include "network_analyst/directions/recognition/Elevation_recognizer.h"
#include "network_analyst/directions/recognition/Fork_recognizer.h"
#include "network_analyst/directions/recognition/Restriction_recognizer.h"
#include "network_analyst/directions/recognition/Rule_based_recognizer.h"
#include "network_analyst/directions/recognition/Sequence_recognizer.h"
#include "network_analyst/directions/recognition/Stop_recognizer.h"
#include "network_analyst/directions/recognition/Time_zone_recognizer.h"
#include "network_analyst/directions/recognition/Turning_arc_recognizer.h"
#include "network_analyst/directions/recognition/UTurn_recognizer.h"

#include "common/text/number_text.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

namespace {

using Param = Recognizer_param_name;
constexpr std::int32_t miles = 2;

// Gives typed access to one entry's parameters. It keeps a pointer to the configuration, which
// must outlive it and the text pointers it returns.
class Entry
{
public:
    Entry(const Recognizer_config& config, std::int32_t length_units)
        : config_(&config)
        , length_units_(length_units)
    { }

    const std::string* text(Param name) const
    {
        const auto found = config_->params.find(name);
        return found == config_->params.end() ? nullptr : &found->second;
    }
    std::optional<double> distance(Param name) const
    {
        const std::string* value = text(name);
        if (!value)
            return std::nullopt;
        // Text that is present but has no leading number gives a distance of 0, not an empty
        // result; only an absent parameter does that.
        return Measured_value(leading_number(*value), miles).in_units(length_units_);
    }

private:
    const Recognizer_config* config_;
    std::int32_t length_units_;
};

std::shared_ptr<Maneuver_recognizer> create(
    const Recognizer_config& config, const Evaluator_list& evaluators, std::int32_t length_units)
{
    const Entry entry(config, length_units);
    const std::uint32_t key = recognizer_key(config.id);
    switch (config.type) {
    case Recognizer_type::eRTStop:
        return std::make_shared<Stop_recognizer>(key);
    case Recognizer_type::eRTDepart: {
        const std::string* fact = entry.text(Param::FactConnectionRoad);
        // The threshold is read only when the connection fact is configured; without the fact it
        // stays 0 whatever the entry says.
        const double toward = fact ? entry.distance(Param::DepartTowardThreshold).value_or(0.0) : 0.0;
        return std::make_shared<Depart_recognizer>(key, fact ? *fact : std::string(), toward);
    }
    case Recognizer_type::eRTSimple:
    case Recognizer_type::eRTEvent:
        // Only an empty rule text is caught here. A text that compiles to no rule still gives a
        // recognizer, which then refuses every leg in prepare.
        if (config.rule.empty())
            return nullptr;
        return std::make_shared<Rule_based_recognizer>(
            key, evaluators, config.type == Recognizer_type::eRTSimple ? 10 : 11, config.rule);
    case Recognizer_type::eRTSequence: {
        const std::string* name = entry.text(Param::ClassValue);
        Road_class road_class {};
        // Both a missing class and a name that matches no enumerator drop the entry, so road_class
        // is not used at its initial value.
        if (!name || !enum_from_name(*name, road_class))
            return nullptr;
        return std::make_shared<Sequence_recognizer>(key, road_class);
    }
    case Recognizer_type::eRTFork: {
        const std::string* fact = entry.text(Param::FactIntersection);
        return fact ? std::make_shared<Fork_recognizer>(key, *fact) : nullptr;
    }
    case Recognizer_type::eRTUTurn: {
        const std::string* fact = entry.text(Param::FactClassChange);
        const std::optional<double> connection = entry.distance(Param::ConnectionThreshold);
        const std::optional<double> roundabout = entry.distance(Param::RoundaboutThreshold);
        // All three are needed, as no default exists for the thresholds.
        if (!fact || !connection || !roundabout)
            return nullptr;
        return std::make_shared<UTurn_recognizer>(key, *connection, *fact, *roundabout);
    }
    case Recognizer_type::eRTRestrictionViolation:
        return std::make_shared<Restriction_recognizer>(key);
    case Recognizer_type::eRTComplex: {
        // The default of 0.04 miles is converted as well, so both ways lead to a value in
        // length_units.
        const double threshold
            = entry.distance(Param::DistanceThreshold).value_or(Measured_value(0.04, miles).in_units(length_units));
        const std::string* origin = entry.text(Param::Origin);
        // Unlike a null result, an exception leaves create_recognizers too, so one such entry
        // means that no list is returned at all.
        if (!origin)
            throw std::runtime_error("Origin parameter was not found");
        if (config.rule.empty())
            throw std::runtime_error("Recognizer rule is empty");
        return std::make_shared<Double_turn_recognizer>(key, evaluators, config.rule, threshold, *origin);
    }
    case Recognizer_type::eRTAreaPassage: {
        const std::string* building = entry.text(Param::BuildingNameAttribute);
        return std::make_shared<Door_transition_recognizer>(key, building ? *building : std::string());
    }
    case Recognizer_type::eRTElevation:
        return std::make_shared<Elevation_recognizer>(key);
    case Recognizer_type::eRTTurningArc:
        return std::make_shared<Turning_arc_recognizer>(key);
    case Recognizer_type::eRTTimeZone:
        return std::make_shared<Time_zone_recognizer>(key);
    }
    // Reached for a type value that matches no case; the caller skips it like any other null.
    return nullptr;
}

bool is_digit(char c)
{
    // The cast matters because std::isdigit is undefined for negative values other than EOF, which
    // a plain char can hold.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Accepts optional spaces, a sign, digits with an optional point, and an exponent. " +.5e3 mi"
// becomes "0.5e3" and gives 500.
double leading_number(std::string_view text)
{
    std::size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    const std::size_t start = p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    std::size_t digits = 0;
    for (; p < text.size() && is_digit(text[p]); ++p)
        ++digits;
    if (p < text.size() && text[p] == '.')
        for (++p; p < text.size() && is_digit(text[p]); ++p)
            ++digits;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "-", "."
    // and "abc" give 0. From here on the number has at least one digit and number.front() is
    // valid.
    if (digits == 0)
        return 0.0;
    std::size_t end = p;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-'))
            ++q;
        // The exponent is taken only if a digit follows it; "1.2e+" therefore ends before the e
        // and gives 1.2.
        if (q < text.size() && is_digit(text[q])) {
            while (q < text.size() && is_digit(text[q]))
                ++q;
            end = q;
        }
    }
    std::string number(text.substr(start, end - start));
    if (number.front() == '+')
        number.erase(0, 1);
    // JSON's grammar wants a digit before and after the point.
    const std::size_t point = number.find('.');
    if (point != std::string::npos) {
        // "-.5" has its point at index 1 after a sign, not a digit, and becomes "-0.5".
        if (point == 0 || !is_digit(number[point - 1]))
            number.insert(point, "0");
        // The point is searched for again because the insertion above may have moved it. "7.e2"
        // becomes "7.0e2".
        const std::size_t after = number.find('.') + 1;
        if (after == number.size() || !is_digit(number[after]))
            number.insert(after, "0");
    }
    return Common::decimal_to_double(number);
}

Typed_recognizers create_recognizers(
    const std::vector<Recognizer_config>& entries, const Evaluator_list& evaluators, std::int32_t length_units)
{
    Typed_recognizers recognizers;
    // The result keeps the order of the entries, and two entries of one type give two recognizers.
    for (const Recognizer_config& entry : entries)
        if (auto recognizer = create(entry, evaluators, length_units))
            recognizers.emplace_back(entry.type, std::move(recognizer));
    return recognizers;
}

} // namespace Vexa_runtimecore::Network_analyst

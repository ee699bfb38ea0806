#include "features/Range_domain_impl.h"

#include "features/DomainType.h"
#include "features/json_object_members.h"

#include "core/not_a_number.h"
#include "core/variant_to_json.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

bool read_range_elements(const QString& json, QList<double>& elements)
{
    bool found = false;
    QList<double> read;
    try {
        JSON_parser parser(json_utf8(json));
        parser.next_token();
        for_each_json_member(parser, [&](const std::string& key, JSON_token token) {
            if (key != "range")
                return;
            // A repeated key keeps its last value.
            found = token == JSON_token::start_array;
            read.clear();
            if (!found)
                return;
            for (token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
                if (token == JSON_token::value_null)
                    read.append(not_a_number);
                else
                    read.append(json_scalar(parser, token).toDouble());
            }
        });
    } catch (...) {
        return false;
    }
    if (found)
        elements = read;
    return found;
}

Range_domain_impl::Range_domain_impl(QObject* parent)
    : Domain_impl(parent)
    , min_value_(not_a_number)
    , max_value_(not_a_number)
{ }

Range_domain_impl::Range_domain_impl(const Range_domain_impl& other)
    : Domain_impl(other)
    , min_value_(other.min_value_)
    , max_value_(other.max_value_)
{ }

Range_domain_impl::~Range_domain_impl() = default;

int Range_domain_impl::domain_type() const
{
    return DomainTypeRange;
}

void Range_domain_impl::from_json(const QString& json)
{
    QList<double> bounds;
    if (!read_range_elements(json, bounds) || bounds.size() != 2)
        return;
    min_value_ = bounds.at(0);
    max_value_ = bounds.at(1);
}

QString Range_domain_impl::to_json_text() const
{
    // variant_to_json writes a NaN double as null.
    const QVariantList range { min_value_, max_value_ };
    return variant_map_to_json({ { QStringLiteral("name"), json_string(name()) },
        { QStringLiteral("type"), QStringLiteral("range") }, { QStringLiteral("range"), range } });
}

Domain_impl* Range_domain_impl::clone() const
{
    return new Range_domain_impl(*this);
}

} // namespace VexaRuntimeQt

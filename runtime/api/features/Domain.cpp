/*
 * Wraps a domain implementation in a public object that owns it, and builds the fitting domain
 * class from JSON. The factory first decides the kind from the parsed text, then creates one
 * object and lets that object read the same text again for its values.
 */
#include "features/Domain.h"

#include "features/CodedValueDomain.h"
#include "features/Domain_impl.h"
#include "features/InheritedDomain.h"
#include "features/RangeDomain.h"
#include "features/Range_domain_impl.h"

#include "core/json_to_variant.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

Domain::Domain(Domain_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

Domain::~Domain() = default;

Domain* Domain::clone(QObject* parent) const
{
    // Makes a plain Domain, so a subclass has to override this for its copy to keep its class.
    return new Domain(m_impl->clone(), parent);
}

int Domain::type() const
{
    return m_impl->domain_type();
}

QString Domain::toJson() const
{
    return m_impl->to_json_text();
}

void Domain::setJson(const QString& json)
{
    m_impl->from_json(json);
}

QString Domain::name() const
{
    return m_impl->name();
}

void Domain::setName(const QString& name)
{
    m_impl->set_name(name);
}

Domain* domain_from_json(const QString& json, QObject* parent)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QString name = map.value(QStringLiteral("name")).toString();
    const QString type = map.value(QStringLiteral("type")).toString();
    Domain* domain = nullptr;
    // Each kind found replaces the one before, so only the last is made.
    enum class Kind { none, inherited, coded_value, range } kind = Kind::none;
    if (!type.isEmpty() && type.compare(QLatin1String("inherited"), Qt::CaseInsensitive) == 0)
        kind = Kind::inherited;
    // Content outranks the "type" text: "inherited" with a non-empty codedValues list gives a
    // CodedValueDomain, and a non-empty range as well gives a RangeDomain.
    if (!map.value(QStringLiteral("codedValues")).toList().isEmpty())
        kind = Kind::coded_value;
    QList<double> range;
    if (read_range_elements(json, range) && !range.isEmpty())
        kind = Kind::range;
    switch (kind) {
    case Kind::none:
        return nullptr;
    case Kind::inherited:
        // Returns at once, since an inherited domain takes just the name and no values from the
        // text.
        return new InheritedDomain(name, parent);
    case Kind::coded_value:
        domain = new CodedValueDomain(parent);
        break;
    case Kind::range:
        domain = new RangeDomain(parent);
        break;
    }
    domain->setJson(json);
    // Set after setJson, so the name parsed above has the last word; it is empty when the text has
    // no "name".
    domain->setName(name);
    return domain;
}

} // namespace VexaRuntimeQt

/*
 * Carries JSON text to and from the virtual map methods, so a derived source supplies its type and
 * map form and inherits the text handling.
 */
#include "features/Layer_source_impl.h"

#include "features/LayerSourceType.h"
#include "features/json_object.h"

#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

Layer_source_impl::Layer_source_impl(QObject* parent)
    : Object_impl(parent)
{ }

Layer_source_impl::~Layer_source_impl() = default;

int Layer_source_impl::type() const
{
    return LayerSourceTypeNoType;
}

QString Layer_source_impl::to_json() const
{
    // The virtual type decides: a derived source with a type of its own passes on to its own map.
    if (type() == LayerSourceTypeNoType)
        return QString();
    return variant_map_to_json(to_variant_map());
}

void Layer_source_impl::from_json(const QString& json)
{
    const QVariantMap members = json_object(json);
    // A source read from its own text is the outermost, hence level 1.
    read_variant_map(members, 1);
}

Layer_source_impl* Layer_source_impl::clone() const
{
    return new Layer_source_impl();
}

QVariantMap Layer_source_impl::to_variant_map() const
{
    return QVariantMap();
}

void Layer_source_impl::read_variant_map(const QVariantMap&, int) { }

} // namespace VexaRuntimeQt

/*
 * Stores a sub-layer's time options and converts them to and from an object whose single member is
 * named by the layer id. Reading bypasses the base class reader, so the source and the definition
 * expression stay as they were.
 */
#include "features/Layer_time_options_impl.h"

#include "features/json_object.h"

#include "core/TimeOptions.h"
#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

Layer_time_options_impl::Layer_time_options_impl(QObject* parent)
    : Layer_info_impl(parent)
{ }

Layer_time_options_impl::Layer_time_options_impl(const Layer_time_options_impl& other)
    : Layer_info_impl(other)
{
    // The base copies the id, expression and source; the time options are cloned as a child, so
    // the copy outlives the original's.
    if (other.m_time_options)
        m_time_options = other.m_time_options->clone(this);
}

Layer_time_options_impl::~Layer_time_options_impl() = default;

QString Layer_time_options_impl::to_json() const
{
    if (!m_time_options)
        return QString();
    return variant_map_to_json(to_variant_map());
}

void Layer_time_options_impl::from_json(const QString& json)
{
    const QVariantMap members = json_object(json);
    if (members.isEmpty())
        return;
    // QVariantMap sorts its keys as text, not as numbers: of "2" and "10" the first is "10", so
    // the id becomes 10.
    const auto first = members.constBegin();
    bool numeric = false;
    const int id = first.key().toInt(&numeric);
    set_layer_id(numeric ? id : 0);
    auto* read = new TimeOptions(this);
    // TimeOptions reads text, so the parsed value is written back to JSON for it.
    read->fromJson(variant_to_json(first.value()));
    TimeOptions* replaced = m_time_options;
    m_time_options = read;
    if (replaced && replaced->parent() == this)
        delete replaced;
}

Layer_info_impl* Layer_time_options_impl::clone() const
{
    return new Layer_time_options_impl(*this);
}

QVariantMap Layer_time_options_impl::to_variant_map() const
{
    if (!m_time_options)
        return QVariantMap();
    QVariantMap options;
    // Parsed again so that the options nest as an object under the id, not as a quoted string.
    json_to_variant_map(options, m_time_options->toJson());
    return { { QString::number(layer_id()), options } };
}

} // namespace VexaRuntimeQt

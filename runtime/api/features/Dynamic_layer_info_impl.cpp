/*
 * Holds the drawing override, time options and visibility of a dynamic sub-layer and converts them
 * to and from JSON. Reading parses the text once, lets the base take the common members, then
 * builds new child objects for the two nested ones; writing starts from the base's map and adds
 * them. Visibility takes no part in either direction, but is copied by a clone.
 */
#include "features/Dynamic_layer_info_impl.h"

#include "features/DrawingInfo.h"
#include "features/Drawing_info_impl.h"
#include "features/json_object.h"
#include "features/layer_info_keys.h"

#include "core/TimeOptions.h"
#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

namespace {

// Puts the new child in place of the old, deleting the old one when it was
// this owner's child too.
template <typename T>
void replace_child(QPointer<T>& member, T* child, const QObject* owner)
{
    // The old pointer is saved before the member is overwritten, since the parent test needs it.
    // An object parented elsewhere is only let go, and one already deleted reads null through the
    // QPointer and is skipped.
    T* replaced = member;
    member = child;
    if (replaced && replaced->parent() == owner)
        delete replaced;
}

} // namespace

Dynamic_layer_info_impl::Dynamic_layer_info_impl(QObject* parent)
    : Layer_info_impl(parent)
{ }

Dynamic_layer_info_impl::Dynamic_layer_info_impl(const Dynamic_layer_info_impl& other)
    : Layer_info_impl(other)
    , m_visible(other.m_visible)
{
    // The copies get this object as parent, so a clone never shares them with the original, even
    // where the original's were set by a caller. Unset or deleted ones stay null.
    if (other.m_time_options)
        m_time_options = other.m_time_options->clone(this);
    if (other.m_drawing_info)
        m_drawing_info = other.m_drawing_info->clone(this);
}

Dynamic_layer_info_impl::~Dynamic_layer_info_impl() = default;

QString Dynamic_layer_info_impl::to_json() const
{
    return variant_map_to_json(to_variant_map());
}

void Dynamic_layer_info_impl::from_json(const QString& json)
{
    const QVariantMap members = json_object(json);
    read_layer_info(members, Unknown_source::keeps);

    const QVariantMap options = members.value(layer_info_keys::layer_time_options).toMap();
    // An absent, empty or non-object member gives an empty map, which leaves the present time
    // options in place; the drawing info below follows the same rule.
    if (!options.isEmpty()) {
        auto* read = new TimeOptions(this);
        read->fromJson(variant_map_to_json(options));
        replace_child(m_time_options, read, this);
    }
    const QVariantMap drawing = members.value(layer_info_keys::drawing_info).toMap();
    if (!drawing.isEmpty()) {
        auto* read = new DrawingInfo(this);
        read->get_impl()->read_variant_map(drawing);
        replace_child(m_drawing_info, read, this);
    }
}

Layer_info_impl* Dynamic_layer_info_impl::clone() const
{
    return new Dynamic_layer_info_impl(*this);
}

QVariantMap Dynamic_layer_info_impl::to_variant_map() const
{
    QVariantMap members = Layer_info_impl::to_variant_map();
    if (m_drawing_info)
        members.insert(layer_info_keys::drawing_info, m_drawing_info->get_impl()->to_variant_map());
    if (m_time_options) {
        QVariantMap options;
        // TimeOptions is read and written as JSON text, hence the detour through a string, whereas
        // the drawing info hands over its map directly.
        json_to_variant_map(options, m_time_options->toJson());
        members.insert(layer_info_keys::layer_time_options, options);
    }
    return members;
}

} // namespace VexaRuntimeQt

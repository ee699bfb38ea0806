#include "tasks/gp_graphics.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Graphic.h"

#include <QVariantList>

namespace VexaRuntimeQt {

QList<Graphic*> graphics_from_features(const QVariant& features, const SpatialReference& sr, QObject* parent)
{
    QList<Graphic*> graphics;
    const QVariantList elements = features.toList();
    graphics.reserve(elements.size());
    for (const QVariant& element : elements) {
        if (element.type() != QVariant::Map || element.toMap().isEmpty())
            continue;
        auto* graphic = new Graphic(parent);
        graphic->setJson(variant_map_to_json(element.toMap()), sr);
        graphics.append(graphic);
    }
    return graphics;
}

QList<Graphic*> copies_of_graphics(const QList<Graphic*>& graphics, QObject* parent)
{
    QList<Graphic*> copies;
    copies.reserve(graphics.size());
    for (const Graphic* graphic : graphics) {
        auto* copy = new Graphic(parent);
        copy->setJson(graphic->toJson(), graphic->spatialReference());
        copies.append(copy);
    }
    return copies;
}

QVariantMap features_value(const QList<Graphic*>& graphics)
{
    if (graphics.isEmpty())
        return {};
    QVariantList features;
    features.reserve(graphics.size());
    for (const Graphic* graphic : graphics) {
        QVariantMap feature;
        json_to_variant_map(feature, graphic->toJson());
        features.append(feature);
    }
    return { { QStringLiteral("features"), features } };
}

SpatialReference spatial_reference_member(const QVariant& member)
{
    SpatialReference sr;
    if (member.type() == QVariant::Map && !member.toMap().isEmpty())
        sr.fromJson(variant_map_to_json(member.toMap()));
    return sr;
}

} // namespace VexaRuntimeQt

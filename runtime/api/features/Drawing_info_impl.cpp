/*
 * Stores a layer's drawing settings and maps them to and from the members of its JSON object.
 * Reading replaces the flags and label classes, but keeps the opacity and renderer when their
 * members are absent. Renderers and label classes created here are Qt children of this object,
 * while a renderer set from outside keeps its own parent, and that difference decides what may be
 * deleted.
 */
#include "features/Drawing_info_impl.h"

#include "features/LabelingInfo.h"
#include "features/Labeling_info_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "symbology/Renderer.h"
#include "symbology/renderer_from_json.h"
#include "vocabulary/latin1_literal.h"

#include <QtMath>

#include <exception>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String labeling_info_key { "labelingInfo"_latin1 };
constexpr QLatin1String opacity_key { "opacity"_latin1 };
constexpr QLatin1String renderer_key { "renderer"_latin1 };
constexpr QLatin1String scale_symbols_key { "scaleSymbols"_latin1 };
constexpr QLatin1String show_labels_key { "showLabels"_latin1 };
constexpr QLatin1String transparency_key { "transparency"_latin1 };

} // namespace

Drawing_info_impl::Drawing_info_impl(QObject* parent)
    : Object_impl(parent)
{ }

Drawing_info_impl::~Drawing_info_impl() = default;

Drawing_info_impl* Drawing_info_impl::clone() const
{
    auto* copy = new Drawing_info_impl();
    // The copy is the parent of the cloned renderer and label classes, so they live and die with
    // it and share nothing with this object.
    if (renderer)
        copy->renderer = renderer->clone(copy);
    copy->scale_symbols = scale_symbols;
    copy->show_labels = show_labels;
    copy->opacity = opacity;
    for (const LabelingInfo* info : labeling_infos)
        if (info)
            copy->labeling_infos.append(info->clone(copy));
    return copy;
}

QVariantMap Drawing_info_impl::to_variant_map() const
{
    // Opacity is written twice, as a fraction and as a percentage of transparency: 0.75 gives (1 -
    // 0.75) * 100 = 25. A percentage that bounded_int32 cannot supply becomes 0.
    QVariantMap members {
        { show_labels_key, show_labels },
        { scale_symbols_key, scale_symbols },
        { transparency_key, bounded_int32((1.0 - double(opacity)) * 100.0).value_or(0) },
        { opacity_key, opacity },
    };
    if (!labeling_infos.isEmpty()) {
        QVariantList list;
        for (const LabelingInfo* info : labeling_infos)
            if (info)
                list.append(info->get_impl()->to_variant_map());
        members.insert(labeling_info_key, list);
    }
    if (renderer) {
        try {
            QVariantMap object;
            // The renderer's text is parsed back into a map so that it nests as an object instead
            // of a quoted string.
            json_to_variant_map(object, renderer->toJson());
            members.insert(renderer_key, object);
        } catch (const std::exception&) {
            // A renderer the engine cannot write goes without its member.
        }
    }
    return members;
}

void Drawing_info_impl::read_variant_map(const QVariantMap& members)
{
    // A missing flag reads as false, so text without "showLabels" turns labels off even if they
    // were on.
    show_labels = members.value(show_labels_key).toBool();
    scale_symbols = members.value(scale_symbols_key).toBool();
    // Transparency wins when both members are present: 25 gives 1 - 25 / 100 = 0.75. With neither,
    // the opacity stays as it was.
    if (members.contains(transparency_key))
        opacity = float(1.0 - variant_to_int32(members.value(transparency_key)) / 100.0);
    else if (members.contains(opacity_key))
        opacity = members.value(opacity_key).toFloat();
    read_labeling_infos(members.value(labeling_info_key).toList());

    const QVariantMap renderer_object = members.value(renderer_key).toMap();
    // An absent or empty renderer object keeps the current renderer, so this must stay the last
    // step of the read.
    if (renderer_object.isEmpty())
        return;
    Renderer* replaced = renderer;
    // The new renderer is made before the old one is deleted, so an exception here leaves the old
    // one in place.
    renderer = renderer_from_json(variant_map_to_json(renderer_object), this);
    // A renderer given through setRenderer normally has another parent or none, and then it is
    // left to its owner.
    if (replaced && replaced->parent() == this)
        delete replaced;
}

void Drawing_info_impl::read_labeling_infos(const QVariantList& list)
{
    // The label classes are deleted before the list is cleared, as clearing drops just the
    // pointers. An entry that is already null is harmless to delete.
    for (const QPointer<LabelingInfo>& info : qAsConst(labeling_infos))
        delete info.data();
    labeling_infos.clear();
    labeling_infos.reserve(list.size());
    for (const QVariant& element : list) {
        auto* info = new LabelingInfo(this);
        // An element that is no object gives an empty map but still adds a label class, so the
        // list keeps the length of the JSON array.
        info->get_impl()->read_variant_map(element.toMap());
        labeling_infos.append(info);
    }
}

} // namespace VexaRuntimeQt

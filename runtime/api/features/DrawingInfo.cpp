/*
 * Exposes the drawing settings of a layer through accessors that read and write the owned
 * implementation directly. JSON goes through a variant map in both directions, with the
 * implementation doing the mapping. Label classes and a renderer may be deleted elsewhere, so
 * callers must expect a null renderer and a shorter label list.
 */
#include "features/DrawingInfo.h"

#include "features/Drawing_info_impl.h"
#include "features/LabelingInfo.h"
#include "features/json_object.h"

#include "core/variant_to_json.h"
#include "symbology/Renderer.h"

namespace VexaRuntimeQt {

DrawingInfo::DrawingInfo(QObject* parent)
    : DrawingInfo(new Drawing_info_impl(), parent)
{ }

DrawingInfo::DrawingInfo(Drawing_info_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

DrawingInfo::~DrawingInfo() = default;

DrawingInfo* DrawingInfo::clone(QObject* parent) const
{
    return new DrawingInfo(m_impl->clone(), parent);
}

Renderer* DrawingInfo::renderer() const
{
    return m_impl->renderer;
}

void DrawingInfo::setRenderer(Renderer* renderer)
{
    // Changes the pointer but not the renderer's parent. A later fromJson goes by that parent to
    // tell a caller's renderer, which it leaves alone, from one it may delete.
    m_impl->renderer = renderer;
}

bool DrawingInfo::scaleSymbols() const
{
    return m_impl->scale_symbols;
}

void DrawingInfo::setScaleSymbols(bool scale)
{
    m_impl->scale_symbols = scale;
}

bool DrawingInfo::showLabels() const
{
    return m_impl->show_labels;
}

void DrawingInfo::setShowLabels(bool show)
{
    m_impl->show_labels = show;
}

float DrawingInfo::opacity() const
{
    return m_impl->opacity;
}

void DrawingInfo::setOpacity(float opacity)
{
    // NaN fails both comparisons, so it is ignored like any value out of range.
    if (opacity >= 0.0F && opacity <= 1.0F)
        m_impl->opacity = opacity;
}

QList<LabelingInfo*> DrawingInfo::labelingInfo() const
{
    QList<LabelingInfo*> infos;
    // Entries deleted elsewhere have become null and are left out of the result.
    for (const QPointer<LabelingInfo>& info : qAsConst(m_impl->labeling_infos))
        if (info)
            infos.append(info.data());
    return infos;
}

void DrawingInfo::fromJson(const QString& json)
{
    const QVariantMap members = json_object(json);
    m_impl->read_variant_map(members);
}

QString DrawingInfo::toJson() const
{
    return variant_map_to_json(m_impl->to_variant_map());
}

} // namespace VexaRuntimeQt

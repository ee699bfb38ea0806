#pragma once

#include "features/LabelingInfo.h"

#include "core/Object_impl.h"
#include "symbology/Renderer.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

namespace VexaRuntimeQt {

// How a service layer is drawn: renderer, opacity, symbol scaling, labels and
// label classes. The label classes and a renderer read from JSON are Qt
// children of this implementation, deleted when a later reading replaces
// them; a renderer the caller sets stays the caller's, and a deleted one
// reads null.
class Drawing_info_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Drawing_info_impl(QObject* parent = nullptr);
    ~Drawing_info_impl() override;

    // A deep copy without Qt parent: the renderer and every label class
    // cloned as its own children.
    Drawing_info_impl* clone() const;
    // "labelingInfo" when there are label classes, "opacity", "renderer"
    // when set, "scaleSymbols", "showLabels", "transparency" (the opacity's
    // complement in whole percent, rounded, so a saved opacity reads back
    // the same).
    QVariantMap to_variant_map() const;
    // "transparency" wins over "opacity"; the label classes are replaced
    // (emptied when absent); a non-empty "renderer" replaces the renderer.
    void read_variant_map(const QVariantMap& members);

    // Guarded: a caller may delete a label class it was handed.
    QList<QPointer<LabelingInfo>> labeling_infos;
    QPointer<Renderer> renderer;
    bool scale_symbols = false;
    bool show_labels = true;
    float opacity = 1.0F;

private:
    void read_labeling_infos(const QVariantList& list);
};

} // namespace VexaRuntimeQt

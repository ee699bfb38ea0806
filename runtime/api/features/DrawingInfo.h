#pragma once

#include "core/Object.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Drawing_info_impl;
class LabelingInfo;
class Renderer;

// How a service layer is drawn ("drawingInfo" of its description): the
// renderer, the opacity, whether symbols scale and labels show, and the
// label classes.
class DrawingInfo : public Object
{
    Q_OBJECT

public:
    // Opacity 1, labels shown, symbols not scaled, no renderer, no labels.
    explicit DrawingInfo(QObject* parent = nullptr);
    // Adopts the implementation (made a Qt child of this object).
    DrawingInfo(Drawing_info_impl* impl, QObject* parent);
    ~DrawingInfo() override;

    // A deep copy: its own renderer and label classes.
    DrawingInfo* clone(QObject* parent = nullptr) const;

    // Null when none is set (or the caller's renderer was deleted).
    Renderer* renderer() const;
    // Stored as given: the caller keeps ownership.
    void setRenderer(Renderer* renderer);
    bool scaleSymbols() const;
    void setScaleSymbols(bool scale);
    bool showLabels() const;
    void setShowLabels(bool show);
    float opacity() const;
    // Ignored outside [0, 1].
    void setOpacity(float opacity);
    // Owned by this drawing info.
    QList<LabelingInfo*> labelingInfo() const;

    void fromJson(const QString& json);
    QString toJson() const;

    Drawing_info_impl* get_impl() const { return m_impl; }

private:
    Drawing_info_impl* m_impl;
};

} // namespace VexaRuntimeQt

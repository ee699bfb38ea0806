#pragma once

#include "features/DrawingInfo.h"
#include "features/Layer_info_impl.h"

#include "core/TimeOptions.h"

#include <QPointer>

namespace VexaRuntimeQt {

// A sub-layer as a dynamic map service is asked to draw it: a layer info
// with a drawing override, time options and a visibility that stays on the
// client. Drawing info and time options read from JSON are Qt children of
// this implementation (deleted when a later reading replaces them); those
// the caller sets stay the caller's, and deleted ones read null.
class Dynamic_layer_info_impl : public Layer_info_impl
{
    Q_OBJECT

public:
    explicit Dynamic_layer_info_impl(QObject* parent = nullptr);
    ~Dynamic_layer_info_impl() override;

    // "definitionExpression", "drawingInfo", "id", "layerTimeOptions",
    // "source", each where set; never the visibility.
    QString to_json() const override;
    // A "source" of another type keeps the source.
    void from_json(const QString& json) override;
    // Deep: its own source, drawing info and time options.
    Layer_info_impl* clone() const override;
    QVariantMap to_variant_map() const override;

    TimeOptions* time_options() const { return m_time_options; }
    void set_time_options(TimeOptions* options) { m_time_options = options; }
    DrawingInfo* drawing_info() const { return m_drawing_info; }
    void set_drawing_info(DrawingInfo* info) { m_drawing_info = info; }
    bool is_visible() const { return m_visible; }
    void set_visible(bool visible) { m_visible = visible; }

private:
    Dynamic_layer_info_impl(const Dynamic_layer_info_impl& other);

    QPointer<TimeOptions> m_time_options;
    QPointer<DrawingInfo> m_drawing_info;
    bool m_visible = true;
};

} // namespace VexaRuntimeQt

#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Whether labels show, and the map scales between which they do.
class Label_visibility_control
{
public:
    virtual ~Label_visibility_control() = default;

    virtual bool labels_visible() const { return m_labels_visible; }
    virtual void set_labels_visible(bool visible) { m_labels_visible = visible; }
    // The largest scale denominator at which labels show; 0 or less: no limit.
    virtual double label_min_scale() const { return m_label_min_scale; }
    virtual void set_label_min_scale(double scale) { m_label_min_scale = scale; }
    // The smallest scale denominator at which labels show; 0 or less: no limit.
    virtual double label_max_scale() const { return m_label_max_scale; }
    virtual void set_label_max_scale(double scale) { m_label_max_scale = scale; }
    // A NaN scale is outside every positive limit.
    virtual bool labels_visible_at_scale(double scale) const;

protected:
    bool m_labels_visible = true;
    double m_label_min_scale = 10'000'000.0;
    double m_label_max_scale = 0.0;
};

} // namespace Vexa_runtimecore::Map_renderer

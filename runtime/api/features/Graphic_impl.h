#pragma once

#include "features/Feature_impl.h"

namespace VexaRuntimeQt {

class Graphics_layer_link;

// A feature that draws: symbol, draw order, visibility and selection live in
// the engine graphic too. While on a graphics layer it knows the layer.
class Graphic_impl : public Feature_impl
{
public:
    // An empty engine graphic.
    Graphic_impl();
    // The engine graphic, then the symbol, the geometry and the attributes.
    Graphic_impl(const Geometry& geometry, const Symbol& symbol);
    Graphic_impl(const Geometry& geometry, const Symbol& symbol, const QVariantMap& attributes);
    // Wraps an engine graphic a graphics layer holds.
    explicit Graphic_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_2D> graphic);
    // The feature part copied, no layer.
    Graphic_impl(const Graphic_impl& other);
    // Off its layer first (without deleting this object).
    ~Graphic_impl() override;

    // The engine graphic's id; -1 without one.
    qint64 unique_id() const override;
    QString to_json_text(const SpatialReference& out_sr) const override;
    Symbol symbol() const override;
    Feature_impl* clone() const override;
    // The feature part, then "symbol" (a non-empty object), "drawOrder",
    // "visible" and "selected", each only when present.
    void read_json_parts(
        const Feature_json_parts& parts, const SpatialReference& sr, const QString& object_id_field) override;

    // Makes the engine graphic when missing; a symbol without engine symbol
    // changes nothing more.
    void set_symbol(const Symbol& symbol);
    void set_draw_order(int draw_order);

    Graphics_layer_link* layer() const { return layer_; }
    void set_layer(Graphics_layer_link* layer) { layer_ = layer; }

private:
    Graphics_layer_link* layer_ = nullptr;
};

} // namespace VexaRuntimeQt

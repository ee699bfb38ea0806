#include "features/Graphic_impl.h"

#include "features/Feature_json_parts.h"
#include "features/Graphics_layer_link.h"

#include "core/variant_integers.h"
#include "symbology/Symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/graphic/Graphic_2D.h"

namespace VexaRuntimeQt {

Graphic_impl::Graphic_impl()
{
    ensure_engine_graphic();
}

Graphic_impl::Graphic_impl(const Geometry& geometry, const Symbol& symbol)
{
    ensure_engine_graphic();
    set_symbol(symbol);
    set_geometry(geometry);
}

Graphic_impl::Graphic_impl(const Geometry& geometry, const Symbol& symbol, const QVariantMap& attributes)
    : Graphic_impl(geometry, symbol)
{
    set_attributes(attributes);
}

Graphic_impl::Graphic_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_2D> graphic)
    : Feature_impl(std::move(graphic))
{ }

Graphic_impl::Graphic_impl(const Graphic_impl& other)
    : Feature_impl(other)
{ }

Graphic_impl::~Graphic_impl()
{
    if (layer_) {
        Graphics_layer_link* layer = layer_;
        layer_ = nullptr;
        layer->remove_graphic(unique_id(), false);
    }
}

qint64 Graphic_impl::unique_id() const
{
    return engine_graphic() ? engine_graphic()->id() : -1;
}

QString Graphic_impl::to_json_text(const SpatialReference& out_sr) const
{
    auto members = json_members(out_sr);
    const QString symbol_text = symbol().toJson();
    // Only an object with members: an empty symbol writes "" or "{}".
    if (symbol_text.contains(QLatin1Char('"')))
        members.emplace_back(QStringLiteral("symbol"), symbol_text);
    return json_object_text(members);
}

Symbol Graphic_impl::symbol() const
{
    if (!engine_graphic())
        return Symbol();
    return symbol_from_engine(engine_graphic()->symbol());
}

Feature_impl* Graphic_impl::clone() const
{
    return new Graphic_impl(*this);
}

void Graphic_impl::read_json_parts(
    const Feature_json_parts& parts, const SpatialReference& sr, const QString& object_id_field)
{
    Feature_impl::read_json_parts(parts, sr, object_id_field);
    Vexa_runtimecore::Map_renderer::Graphic_2D& graphic = ensure_engine_graphic();
    if (parts.symbol)
        set_symbol(Symbol::fromJson(*parts.symbol));
    if (parts.draw_order)
        graphic.set_draw_order(variant_to_int32(*parts.draw_order));
    if (parts.visible)
        graphic.set_visible(parts.visible->toBool());
    if (parts.selected)
        graphic.set_selected(parts.selected->toBool());
}

void Graphic_impl::set_symbol(const Symbol& symbol)
{
    Vexa_runtimecore::Map_renderer::Graphic_2D& graphic = ensure_engine_graphic();
    if (auto engine = engine_symbol_of(symbol))
        graphic.set_symbol(std::move(engine));
}

void Graphic_impl::set_draw_order(int draw_order)
{
    if (engine_graphic())
        engine_graphic()->set_draw_order(draw_order);
}

} // namespace VexaRuntimeQt

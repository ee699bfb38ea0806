#include "features/Graphic.h"

#include "features/Graphic_impl.h"

#include "map_renderer/graphic/Graphic_2D.h"

namespace VexaRuntimeQt {

Graphic::Graphic(QObject* parent)
    : Feature(new Graphic_impl(), parent)
{ }

Graphic::Graphic(const Geometry& geometry, const Symbol& symbol, QObject* parent)
    : Feature(new Graphic_impl(geometry, symbol), parent)
{ }

Graphic::Graphic(const Geometry& geometry, const Symbol& symbol, const QVariantMap& attributes, QObject* parent)
    : Feature(new Graphic_impl(geometry, symbol, attributes), parent)
{ }

Graphic::Graphic(Graphic_impl* impl, QObject* parent)
    : Feature(impl, parent)
{ }

Graphic::~Graphic() = default;

Graphic_impl* Graphic::get_graphic_impl() const
{
    return static_cast<Graphic_impl*>(get_impl());
}

Feature* Graphic::createInstance(QObject* parent) const
{
    return new Graphic(static_cast<Graphic_impl*>(get_graphic_impl()->clone()), parent);
}

int Graphic::drawOrder() const
{
    const auto& graphic = get_impl()->engine_graphic();
    return graphic ? graphic->draw_order() : -1;
}

void Graphic::setDrawOrder(int drawOrder)
{
    get_graphic_impl()->set_draw_order(drawOrder);
}

bool Graphic::isVisible() const
{
    const auto& graphic = get_impl()->engine_graphic();
    return graphic && graphic->visible();
}

void Graphic::setVisible(bool visible)
{
    if (const auto& graphic = get_impl()->engine_graphic())
        graphic->set_visible(visible);
}

bool Graphic::isSelected() const
{
    const auto& graphic = get_impl()->engine_graphic();
    return graphic && graphic->selected();
}

void Graphic::setSelected(bool selected)
{
    if (const auto& graphic = get_impl()->engine_graphic())
        graphic->set_selected(selected);
}

void Graphic::setSymbol(const Symbol& symbol)
{
    get_graphic_impl()->set_symbol(symbol);
}

} // namespace VexaRuntimeQt

#include "layers/GraphicsLayer.h"

#include "layers/Graphics_layer_impl.h"

#include "geometry/Point.h"

namespace VexaRuntimeQt {

GraphicsLayer::GraphicsLayer(QObject* parent)
    : GraphicsLayer(new Graphics_layer_impl(), parent)
{ }

GraphicsLayer::GraphicsLayer(const RenderingMode& renderingMode, QObject* parent)
    : GraphicsLayer(new Graphics_layer_impl(renderingMode, nullptr), parent)
{ }

GraphicsLayer::GraphicsLayer(Graphics_layer_impl* impl, QObject* parent)
    : Layer(impl, parent)
{
    qRegisterMetaType<QList<qint64>>("QList<qint64>");
    relay_signal(impl, &Graphics_layer_impl::graphic_ids_complete, this, &GraphicsLayer::graphicIdsComplete);
}

GraphicsLayer::~GraphicsLayer() = default;

Graphics_layer_impl* GraphicsLayer::graphics_implementation() const
{
    return static_cast<Graphics_layer_impl*>(implementation());
}

qint64 GraphicsLayer::addGraphic(Graphic* graphic)
{
    return graphics_implementation()->add_graphic(graphic);
}

Graphic* GraphicsLayer::graphic(const qint64& id)
{
    return graphics_implementation()->graphic(id);
}

QList<qint64> GraphicsLayer::graphicIds() const
{
    return graphics_implementation()->graphic_ids();
}

int GraphicsLayer::numberOfGraphics() const
{
    return graphics_implementation()->graphic_count();
}

void GraphicsLayer::removeGraphic(const qint64& id)
{
    graphics_implementation()->remove_graphic(id, true);
}

void GraphicsLayer::removeAllGraphics()
{
    graphics_implementation()->remove_all_graphics();
}

bool GraphicsLayer::updateGraphic(const qint64& id, const QVariantMap& attributes)
{
    return graphics_implementation()->update_graphic_attributes(id, attributes);
}

bool GraphicsLayer::updateGraphic(const qint64& id, const Geometry& geometry)
{
    return graphics_implementation()->update_graphic_geometry(id, geometry);
}

bool GraphicsLayer::updateGraphic(const qint64& id, const Symbol& symbol)
{
    return graphics_implementation()->update_graphic_symbol(id, symbol);
}

bool GraphicsLayer::updateGraphic(const qint64& id, Graphic* graphic)
{
    return graphics_implementation()->replace_graphic(id, graphic);
}

void GraphicsLayer::moveGraphic(const qint64& id, const Point& point)
{
    graphics_implementation()->move_graphic(id, point);
}

bool GraphicsLayer::updateGraphicDrawOrder(const qint64& id, const int& drawOrder)
{
    return graphics_implementation()->update_graphic_draw_order(id, drawOrder);
}

bool GraphicsLayer::bringGraphicToFront(const qint64& id)
{
    return graphics_implementation()->bring_graphic_to_front(id);
}

bool GraphicsLayer::sendGraphicToBack(const qint64& id)
{
    return graphics_implementation()->send_graphic_to_back(id);
}

int GraphicsLayer::maxDrawOrder() const
{
    return graphics_implementation()->max_draw_order();
}

int GraphicsLayer::minDrawOrder() const
{
    return graphics_implementation()->min_draw_order();
}

bool GraphicsLayer::isGraphicVisible(const qint64& id) const
{
    return graphics_implementation()->is_graphic_visible(id);
}

void GraphicsLayer::setGraphicVisible(const qint64& id, const bool& visible)
{
    graphics_implementation()->set_graphic_visible(id, visible);
}

bool GraphicsLayer::isGraphicSelected(const qint64& id) const
{
    return graphics_implementation()->is_graphic_selected(id);
}

void GraphicsLayer::selectGraphic(const qint64& id)
{
    graphics_implementation()->select_graphic(id);
}

void GraphicsLayer::unselectGraphic(const qint64& id)
{
    graphics_implementation()->unselect_graphic(id);
}

void GraphicsLayer::clearSelection()
{
    graphics_implementation()->clear_selection();
}

QList<qint64> GraphicsLayer::selectionIds() const
{
    return graphics_implementation()->selected_ids();
}

QColor GraphicsLayer::selectionColor() const
{
    return graphics_implementation()->selection_color();
}

void GraphicsLayer::setSelectionColor(const QColor& color)
{
    graphics_implementation()->set_selection_color(color);
}

Symbol GraphicsLayer::selectionSymbol() const
{
    return graphics_implementation()->selection_symbol();
}

void GraphicsLayer::setSelectionSymbol(const Symbol& symbol)
{
    graphics_implementation()->set_selection_symbol(symbol);
}

bool GraphicsLayer::hasRenderer() const
{
    return graphics_implementation()->has_renderer();
}

Renderer* GraphicsLayer::renderer()
{
    return graphics_implementation()->renderer();
}

void GraphicsLayer::setRenderer(Renderer* renderer)
{
    graphics_implementation()->set_renderer(renderer);
}

int GraphicsLayer::renderingMode() const
{
    return graphics_implementation()->rendering_mode();
}

int GraphicsLayer::markerRotationMode() const
{
    return graphics_implementation()->marker_rotation_mode();
}

void GraphicsLayer::setMarkerRotationMode(int mode)
{
    graphics_implementation()->set_marker_rotation_mode(mode);
}

void GraphicsLayer::findGraphics(const float& x, const float& y, const int& tolerance, const int& maxResults)
{
    graphics_implementation()->find_graphics(x, y, tolerance, maxResults);
}

} // namespace VexaRuntimeQt

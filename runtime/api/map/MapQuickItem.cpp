#include "map/MapQuickItem.h"

#include "map/Map_quick_item_impl.h"

#include <exception>

namespace VexaRuntimeQt {

MapQuickItem::MapQuickItem(QQuickItem* parent)
    : QQuickItem(parent)
{ }

MapQuickItem::~MapQuickItem() = default;

MapQuickItem* MapQuickItem::create(Map* map, QQuickItem* parent)
{
    try {
        return new Map_quick_item_impl(map, parent);
    } catch (const std::exception& error) {
        qWarning("The map view cannot be made: %s", error.what());
    } catch (...) {
        qWarning("The map view cannot be made");
    }
    return nullptr;
}

} // namespace VexaRuntimeQt

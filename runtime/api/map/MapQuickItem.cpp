#include "map/MapQuickItem.h"

#include "core/guarded_call.h"
#include "map/Map_quick_item_impl.h"

#include <exception>

namespace VexaRuntimeQt {

MapQuickItem::MapQuickItem(QQuickItem* parent)
    : QQuickItem(parent)
{ }

MapQuickItem::~MapQuickItem() = default;

MapQuickItem* MapQuickItem::create(Map* map, QQuickItem* parent)
{
    return guarded([&]() -> MapQuickItem* { return new Map_quick_item_impl(map, parent); },
        [](const char* what) {
            if (what)
                qWarning("The map view cannot be made: %s", what);
            else
                qWarning("The map view cannot be made");
        });
}

} // namespace VexaRuntimeQt

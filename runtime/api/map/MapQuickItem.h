#pragma once

#include <QQuickItem>

namespace VexaRuntimeQt {

class Map;

// The public base of the Qt Quick item that shows a map (QQuickItem brings
// the QML parser status).
class MapQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit MapQuickItem(QQuickItem* parent = nullptr);
    ~MapQuickItem() override;

    // A new item showing the map, attached to it; null when the item cannot
    // be made (the map is then left without a view). Who deletes the map:
    // see Map.
    static MapQuickItem* create(Map* map, QQuickItem* parent);
};

} // namespace VexaRuntimeQt

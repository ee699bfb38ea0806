#pragma once

#include "map_renderer/map/Map.h"

#include <QObject>

Q_DECLARE_INTERFACE(Vexa_runtimecore::Map_renderer::Map::Draw_request_callback,
    "Vexa_runtimecore::Map_renderer::Map::Draw_request_callback")

namespace VexaRuntimeQt {

// The engine map's draw requests as a Qt signal. The engine calls
// draw_requested on any of its threads; the signal is that call, and reaches
// the map on the GUI thread through an automatic connection.
class Draw_request_callback : public QObject, public Vexa_runtimecore::Map_renderer::Map::Draw_request_callback
{
    Q_OBJECT
    Q_INTERFACES(Vexa_runtimecore::Map_renderer::Map::Draw_request_callback)

public:
    Draw_request_callback();
    ~Draw_request_callback() override;

signals:
    void draw_requested() override;
};

} // namespace VexaRuntimeQt

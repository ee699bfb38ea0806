#include "map/MapView.h"

#include <QtGlobal>

namespace VexaRuntimeQt {

MapView::~MapView() = default;

int MapView::getWidth()
{
    qWarning("WARNING: In MapView::getWidth");
    return 0;
}

int MapView::getHeight()
{
    qWarning("WARNING: In MapView::getHeight");
    return 0;
}

void MapView::draw_requested()
{
    qWarning("WARNING: In MapView::draw_requested");
}

int MapView::is_touch_enabled()
{
    return 0;
}

std::shared_ptr<Vexa_runtimecore::HAL::Device> MapView::device()
{
    qWarning("WARNING: In MapView::device");
    return nullptr;
}

void MapView::make_context_current()
{
    qWarning("WARNING: In MapView::make_context_current");
}

void MapView::ungrab_mouse() { }

QObject* MapView::getParent()
{
    qWarning("WARNING: In MapView::getParent");
    return nullptr;
}

} // namespace VexaRuntimeQt

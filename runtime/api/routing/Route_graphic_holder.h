#pragma once

#include <QMetaObject>

namespace VexaRuntimeQt {

class Graphic;

// The route graphic that every copy of a route shares. It forgets a graphic
// destroyed elsewhere, and when the last copy lets go it deletes the graphic
// unless a Qt parent or a graphics layer holds it.
class Route_graphic_holder
{
public:
    explicit Route_graphic_holder(Graphic* graphic);
    Route_graphic_holder(const Route_graphic_holder&) = delete;
    Route_graphic_holder& operator=(const Route_graphic_holder&) = delete;
    ~Route_graphic_holder();

    Graphic* graphic() const { return graphic_; }
    // The graphic is left to others at the end (a route given another one).
    void release() { owned_ = false; }

private:
    Graphic* graphic_;
    bool owned_ = true;
    QMetaObject::Connection destroyed_;
};

} // namespace VexaRuntimeQt

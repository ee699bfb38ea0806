#pragma once

#include <QtGlobal>

namespace VexaRuntimeQt {

// The graphics layer that holds a graphic, as the graphic sees it: a graphic
// that dies while on a layer takes itself off first, so the layer never
// keeps a graphic whose object is gone. The layer sets and clears the link
// (Graphic_impl::set_layer) and clears it before it dies itself.
class Graphics_layer_link
{
public:
    // Forgets the graphic of that id; deletes its object only when asked.
    virtual void remove_graphic(qint64 id, bool delete_graphic) = 0;

protected:
    Graphics_layer_link() = default;
    Graphics_layer_link(const Graphics_layer_link&) = default;
    Graphics_layer_link& operator=(const Graphics_layer_link&) = default;
    ~Graphics_layer_link() = default;
};

} // namespace VexaRuntimeQt

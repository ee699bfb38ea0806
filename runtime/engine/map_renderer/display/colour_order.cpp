/*
 * Keeps one atomic colour order for the process and converts 32-bit colours by it.
 */
#include "map_renderer/display/colour_order.h"

#include <atomic>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::atomic<Colour_order> process_order { Colour_order::unset };

} // namespace

void set_colour_order(Colour_order order)
{
    process_order.store(order);
}

Colour_order colour_order()
{
    return process_order.load();
}

std::uint32_t convert_colour_order(std::uint32_t colour)
{
    Colour_order order = Colour_order::unset;
    // A failed exchange writes the stored value into order, so afterwards order holds the setting
    // in force either way.
    if (process_order.compare_exchange_strong(order, Colour_order::keep))
        order = Colour_order::keep;
    if (order != Colour_order::swap)
        return colour;
    // 0x11223344 becomes 0x11443322.
    return (colour & 0xFF00FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}

} // namespace Vexa_runtimecore::Map_renderer

#include "symbology/packed_color.h"

namespace VexaRuntimeQt {

std::uint32_t packed_color(const QColor& color)
{
    // An invalid QColor answers 0 for every component: transparent black.
    return static_cast<std::uint32_t>(color.red() & 0xff) | static_cast<std::uint32_t>(color.green() & 0xff) << 8
        | static_cast<std::uint32_t>(color.blue() & 0xff) << 16
        | static_cast<std::uint32_t>(color.alpha() & 0xff) << 24;
}

QColor color_from_packed(std::uint32_t word)
{
    return QColor(int(word & 0xff), int(word >> 8 & 0xff), int(word >> 16 & 0xff), int(word >> 24));
}

} // namespace VexaRuntimeQt

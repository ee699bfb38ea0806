#pragma once

#include <QColor>

#include <cstdint>

namespace VexaRuntimeQt {

// Engine colours are one word: red | green << 8 | blue << 16 | alpha << 24.
std::uint32_t packed_color(const QColor& color);
QColor color_from_packed(std::uint32_t word);

} // namespace VexaRuntimeQt

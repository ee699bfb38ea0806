#pragma once

#include <QImage>
#include <QString>

namespace VexaRuntimeQt {

// The size class a screen of this effective DPI (logical DPI times device
// pixel ratio) takes: "small", "medium" or "large"; large_symbols doubles
// the thresholds.
QString resource_size_class(int effective_dpi, bool large_symbols);

// The primary screen's effective DPI, truncated; 96 without a screen.
int effective_screen_dpi();

// ":/images/res/[subfolder/]name-class.extension" in the screen's size
// class (a missing large file falls back to medium), premultiplied when it
// has alpha, with the screen's device pixel ratio. Null when not found.
QImage load_resource_image(const QString& name, const QString& extension, const QString& subfolder, bool large_symbols);
// The same for a given effective DPI and device pixel ratio.
QImage load_resource_image_for(const QString& name, const QString& extension, const QString& subfolder,
    bool large_symbols, int effective_dpi, qreal device_pixel_ratio);

} // namespace VexaRuntimeQt

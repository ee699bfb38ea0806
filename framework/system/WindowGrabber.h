#pragma once

#include <QImage>
#include <QRect>

// Pictures of the application's first Qt Quick window, for Velkit's grab
// methods.
class WindowGrabber
{
public:
    // The window's contents, cropped to the rectangle when it has a positive
    // size; a null image when there is no Qt Quick window.
    static QImage grab(const QRect& rect);

    static bool grabToClipboard(const QRect& rect);
    static bool grabToFile(const QString& path, const QRect& rect);
};

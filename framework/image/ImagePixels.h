#pragma once

#include <QColor>
#include <QImage>

// Pixel writes that give the intended colour in every image format, Qt's
// indexed formats included, where the colour becomes an entry of the colour
// table.
class ImagePixels
{
public:
    // Whether the number is one of Qt's image formats (Format_Invalid counts).
    static bool isFormat(int format);

    // An image whose pixels are all transparent, or black in a format without
    // alpha; an indexed image gets a colour table with one transparent entry.
    // Null when a side is 0 or less, the format is Format_Invalid or the
    // memory cannot be had.
    static QImage blank(int width, int height, QImage::Format format);

    static void fill(QImage& image, const QColor& color);
    // Coordinates outside the image change nothing.
    static void setPixel(QImage& image, int x, int y, const QColor& color);

private:
    // The colour's entry in an indexed image's colour table: an equal entry,
    // else a new one while the table has room, else the nearest.
    static uint colorIndex(QImage& image, QRgb color);
};

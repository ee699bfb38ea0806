#pragma once

#include <QColor>

// Colour helpers behind Velkit.alphaColor and Velkit.contrastColor.
class ColorUtility
{
public:
    // The colour with its alpha channel set to alpha (0 to 1).
    static QColor alphaColor(const QColor& color, qreal alpha);

    // Black or white, whichever reads on the colour, optionally tinted by a
    // translucent tint laid over it.
    static QColor contrastColor(const QColor& color, const QColor& tintColor = QColor());
};

#include "ColorUtility.h"

QColor ColorUtility::alphaColor(const QColor& color, qreal alpha)
{
    QColor result(color);
    result.setAlphaF(qBound(0.0, alpha, 1.0));
    return result;
}

QColor ColorUtility::contrastColor(const QColor& color, const QColor& tintColor)
{
    const int grey = (color.red() * 11 + color.green() * 16 + color.blue() * 5) / 32;
    const QColor base = grey > 128 ? QColor(Qt::black) : QColor(Qt::white);

    if (!tintColor.isValid() || tintColor.alpha() == 0)
        return base;
    if (tintColor.alpha() == 255)
        return tintColor;

    const qreal a = tintColor.alphaF();
    const auto mix = [a](qreal tint, qreal under) { return tint * a + under * (1 - a); };
    return QColor::fromRgbF(mix(tintColor.redF(), base.redF()), mix(tintColor.greenF(), base.greenF()),
        mix(tintColor.blueF(), base.blueF()), base.alphaF() * (1 - a) + a);
}

#include "base/ColorUtility.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorUtility, ContrastPicksBlackOrWhiteByGreyValue)
{
    EXPECT_EQ(ColorUtility::contrastColor(Qt::white), QColor(Qt::black));
    EXPECT_EQ(ColorUtility::contrastColor(Qt::black), QColor(Qt::white));
    // grey = (r*11 + g*16 + b*5) / 32 in whole numbers: 128 is not above 128.
    EXPECT_EQ(ColorUtility::contrastColor(QColor(128, 128, 128)), QColor(Qt::white));
    EXPECT_EQ(ColorUtility::contrastColor(QColor(130, 129, 129)), QColor(Qt::black));
    // Pure green: 255*16/32 = 127 -> white; yellow: (255*27)/32 = 215 -> black.
    EXPECT_EQ(ColorUtility::contrastColor(QColor(0, 255, 0)), QColor(Qt::white));
    EXPECT_EQ(ColorUtility::contrastColor(QColor(255, 255, 0)), QColor(Qt::black));
}

TEST(ColorUtility, ContrastTint)
{
    EXPECT_EQ(ColorUtility::contrastColor(Qt::white, QColor()), QColor(Qt::black));
    EXPECT_EQ(ColorUtility::contrastColor(Qt::white, QColor(255, 0, 0, 0)), QColor(Qt::black));
    EXPECT_EQ(ColorUtility::contrastColor(Qt::white, QColor(255, 0, 0)), QColor(255, 0, 0));

    QColor half(255, 0, 0);
    half.setAlphaF(0.5);
    const QColor mixed = ColorUtility::contrastColor(Qt::white, half); // red over black
    EXPECT_NEAR(mixed.redF(), 0.5, 0.01);
    EXPECT_NEAR(mixed.greenF(), 0.0, 0.01);
    EXPECT_NEAR(mixed.alphaF(), 1.0, 0.001);

    const QColor overWhite = ColorUtility::contrastColor(Qt::black, half);
    EXPECT_NEAR(overWhite.redF(), 1.0, 0.01);
    EXPECT_NEAR(overWhite.greenF(), 0.5, 0.01);
}

TEST(ColorUtility, AlphaColor)
{
    const QColor c = ColorUtility::alphaColor(QColor(10, 20, 30), 0.25);
    EXPECT_EQ(c.red(), 10);
    EXPECT_NEAR(c.alphaF(), 0.25, 0.005);
}

} // namespace

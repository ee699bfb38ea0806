// Swatch images of symbols: the size asked for, the drawn colours, the
// background wherever nothing is drawn, and sizes the engine cannot draw.

#include "symbology/MarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Symbol_impl.h"
#include "symbology/TextSymbol.h"

#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Polyline.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VexaRuntimeQt;

namespace SymbolImageTest {

// The ring runs clockwise with y pointing up, and no segment is added back to (0, 0). Each call
// builds a new polygon, so two results share nothing at the start.
Polygon square()
{
    Polygon polygon;
    polygon.startPath(0, 0);
    polygon.lineTo(0, 10);
    polygon.lineTo(10, 10);
    polygon.lineTo(10, 0);
    return polygon;
}

Polyline segment()
{
    Polyline line;
    line.startPath(0, 0);
    line.lineTo(10, 10);
    return line;
}

// An allocation that held other data: the next image of the same size may
// be given the same memory.
void dirty_the_heap(int width, int height)
{
    // At four bytes a pixel, a 48 x 24 image fills 4608 bytes with 0x5a. The image is freed on
    // return, which leaves that pattern in the heap for the next allocation to find.
    QImage garbage(width, height, QImage::Format_ARGB32);
    std::memset(garbage.bits(), 0x5a, size_t(garbage.sizeInBytes()));
}

TEST(SymbolToImage, GivesTheSizeAskedForWhateverTheSymbol)
{
    const Polygon area = square();
    // The subclass values are stored as plain Symbol, and the implementation each one carries
    // decides what is drawn. The last two hold no engine symbol and must still give a full-sized
    // image.
    const Symbol symbols[]
        = { SimpleFillSymbol(), SimpleLineSymbol(), SimpleMarkerSymbol(), TextSymbol(), Symbol(), MarkerSymbol() };
    for (const Symbol& symbol : symbols) {
        const QImage image = symbol.toImage(area, 64, 32, Qt::white);
        EXPECT_EQ(image.size(), QSize(64, 32)) << symbol.type();
    }
}

TEST(SymbolToImage, DrawsTheFillOverTheBackground)
{
    const Polygon area = square();
    // Built separately rather than copied from area, so a change made through storage shared with
    // area could not alter both and go unseen.
    const Polygon before = square();
    ASSERT_TRUE(area.equals(before));
    const Geometry_impl* impl = area.get_impl();
    // A line made from an empty Symbol means no outline, so the middle pixel can only come from
    // the fill or the background.
    const SimpleFillSymbol fill(QColor(255, 0, 0), SimpleFillSymbolStyleSolid, SimpleLineSymbol(Symbol {}));
    const QImage image = fill.toImage(area, 64, 32, QColor(0, 0, 255));
    ASSERT_EQ(image.size(), QSize(64, 32));
    EXPECT_EQ(image.pixelColor(32, 16), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 255)) << "the swatch leaves the corners";
    EXPECT_TRUE(area.equals(before)) << "the geometry only gives its type";
    // The same implementation pointer shows that drawing neither replaced nor detached the
    // geometry's data.
    EXPECT_EQ(area.get_impl(), impl);
}

TEST(SymbolToImage, DrawsPointAndLineSwatches)
{
    // The square is 12 across and the image 32, so the centre pixel is covered and the corner is
    // not.
    const SimpleMarkerSymbol marker(QColor(0, 255, 0), 12, SimpleMarkerSymbolStyleSquare);
    const QImage point_image = marker.toImage(Point(1, 2), 32, 32, Qt::transparent);
    EXPECT_EQ(point_image.pixelColor(16, 16), QColor(0, 255, 0));
    EXPECT_EQ(point_image.pixelColor(0, 0).alpha(), 0);

    const SimpleLineSymbol line(QColor(0, 0, 0), 4, SimpleLineSymbolStyleSolid);
    const QImage line_image = line.toImage(segment(), 32, 32, Qt::white);
    EXPECT_EQ(line_image.pixelColor(16, 16), QColor(0, 0, 0));
    EXPECT_EQ(line_image.pixelColor(31, 0), QColor(Qt::white));
}

TEST(SymbolToImage, WhatIsNotDrawnShowsTheBackgroundNotOldMemory)
{
    struct Case
    {
        const char* name;
        Symbol symbol;
        Geometry geometry;
        QColor background;
        QColor expected;
    };
    // An empty polygon still has a type, while Geometry() has none. An invalid background counts
    // as fully transparent black.
    const Case cases[] = {
        { "empty symbol", MarkerSymbol(), Point(1, 2), QColor(10, 20, 30), QColor(10, 20, 30) },
        { "empty geometry", SimpleFillSymbol(), Polygon(), QColor(10, 20, 30), QColor(10, 20, 30) },
        { "null geometry", SimpleFillSymbol(), Geometry(), QColor(40, 50, 60), QColor(40, 50, 60) },
        { "invalid colour", SimpleFillSymbol(), Polygon(), QColor(), QColor(0, 0, 0, 0) },
    };
    for (const Case& c : cases) {
        // Repeated for each case at exactly the size drawn next. Left-over bytes would read as 90
        // in each ARGB32 channel, which matches no expected colour.
        dirty_the_heap(48, 24);
        const QImage image = c.symbol.toImage(c.geometry, 48, 24, c.background);
        // Has to stop the test: a null image has no rows, so the loops below would check nothing
        // and pass.
        ASSERT_EQ(image.size(), QSize(48, 24)) << c.name;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixelColor(x, y), c.expected) << c.name << " at " << x << ", " << y;
    }
}

TEST(SymbolToImage, SizesTheEngineCannotDrawFailCleanly)
{
    const SimpleFillSymbol fill;
    const Polygon area = square();
    // Zero, negative and too long sides, then two limits: 16385 is one past the longest side
    // accepted, and 16384 x 16384 fails although each side alone is allowed. That last one has
    // 268435456 pixels, 1 GiB at four bytes each.
    for (const QSize size : { QSize(0, 32), QSize(32, 0), QSize(-1, 32), QSize(32, -5), QSize(100000, 1),
             QSize(1, 100000), QSize(100000, 100000), QSize(16385, 16), QSize(16384, 16384) }) {
        EXPECT_TRUE(fill.toImage(area, size.width(), size.height(), Qt::white).isNull())
            << size.width() << " x " << size.height();
    }
    // The accepted side of the limit: 16384 works when the other side is small.
    const QImage widest = fill.toImage(area, 16384, 2, Qt::white);
    EXPECT_EQ(widest.size(), QSize(16384, 2));
    // A symbol with no implementation at all gives a null image, unlike Symbol(), which holds an
    // empty one and gives the background.
    const Symbol none(static_cast<Symbol_impl*>(nullptr));
    EXPECT_TRUE(none.toImage(area, 8, 8, Qt::white).isNull());
}

} // namespace SymbolImageTest

// The QML renderers and their infos: list caches and copies, what an added
// break keeps, overlaps, removal by minimum or maximum, refused ranges and
// null arguments, unique value delimiters, class break JSON without a
// minimum, and the simple renderer's symbol writes.

#include "LogCapture.h"

#include "core/QmlError.h"
#include "symbology/QmlClassBreakInfo.h"
#include "symbology/QmlClassBreaksRenderer.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSimpleRenderer.h"
#include "symbology/QmlUniqueValueInfo.h"
#include "symbology/QmlUniqueValueRenderer.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace RenderersTest {

// A list property carries its accessors as function pointers that take the list itself, so the
// tests call them as the QML engine does. The list comes by value, which gives a temporary
// returned by a getter an address to pass.
template <typename T>
int count(QQmlListProperty<T> list)
{
    return list.count(&list);
}

// The element goes straight into a unique_ptr, so the caller destroys what it reads. That holds as
// long as a read hands out an object of its own: were two reads to give the same pointer, it would
// be deleted twice.
template <typename T>
std::unique_ptr<T> at(QQmlListProperty<T> list, int index)
{
    return std::unique_ptr<T>(list.at(&list, index));
}

// Builds an info from the three values and checks nothing, so a test can ask for 10 to 10 or 20 to
// 10 on purpose. Callers often pass the result's pointer straight to a renderer: the temporary
// dies at the end of that statement, so whatever the renderer keeps must be taken during the call.
std::unique_ptr<QmlClassBreakInfo> classBreak(double minimum, double maximum, const QString& label = QString())
{
    auto info = std::make_unique<QmlClassBreakInfo>();
    info->setMinimum(minimum);
    info->setMaximum(maximum);
    info->setLabel(label);
    return info;
}

TEST(QmlClassBreaksRenderer, listReadsCopiesOfACache)
{
    QmlClassBreaksRenderer renderer;
    QmlSimpleMarkerSymbol marker;
    auto first = classBreak(0, 10, QStringLiteral("low"));
    first->setSymbol(&marker);
    renderer.addBreak(first.get());
    renderer.addBreak(classBreak(10, 20).get());
    EXPECT_EQ(count(renderer.classBreaks()), 2);
    // The repeated count guards the list cache: a read that appended to it again instead of
    // reusing it would give 4 here.
    EXPECT_EQ(count(renderer.classBreaks()), 2);

    // Two reads of index 0 must give separate objects, since both are owned and destroyed here.
    const auto a = at(renderer.classBreaks(), 0);
    const auto b = at(renderer.classBreaks(), 0);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->maximum(), 10.0);
    // The break was added with the label "low" but reads back without one: the renderer keeps the
    // range and the symbol, not the label.
    EXPECT_TRUE(a->label().isEmpty());
    std::unique_ptr<QmlSymbol> symbol(a->symbol());
    EXPECT_TRUE(qobject_cast<QmlSimpleMarkerSymbol*>(symbol.get()));
    // A write to a copy stays in the copy. The next read of index 0 still has the minimum 0, not
    // -5.
    a->setMinimum(-5);
    EXPECT_EQ(at(renderer.classBreaks(), 0)->minimum(), 0.0);

    // An index past the end gives a default info rather than null. Its NaN maximum tells it from a
    // real break, and isnan is needed because NaN compares unequal even to itself.
    const auto past = at(renderer.classBreaks(), 7);
    ASSERT_TRUE(past);
    EXPECT_TRUE(std::isnan(past->maximum()));
}

TEST(QmlClassBreaksRenderer, overlaps)
{
    // Ranges that only share a bound do not overlap: 0 to 10 and 10 to 20 meet at 10 and give
    // false, while 0 to 10 and 5 to 20 share 5 to 10 and give true. Two ranges with the same
    // minimum overlap, and a renderer without breaks has none that do.
    const QList<QPair<QList<QPair<double, double>>, bool>> table {
        { { { 0, 10 }, { 5, 20 } }, true },
        { { { 0, 10 }, { 10, 20 } }, false },
        { { { 0, 10 }, { 0, 20 } }, true },
        { {}, false },
    };
    for (const auto& row : table) {
        QmlClassBreaksRenderer renderer;
        for (const auto& range : row.first)
            renderer.addBreak(classBreak(range.first, range.second).get());
        EXPECT_EQ(renderer.hasOverlaps(), row.second) << row.first.size();
    }
}

TEST(QmlClassBreaksRenderer, removeBreakMatchesMinimumOrMaximum)
{
    QmlClassBreaksRenderer renderer;
    renderer.addBreak(classBreak(0, 10).get());
    renderer.addBreak(classBreak(10, 20).get());
    renderer.addBreak(classBreak(20, 30).get());
    QSignalSpy spy(&renderer, &QmlClassBreaksRenderer::classBreaksChanged);
    // The argument is used as a key, not as a range. Its minimum 20 matches the break 20 to 30 and
    // its maximum 10 matches 0 to 10, so one call removes both and emits one signal. The break 10
    // to 20 stays, because minimum is compared with minimum and maximum with maximum.
    renderer.removeBreak(classBreak(20, 10).get());
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(count(renderer.classBreaks()), 1);
    EXPECT_EQ(at(renderer.classBreaks(), 0)->maximum(), 20.0);
    renderer.removeAll();
    EXPECT_EQ(count(renderer.classBreaks()), 0);
}

TEST(QmlClassBreaksRenderer, invalidRangeRaisesAParameterError)
{
    QmlClassBreaksRenderer renderer;
    QSignalSpy changed(&renderer, &QmlClassBreaksRenderer::classBreaksChanged);
    // Starts at a value other than the expected category, so a handler that does not run fails the
    // check below.
    int category = -1;
    QString description;
    QObject::connect(&renderer, &QmlObject::error, [&](QmlError* error) {
        // The handler copies the values out while the signal is delivered, so the test does not
        // depend on how long the error object lives.
        category = error->property("category").toInt();
        description = error->property("description").toString();
    });
    // A range of zero width is refused: nothing is stored and no change signal goes out, so the
    // error is the sole sign of the failed call.
    renderer.addBreak(classBreak(10, 10).get());
    EXPECT_EQ(category, int(QmlEnums::CategoryParameter));
    EXPECT_EQ(description, QStringLiteral("Invalid range"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(count(renderer.classBreaks()), 0);
}

TEST(QmlRenderers, nullArgumentsWarnAndChangeNothing)
{
    QmlClassBreaksRenderer classBreaks;
    QmlUniqueValueRenderer uniqueValues;
    QmlUniqueValueInfo info;
    QmlSimpleMarkerSymbol marker;
    classBreaks.setDefaultSymbol(&marker);
    uniqueValues.setDefaultSymbol(&marker);
    info.setSymbol(&marker);
    // The snapshots are taken after the symbols are set, so a null write that cleared one would
    // show up as a difference in the JSON.
    const QVariantMap classBreaksBefore = classBreaks.json();
    const QVariantMap uniqueValuesBefore = uniqueValues.json();
    const QVariantMap infoBefore = info.json();
    QSignalSpy breaksSpy(&classBreaks, &QmlClassBreaksRenderer::classBreaksChanged);
    QSignalSpy valuesSpy(&uniqueValues, &QmlUniqueValueRenderer::uniqueValuesChanged);
    QSignalSpy defaultSpy(&classBreaks, &QmlClassBreaksRenderer::defaultSymbolChanged);
    QSignalSpy infoSpy(&info, &QmlUniqueValueInfo::symbolChanged);

    LogCapture log;
    classBreaks.addBreak(nullptr);
    classBreaks.removeBreak(nullptr);
    QQmlListProperty<QmlClassBreakInfo> breaks = classBreaks.classBreaks();
    // Appending through the list property is the route QML takes, and it has to refuse null just
    // as addBreak does.
    breaks.append(&breaks, nullptr);
    uniqueValues.addValue(nullptr);
    uniqueValues.removeValue(nullptr);
    QQmlListProperty<QmlUniqueValueInfo> values = uniqueValues.uniqueValues();
    values.append(&values, nullptr);
    classBreaks.setDefaultSymbol(nullptr);
    uniqueValues.setDefaultSymbol(nullptr);
    info.setSymbol(nullptr);
    // One warning for each of the nine null calls above: two adds, two removes, two list appends
    // and three symbol writes. A new null call in this test needs the number raised.
    EXPECT_EQ(log.text().count(QStringLiteral("Null value")), 9) << log.text().toStdString();
    EXPECT_EQ(breaksSpy.count() + valuesSpy.count() + defaultSpy.count() + infoSpy.count(), 0);
    EXPECT_EQ(classBreaks.json(), classBreaksBefore);
    EXPECT_EQ(uniqueValues.json(), uniqueValuesBefore);
    EXPECT_EQ(info.json(), infoBefore);
}

TEST(QmlUniqueValueInfo, delimiterByOrigin)
{
    QmlUniqueValueInfo made;
    made.setValue({ QStringLiteral("a"), 2 });
    // An info made on its own joins its values with a comma. The number 2 is written as text,
    // giving "a,2".
    EXPECT_EQ(made.json().value(QStringLiteral("value")), QStringLiteral("a,2"));

    QmlUniqueValueRenderer renderer;
    renderer.setAttributeNames({ QStringLiteral("kind"), QStringLiteral("size") });
    renderer.addValue(&made);
    const auto read = at(renderer.uniqueValues(), 0);
    // The same values read back through a renderer are joined with a tab, so the default delimiter
    // depends on where the info came from.
    EXPECT_EQ(read->json().value(QStringLiteral("value")), QStringLiteral("a\t2"));
    QSignalSpy spy(read.get(), &QmlUniqueValueInfo::jsonDelimiterChanged);
    read->setJsonDelimiter(QStringLiteral("|"));
    read->setJsonDelimiter(QStringLiteral("|"));
    // The delimiter's setter does not compare with the current value: the same "|" written twice
    // emits twice.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(read->json().value(QStringLiteral("value")), QStringLiteral("a|2"));
}

TEST(QmlClassBreakInfo, jsonWithoutMinimumKeepsIt)
{
    auto info = classBreak(4, 9, QStringLiteral("old"));
    info->setJson({ { QStringLiteral("classMaxValue"), 12 }, { QStringLiteral("label"), QStringLiteral("new") } });
    // The JSON has no classMinValue, so the minimum keeps its 4 while the maximum goes from 9 to
    // 12.
    EXPECT_EQ(info->minimum(), 4.0);
    EXPECT_EQ(info->maximum(), 12.0);
    EXPECT_EQ(info->label(), QStringLiteral("new"));
    info->setJson({ { QStringLiteral("classMinValue"), 1 }, { QStringLiteral("classMaxValue"), "x" } });
    EXPECT_EQ(info->minimum(), 1.0);
    // A key that is present but holds no number is not treated as missing: "x" reads as 0 and
    // replaces the 12.
    EXPECT_EQ(info->maximum(), 0.0);
}

TEST(QmlSimpleRenderer, symbolWriteMakesANewRendererKeptWithTheObject)
{
    QmlSimpleRenderer renderer;
    // A QPointer turns null when its object is deleted, which lets the test see below whether the
    // replaced renderer is still alive.
    QPointer<VexaRuntimeQt::Renderer> old = renderer.rtRenderer();
    QmlSimpleLineSymbol line;
    line.setWidth(3);
    QStringList order;
    QObject::connect(&renderer, &QmlSimpleRenderer::symbolChanged, [&] { order << "symbol"; });
    QObject::connect(&renderer, &QmlObject::objectChanged, [&] { order << "object"; });
    renderer.setSymbol(&line);
    // The specific signal comes first and the general one after it, once each for a single write.
    EXPECT_EQ(order, QStringList({ "symbol", "object" }));
    ASSERT_NE(renderer.rtRenderer(), old.data());
    // The new renderer is a child of the QML object, which therefore deletes it when it goes
    // itself.
    EXPECT_EQ(renderer.rtRenderer()->parent(), &renderer);
    // A layer may still draw with the old one.
    EXPECT_TRUE(old);
    std::unique_ptr<QmlSymbol> symbol(renderer.symbol());
    ASSERT_TRUE(qobject_cast<QmlSimpleLineSymbol*>(symbol.get()));
    EXPECT_EQ(qobject_cast<QmlSimpleLineSymbol*>(symbol.get())->width(), 3.0f);

    order.clear();
    VexaRuntimeQt::Renderer* current = renderer.rtRenderer();
    // A null symbol is refused before anything is replaced: no signal, the same renderer pointer,
    // and JSON that still has its type.
    renderer.setSymbol(nullptr);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(renderer.rtRenderer(), current);
    EXPECT_EQ(renderer.json().value(QStringLiteral("type")), QStringLiteral("simple"));
}

} // namespace RenderersTest

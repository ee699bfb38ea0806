// Properties of the QML symbols, renderers and infos: every property that
// compares before it writes emits once for the same value written twice, the
// stepped opacity, the order of the signals a JSON write emits, the kind
// check of JSON writes, outline reads and maps of bad values.

#include "LogCapture.h"
#include "SignalRecorder.h"

#include "symbology/QmlClassBreakInfo.h"
#include "symbology/QmlClassBreaksRenderer.h"
#include "symbology/QmlPictureMarkerSymbol.h"
#include "symbology/QmlSimpleFillSymbol.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSimpleRenderer.h"
#include "symbology/QmlTextSymbol.h"
#include "symbology/QmlUniqueValueInfo.h"
#include "symbology/QmlUniqueValueRenderer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QMetaProperty>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace SymbolPropertiesTest {

using Make = std::function<QObject*()>;

// Gives a factory rather than an object, so one table row can supply as many fresh objects as a
// test needs. The caller owns each result.
template <typename T>
Make make()
{
    return [] { return new T(); };
}

// A valid value of the property's type other than the current one.
QVariant otherValue(const QMetaProperty& property, const QVariant& current)
{
    // Enums are handled before the plain types: adding 3 to one, as for an int, could leave the
    // enumeration. The first key with a value other than the current one is taken.
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        for (int i = 0; i < enumeration.keyCount(); ++i) {
            if (enumeration.value(i) != current.toInt())
                return enumeration.value(i);
        }
        // No other value exists. The invalid variant makes the calling test fail at its validity
        // check instead of writing something meaningless.
        return {};
    }
    switch (property.userType()) {
    case QMetaType::Bool:
        return !current.toBool();
    case QMetaType::Int:
        return current.toInt() + 3;
    case QMetaType::Float:
        // NaN needs a value of its own: NaN plus 0.25 is still NaN, which is unequal to itself, so
        // the value read back could not match the one written. The step 0.25 has an exact binary
        // form, which avoids a rounding difference from the step itself.
        return QVariant::fromValue(std::isnan(current.toFloat()) ? 2.5f : current.toFloat() + 0.25f);
    case QMetaType::Double:
        return std::isnan(current.toDouble()) ? 2.5 : current.toDouble() + 0.25;
    case QMetaType::QString:
        return current.toString() + QStringLiteral("x");
    case QMetaType::QColor:
        // Two colours are enough: whichever is current, the other one is returned. Both are partly
        // transparent, so a property that dropped the alpha would not read back equal.
        return current.value<QColor>() == QColor(10, 20, 30, 40) ? QColor(50, 60, 70, 80) : QColor(10, 20, 30, 40);
    case QMetaType::QStringList:
        return current.toStringList() << QStringLiteral("a");
    case QMetaType::QVariantList:
        return current.toList() << 7;
    // A property of a type without a case above yields an invalid variant, which the test reports
    // by name. A new type needs its own case.
    default:
        return {};
    }
}

// One class with the properties that compare before they write. The type name serves the failure
// messages; the property names are looked up in the meta-object, so a misspelt one fails at run
// time and not when compiling.
struct Row
{
    const char* type;
    Make make;
    QList<const char*> properties;
};

// The text symbol's width and height are the engine's: they take no writes.
const QList<Row>& rows()
{
    // Built once on first use and returned by reference. The picture marker's opacity is left out
    // because a second write of the same value can emit again, which a test of its own covers.
    static const QList<Row> table {
        { "SimpleMarkerSymbol", make<QmlSimpleMarkerSymbol>(),
            { "angle", "width", "height", "xOffset", "yOffset", "xAnchor", "yAnchor", "alignment", "style", "size",
                "color" } },
        { "PictureMarkerSymbol", make<QmlPictureMarkerSymbol>(),
            { "angle", "width", "height", "xOffset", "yOffset", "xAnchor", "yAnchor", "alignment" } },
        { "TextSymbol", make<QmlTextSymbol>(),
            { "angle", "xOffset", "yOffset", "xAnchor", "yAnchor", "alignment", "text", "size", "textColor",
                "fontFamily", "bold", "italic", "underline", "strikeThrough", "antiAliased", "textOutlineWidth",
                "textOutlineColor", "backgroundColor", "rightToLeft", "horizontalAlignment", "verticalAlignment" } },
        { "SimpleLineSymbol", make<QmlSimpleLineSymbol>(), { "width", "color", "style" } },
        { "SimpleFillSymbol", make<QmlSimpleFillSymbol>(), { "color", "style" } },
        { "ClassBreaksRenderer", make<QmlClassBreaksRenderer>(),
            { "attributeName", "defaultLabel", "minimumValue", "normalizationField", "normalizationTotal",
                "normalizationType" } },
        { "UniqueValueRenderer", make<QmlUniqueValueRenderer>(), { "attributeNames", "defaultLabel" } },
        { "ClassBreakInfo", make<QmlClassBreakInfo>(), { "minimum", "maximum", "label", "description" } },
        { "UniqueValueInfo", make<QmlUniqueValueInfo>(), { "value", "label", "description" } },
    };
    return table;
}

TEST(QmlSymbologyProperties, sameValueTwiceEmitsOnce)
{
    for (const Row& row : rows()) {
        for (const char* name : row.properties) {
            // A fresh object for each property, so that an earlier write, for instance a size that
            // also affects the width, cannot influence the next one.
            std::unique_ptr<QObject> object(row.make());
            const QMetaObject* meta = object->metaObject();
            const QMetaProperty property = meta->property(meta->indexOfProperty(name));
            ASSERT_TRUE(property.isValid()) << row.type << "." << name;
            // The spy below needs a real signal to connect to, so a property without one stops the
            // test here.
            ASSERT_TRUE(property.hasNotifySignal()) << row.type << "." << name;
            const QVariant value = otherValue(property, property.read(object.get()));
            ASSERT_TRUE(value.isValid()) << row.type << "." << name;
            // The spy is created after the value has been chosen, so it counts the two writes and
            // nothing before them.
            QSignalSpy spy(object.get(), property.notifySignal());
            ASSERT_TRUE(property.write(object.get(), value)) << row.type << "." << name;
            EXPECT_EQ(property.read(object.get()), value) << row.type << "." << name;
            ASSERT_TRUE(property.write(object.get(), value));
            // The first write changes the value and emits, the second finds it equal and stays
            // silent. A setter that does not compare would give 2, one that forgets its signal 0.
            EXPECT_EQ(spy.count(), 1) << row.type << "." << name;
        }
    }
}

TEST(QmlSymbologyProperties, opacityComparesWithItsSteppedValue)
{
    QmlPictureMarkerSymbol marker;
    QSignalSpy spy(&marker, &QmlPictureMarkerSymbol::opacityChanged);
    marker.setOpacity(0.5);
    // The opacity is held in steps of 1/255. For 0.5 that is 127.5 steps, so it reads back as
    // 127/255, about 0.498, or 128/255, about 0.502, and either rounding is accepted.
    EXPECT_TRUE(marker.opacity() == 127 / 255.0 || marker.opacity() == 128 / 255.0) << marker.opacity();
    // The setter compares the new value with the stepped one, and 0.5 equals neither step. The
    // same write therefore counts as a change and emits a second time.
    marker.setOpacity(0.5);
    EXPECT_EQ(spy.count(), 2);
    // Writing back exactly what was read is equal to the stored step, so the count stays at 2.
    marker.setOpacity(marker.opacity());
    EXPECT_EQ(spy.count(), 2);
}

// Turns property names into the names of their signals, so "angle" becomes "angleChanged", which
// keeps the expected lists below readable.
QStringList changed(const QStringList& names)
{
    QStringList signalNames;
    for (const QString& name : names)
        signalNames << name + QStringLiteral("Changed");
    return signalNames;
}

// The signals the marker classes have in common. They come first in each marker's expected list,
// and as whole lists are compared, their order here matters.
const QStringList markerSignals
    = changed({ "angle", "width", "height", "xOffset", "yOffset", "xAnchor", "yAnchor", "alignment" });

TEST(QmlSymbologyProperties, jsonWriteEmitsEverySignalInOrder)
{
    struct OrderRow
    {
        const char* type;
        Make make;
        QStringList expected;
    };
    // Order and repeats both count. The picture marker's row names width and height twice, once in
    // the common marker list and once in its own, so those signals must arrive twice.
    const QList<OrderRow> table {
        { "SimpleMarkerSymbol", make<QmlSimpleMarkerSymbol>(),
            markerSignals + changed({ "size", "style", "color", "outline" }) },
        { "PictureMarkerSymbol", make<QmlPictureMarkerSymbol>(),
            markerSignals + changed({ "width", "height", "opacity", "image" }) },
        { "TextSymbol", make<QmlTextSymbol>(),
            markerSignals
                + changed({ "text", "size", "textColor", "fontFamily", "bold", "italic", "underline", "strikeThrough",
                    "antiAliased", "textOutlineWidth", "textOutlineColor", "backgroundColor", "rightToLeft",
                    "horizontalAlignment", "verticalAlignment" }) },
        { "SimpleLineSymbol", make<QmlSimpleLineSymbol>(), changed({ "width", "color", "style" }) },
        { "SimpleFillSymbol", make<QmlSimpleFillSymbol>(), changed({ "color", "outline", "style" }) },
        { "SimpleRenderer", make<QmlSimpleRenderer>(), changed({ "symbol" }) },
        { "ClassBreaksRenderer", make<QmlClassBreaksRenderer>(),
            changed({ "attributeName", "defaultLabel", "minimumValue", "normalizationField", "normalizationTotal",
                "normalizationType", "defaultSymbol", "classBreaks" }) },
        { "UniqueValueRenderer", make<QmlUniqueValueRenderer>(),
            changed({ "attributeNames", "defaultLabel", "defaultSymbol", "uniqueValues" }) },
        { "ClassBreakInfo", make<QmlClassBreakInfo>(),
            changed({ "minimum", "maximum", "label", "description", "symbol" }) },
    };
    for (const OrderRow& row : table) {
        std::unique_ptr<QObject> object(row.make());
        auto* runtimeObject = qobject_cast<QmlObject*>(object.get());
        // The object gets its own JSON back, so no value changes. The expected signals must come
        // all the same: a JSON write does not compare as the single setters do.
        const QVariantMap json = runtimeObject->json();
        ASSERT_FALSE(json.isEmpty()) << row.type;
        // Attached after the JSON was read, so it records only the write. It takes signals without
        // parameters, so one that carries an argument would not appear in the list.
        SignalRecorder recorder(object.get());
        runtimeObject->setJson(json);
        // Comparing the whole list finds a missing signal, an extra one and a wrong order alike.
        EXPECT_EQ(recorder.names, row.expected) << row.type << ": " << recorder.names.join(' ').toStdString();
    }
}

// One JSON write and its expected outcome. The warning is read only for refused rows, so accepted
// rows may leave it null.
struct KindRow
{
    const char* type;
    Make make;
    QVariantMap json;
    bool accepted;
    const char* warning;
};

QVariantMap typed(const QString& type)
{
    return { { QStringLiteral("type"), type } };
}

TEST(QmlSymbologyProperties, jsonOfAnotherKindChangesNothing)
{
    // The nested symbol makes this a fuller CIM map than a bare type name, and the fill symbol
    // still has to refuse it.
    QVariantMap cim = typed(QStringLiteral("CIM"));
    cim.insert(QStringLiteral("symbol"), QVariantMap { { QStringLiteral("type"), QStringLiteral("CIMPointSymbol") } });
    // The type is compared without regard to case, so "VEXASMS" is accepted by the simple marker.
    // The added size gives the write something to change.
    QVariantMap capitals = typed(QStringLiteral("VEXASMS"));
    capitals.insert(QStringLiteral("size"), 19);
    QVariantMap simple = typed(QStringLiteral("SIMPLE"));
    simple.insert(QStringLiteral("label"), QStringLiteral("one"));
    // Refusal covers more than a known type of another kind: an unknown name, a missing type and a
    // type that is a number must all end in the same warning. Symbols and renderers word theirs
    // differently.
    const QList<KindRow> table {
        { "line JSON", make<QmlSimpleMarkerSymbol>(), typed(QStringLiteral("vexaSLS")), false,
            "Incompatible symbol for" },
        { "capitals", make<QmlSimpleMarkerSymbol>(), capitals, true, nullptr },
        { "CIM", make<QmlSimpleFillSymbol>(), cim, false, "Incompatible symbol for" },
        { "unknown type", make<QmlTextSymbol>(), typed(QStringLiteral("vexaXYZ")), false, "Incompatible symbol for" },
        { "no type", make<QmlPictureMarkerSymbol>(), QVariantMap { { QStringLiteral("size"), 4 } }, false,
            "Incompatible symbol for" },
        { "number type", make<QmlSimpleLineSymbol>(), QVariantMap { { QStringLiteral("type"), 11 } }, false,
            "Incompatible symbol for" },
        { "unique values", make<QmlClassBreaksRenderer>(), typed(QStringLiteral("uniqueValue")), false,
            "Incompatible renderer for" },
        { "dictionary", make<QmlSimpleRenderer>(), typed(QStringLiteral("dictionary")), false,
            "Incompatible renderer for" },
        { "unknown renderer", make<QmlUniqueValueRenderer>(), typed(QStringLiteral("heatmap")), false,
            "Incompatible renderer for" },
        { "renderer capitals", make<QmlSimpleRenderer>(), simple, true, nullptr },
    };
    for (const KindRow& row : table) {
        std::unique_ptr<QObject> object(row.make());
        auto* runtimeObject = qobject_cast<QmlObject*>(object.get());
        // The state before the write. A refused write must leave JSON equal to this, so a partly
        // applied map would be noticed.
        const QVariantMap before = runtimeObject->json();
        SignalRecorder recorder(object.get());
        // Starts right before the write, so the single entry expected below can only stem from
        // that write or the checks after it.
        LogCapture log;
        runtimeObject->setJson(row.json);
        // An accepted row needs just its signals and the absence of the warning; the checks after
        // this block hold for refused rows.
        if (row.accepted) {
            EXPECT_FALSE(recorder.names.isEmpty()) << row.type;
            EXPECT_FALSE(log.contains(QStringLiteral("Incompatible"))) << row.type;
            continue;
        }
        EXPECT_TRUE(recorder.names.isEmpty()) << row.type << ": " << recorder.names.join(' ').toStdString();
        EXPECT_EQ(runtimeObject->json(), before) << row.type;
        // Exactly one message, and it must stop the test otherwise, because the next lines read
        // the first entry of the list.
        ASSERT_EQ(log.entries().size(), 1) << row.type << ": " << log.text().toStdString();
        EXPECT_EQ(log.entries().first().category, QStringLiteral("Terrix.Runtime.Symbology"));
        EXPECT_EQ(log.entries().first().type, QtWarningMsg);
        EXPECT_TRUE(log.contains(QLatin1String(row.warning))) << row.type;
        EXPECT_TRUE(log.contains(runtimeObject->objectType())) << row.type;
    }
}

TEST(QmlSymbologyProperties, capitalTypeIsReadIntoTheMarker)
{
    QmlSimpleMarkerSymbol marker;
    // Goes beyond acceptance: with the type in capitals, the size and the style must also arrive
    // in the object's properties.
    marker.setJson({ { QStringLiteral("type"), QStringLiteral("VEXASMS") }, { QStringLiteral("size"), 19 },
        { QStringLiteral("style"), QStringLiteral("vexaSMSDiamond") } });
    EXPECT_EQ(marker.size(), 19);
    EXPECT_EQ(marker.style(), QmlEnums::SimpleMarkerSymbolStyleDiamond);
}

TEST(QmlSymbologyProperties, outlineReadsFollowTheOwnerKind)
{
    QmlSimpleFillSymbol fill;
    QmlSimpleMarkerSymbol marker;
    QmlSimpleLineSymbol line;
    line.setColor(Qt::blue);
    fill.setOutline(&line);
    // The getter returns an object the caller owns. Its static type is the general line symbol, so
    // the cast checks that the concrete class survived.
    std::unique_ptr<QmlLineSymbol> fillOutline(fill.outline());
    ASSERT_TRUE(qobject_cast<QmlSimpleLineSymbol*>(fillOutline.get()));
    EXPECT_EQ(fillOutline->color(), QColor(Qt::blue));

    LogCapture log;
    // The spies come after the blue outline was set, so they count the null writes alone.
    QSignalSpy fillSpy(&fill, &QmlFillSymbol::outlineChanged);
    QSignalSpy markerSpy(&marker, &QmlSimpleMarkerSymbol::outlineChanged);
    fill.setOutline(nullptr);
    marker.setOutline(nullptr);
    // Unlike the null symbols refused elsewhere, a null outline both warns and emits, once for
    // each owner.
    EXPECT_EQ(fillSpy.count(), 1);
    EXPECT_EQ(markerSpy.count(), 1);
    EXPECT_EQ(log.text().count(QStringLiteral("propertyName=outline")), 2) << log.text().toStdString();
    // The two owners differ after the same null write: the fill has no outline left and reads as
    // null, while the marker still returns an object.
    EXPECT_FALSE(fill.outline());
    std::unique_ptr<QmlSimpleLineSymbol> markerOutline(marker.outline());
    EXPECT_TRUE(markerOutline);
}

TEST(QmlSymbologyProperties, symbolTypeStrings)
{
    EXPECT_EQ(QmlTextSymbol().symbolTypeString(), QStringLiteral("SymbolTypeTextSymbol"));
    EXPECT_EQ(QmlSimpleMarkerSymbol().symbolTypeString(), QStringLiteral("SymbolTypeSimpleMarkerSymbol"));
    // A number without a renderer type gives a null string and not some fallback name, whereas 3
    // maps to the class break key.
    EXPECT_TRUE(QmlRenderer::rendererTypeKey(4).isNull());
    EXPECT_EQ(QmlRenderer::rendererTypeKey(3), QStringLiteral("RendererTypeClassBreak"));
    EXPECT_EQ(QmlSimpleRenderer().rendererType(), QmlEnums::RendererTypeSimple);
}

// Maps of hostile values: nothing throws or crashes, and the kind check
// still decides.
TEST(QmlSymbologyProperties, badValuesInJsonMaps)
{
    // The entries stay within 0 to 255, so it is the length of the list that makes this colour bad
    // and not its values.
    QVariantList manyColors;
    for (int i = 0; i < 10000; ++i)
        manyColors << i % 256;
    // Each pair spoils one member: a number that is NaN, too large for a float or negative, or a
    // value of the wrong type where a number, a map or a list belongs. Each is tried on each
    // class, including those that have no such member.
    const QList<QPair<QString, QVariant>> members {
        { QStringLiteral("size"), std::numeric_limits<double>::quiet_NaN() },
        { QStringLiteral("size"), 1e300 },
        { QStringLiteral("width"), -40 },
        { QStringLiteral("color"), manyColors },
        { QStringLiteral("outline"), QStringLiteral("dashed") },
        { QStringLiteral("symbol"), 5 },
        { QStringLiteral("size"), QStringLiteral("big") },
        { QStringLiteral("angle"), QVariantList { 1, 2 } },
        { QStringLiteral("classBreakInfos"), QStringLiteral("none") },
        { QStringLiteral("uniqueValueInfos"), QVariantList { 1, QStringLiteral("x"), QVariantMap() } },
    };
    // Each factory is paired with the type name its class accepts, so the bad member gets past the
    // kind check and is really read.
    const QList<QPair<Make, QString>> objects {
        { make<QmlSimpleMarkerSymbol>(), QStringLiteral("vexaSMS") },
        { make<QmlPictureMarkerSymbol>(), QStringLiteral("vexaPMS") },
        { make<QmlTextSymbol>(), QStringLiteral("vexaTS") },
        { make<QmlSimpleLineSymbol>(), QStringLiteral("vexaSLS") },
        { make<QmlSimpleFillSymbol>(), QStringLiteral("vexaSFS") },
        { make<QmlSimpleRenderer>(), QStringLiteral("simple") },
        { make<QmlClassBreaksRenderer>(), QStringLiteral("classBreaks") },
        { make<QmlUniqueValueRenderer>(), QStringLiteral("uniqueValue") },
    };
    LogCapture log;
    for (const auto& object : objects) {
        for (const auto& member : members) {
            // The own type lets the write through, the other two are foreign to most classes and
            // exercise the refusal. With 8 classes, 10 members and 3 types this makes 240 writes,
            // each on a fresh object.
            for (const QString& type : { object.second, QStringLiteral("vexaSLS"), QStringLiteral("simple") }) {
                std::unique_ptr<QObject> instance(object.first());
                auto* runtimeObject = qobject_cast<QmlObject*>(instance.get());
                const QString kind = QString::fromLatin1(instance->metaObject()->className());
                // The class name decides which property holds the kind. A misspelt property name
                // would go unnoticed, as QObject::property then gives an invalid variant both
                // times and the two compare equal.
                const QVariant typeBefore
                    = instance->property(kind.contains("Renderer") ? "rendererType" : "symbolType");
                runtimeObject->setJson({ { QStringLiteral("type"), type }, { member.first, member.second } });
                // Whether the map was accepted or refused, the object must still be of the kind it
                // was created as.
                EXPECT_EQ(instance->property(kind.contains("Renderer") ? "rendererType" : "symbolType"), typeBefore);
                // The result is dropped: the call is there to run the conversion back to JSON on
                // whatever values the write has left in the object.
                runtimeObject->json();
            }
        }
    }
}

} // namespace SymbolPropertiesTest

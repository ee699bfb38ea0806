// The enumeration holder against tests/data/runtime/qml/enums.txt: every
// enumeration in declaration order with every key and value, and the seven
// that are meta-types of their own.

#include "TestObjects.h"

#include "core/QmlEnums.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QTextStream>

#include <memory>

namespace EnumsTest {

// One line of the table: a name, a colon, then key=value pairs. Keys are stored without the
// enumeration's name in front, so the full key is name plus key.
struct Enumeration
{
    QString name;
    // A list and not a map, because the position matters: the entry at index k is compared with
    // key k of the meta-enumeration. Two keys with the same value can also stand side by side.
    QList<QPair<QString, int>> keys;
};

// Returns an empty table when the file cannot be opened. The caller's check of the table size then
// fails, so a wrong data directory does not pass unnoticed.
QList<Enumeration> readTable()
{
    QList<Enumeration> table;
    QFile file(QStringLiteral(RUNTIME_QML_DATA_DIR "/enums.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        // The # counts as a comment mark only in the first column.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Enumeration enumeration;
        enumeration.name = line.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon is split at spaces, and runs of spaces give no empty
        // pairs. A line "Unit:A=0 B=-1" becomes the name Unit with the pairs (A, 0) and (B, -1).
        // Text that is no number reads as 0.
        for (const QString& pair : line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            enumeration.keys.append(
                { pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt() });
        table << enumeration;
    }
    return table;
}

// Compares by index and not by name, so moving an enumeration or a key in the declaration fails
// here even when each value is unchanged.
TEST(QmlEnums, holdsEveryEnumerationOfTheTable)
{
    const QList<Enumeration> table = readTable();
    // The two totals are fixed here as well as in the table. Adding an enumeration or a key
    // therefore means changing the declaration, the table and these numbers together.
    ASSERT_EQ(table.size(), 114);
    int keys = 0;
    for (const Enumeration& enumeration : table)
        keys += enumeration.keys.size();
    EXPECT_EQ(keys, 794);

    const QMetaObject& meta = QmlEnums::staticMetaObject;
    // Fatal, because the loop below uses one index for both sides.
    ASSERT_EQ(meta.enumeratorCount(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        const QMetaEnum metaEnum = meta.enumerator(i);
        const Enumeration& expected = table.at(i);
        ASSERT_EQ(QLatin1String(metaEnum.name()), expected.name) << i;
        // Also fatal: the inner loop runs to metaEnum.keyCount() and would index past the end of
        // expected.keys if the table had fewer keys.
        ASSERT_EQ(metaEnum.keyCount(), expected.keys.size()) << metaEnum.name();
        for (int k = 0; k < metaEnum.keyCount(); ++k) {
            // The name is put back in front: MgrsConversionMode with the key Automatic must be
            // declared as MgrsConversionModeAutomatic.
            EXPECT_EQ(QLatin1String(metaEnum.key(k)), expected.name + expected.keys.at(k).first) << metaEnum.name();
            EXPECT_EQ(metaEnum.value(k), expected.keys.at(k).second) << metaEnum.key(k);
        }
    }
}

TEST(QmlEnums, registersSevenEnumerationsAsMetaTypes)
{
    // Must come before the lookups: QMetaType::type finds a type by its registered name, including
    // the class prefix, and answers UnknownType for others.
    QmlEnums::registerMetaTypes();
    for (const char* name : { "QmlEnums::VexaUnit", "QmlEnums::MgrsConversionMode", "QmlEnums::UtmConversionMode",
             "QmlEnums::GarsConversionMode", "QmlEnums::ActionType", "QmlEnums::SelectionMethod",
             "QmlEnums::MarkerRotationMode" }) {
        const int type = QMetaType::type(name);
        ASSERT_NE(type, int(QMetaType::UnknownType)) << name;
        // Four bytes is the size of the int that scripts and the tests write into such a property.
        EXPECT_EQ(QMetaType::sizeOf(type), 4) << name;
        EXPECT_TRUE(QMetaType::typeFlags(type) & QMetaType::IsEnumeration) << name;
    }
}

// Scripts hand any integer to a property of an enumeration type: the value
// is held as it came (the enumerations are ints underneath), and its text,
// which services receive, is the default for a value outside the table.
TEST(QmlEnums, valuesOutsideTheirEnumerationGiveTheDefaultText)
{
    struct Row
    {
        const char* type;
        const char* property;
        int outside;
        // The text expected from the companion property, whose name is the property's name with
        // "String" added.
        const char* text;
    };
    const Row rows[] = {
        { "SpatialFilter", "spatialRelationship", 9, "" },
        { "OutStatistics", "statisticsType", 42, "" },
        { "ClosestFacilityTaskParameters", "directionsLengthUnit", -1, "default" },
        { "ClosestFacilityTaskParameters", "restrictUTurns", 99, "" },
        { "ClosestFacilityTaskParameters", "travelDirection", -7, "" },
        { "ClosestFacilityTaskParameters", "timeOfDayUsage", 1000, "default" },
        { "OnlineRouteTaskParameters", "directionsLengthUnit", -1, "default" },
        { "OnlineRouteTaskParameters", "restrictUTurns", 99, "" },
        { "OnlineRouteTaskParameters", "outputLines", -2, "" },
        { "ServiceAreaTaskParameters", "outputPolygons", 50, "" },
    };
    // The import in the component text below resolves only once the module is registered.
    TestObjects::registerRuntimeModule();
    QQmlEngine engine;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + "." + row.property);
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import Terrix.Velkit.Runtime 1.0\n") + row.type + " {}", QUrl());
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        QQmlProperty property(object.get(), QString::fromLatin1(row.property));
        ASSERT_TRUE(property.isValid() && property.property().isEnumType());
        // Proves that the row tests what it claims: valueToKey gives null only for a value without
        // a key. If the enumeration later gains this value, the row stops here and needs another
        // number.
        ASSERT_EQ(property.property().enumerator().valueToKey(row.outside), nullptr);
        ASSERT_TRUE(property.write(row.outside));
        EXPECT_EQ(property.read().toInt(), row.outside);
        // For travelDirection this reads travelDirectionString. It is read after the write, so it
        // shows the text for the outside value and not that of the initial one.
        const QQmlProperty text(object.get(), QString::fromLatin1(row.property) + QStringLiteral("String"));
        ASSERT_TRUE(text.isValid());
        EXPECT_EQ(text.read().toString(), QString::fromLatin1(row.text));
    }
}

// A mode that is none has no engine flags.
TEST(QmlEnums, invokablesAnswerTheirRefusalForValuesOutside)
{
    TestObjects::registerRuntimeModule();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The calls are made as property bindings, which run while the component is created. Their
    // results are then read back from C++ as plain int properties.
    component.setData("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\nQtObject {\n"
                      "  property int outside: TerrixRuntime.geometryEngine.mgrsConversionModeToInt(-1)\n"
                      "  property int far: TerrixRuntime.geometryEngine.mgrsConversionModeToInt(1000)\n"
                      "  property int automatic: TerrixRuntime.geometryEngine.mgrsConversionModeToInt("
                      "Enums.MgrsConversionModeAutomatic) }",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("outside").toInt(), -1);
    EXPECT_EQ(object->property("far").toInt(), -1);
    // Only the sign is checked: -1 is the refusal, so any value from 0 up shows that the mode was
    // accepted.
    EXPECT_GE(object->property("automatic").toInt(), 0);
}

} // namespace EnumsTest

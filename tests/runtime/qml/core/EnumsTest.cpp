// The enumeration holder against tests/data/runtime/qml/enums.txt: every
// enumeration in declaration order with every key and value, and the seven
// that are meta-types of their own.

#include "core/QmlEnums.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMetaEnum>
#include <QTextStream>

namespace EnumsTest {

struct Enumeration
{
    QString name;
    QList<QPair<QString, int>> keys;
};

QList<Enumeration> readTable()
{
    QList<Enumeration> table;
    QFile file(QStringLiteral(RUNTIME_QML_DATA_DIR "/enums.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Enumeration enumeration;
        enumeration.name = line.section(QLatin1Char(':'), 0, 0);
        for (const QString& pair : line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            enumeration.keys.append(
                { pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt() });
        table << enumeration;
    }
    return table;
}

TEST(QmlEnums, holdsEveryEnumerationOfTheTable)
{
    const QList<Enumeration> table = readTable();
    ASSERT_EQ(table.size(), 114);
    int keys = 0;
    for (const Enumeration& enumeration : table)
        keys += enumeration.keys.size();
    EXPECT_EQ(keys, 794);

    const QMetaObject& meta = QmlEnums::staticMetaObject;
    ASSERT_EQ(meta.enumeratorCount(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        const QMetaEnum metaEnum = meta.enumerator(i);
        const Enumeration& expected = table.at(i);
        ASSERT_EQ(QLatin1String(metaEnum.name()), expected.name) << i;
        ASSERT_EQ(metaEnum.keyCount(), expected.keys.size()) << metaEnum.name();
        for (int k = 0; k < metaEnum.keyCount(); ++k) {
            EXPECT_EQ(QLatin1String(metaEnum.key(k)), expected.name + expected.keys.at(k).first) << metaEnum.name();
            EXPECT_EQ(metaEnum.value(k), expected.keys.at(k).second) << metaEnum.key(k);
        }
    }
}

TEST(QmlEnums, registersSevenEnumerationsAsMetaTypes)
{
    QmlEnums::registerMetaTypes();
    for (const char* name : { "QmlEnums::VexaUnit", "QmlEnums::MgrsConversionMode", "QmlEnums::UtmConversionMode",
             "QmlEnums::GarsConversionMode", "QmlEnums::ActionType", "QmlEnums::SelectionMethod",
             "QmlEnums::MarkerRotationMode" }) {
        const int type = QMetaType::type(name);
        ASSERT_NE(type, int(QMetaType::UnknownType)) << name;
        EXPECT_EQ(QMetaType::sizeOf(type), 4) << name;
        EXPECT_TRUE(QMetaType::typeFlags(type) & QMetaType::IsEnumeration) << name;
    }
}

} // namespace EnumsTest

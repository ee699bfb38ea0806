// The value forms of the portal values as data (tests/data/runtime/qml/
// portal/value_forms.json): what each form reads of what a portal sent, and
// what it stores of what QML writes.

#include "PortalValueFixture.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QUrl>

namespace {

// Runs each case of a JSON data file through the Qt property system. A case names a value type and
// a property; its object is filled through the "json" property, optionally written through the
// named property, then read back. Two helpers sit at the edges of those calls: shown turns a
// property's QVariant into JSON for comparison, and written turns the JSON of a case into the type
// the property takes. Comparison is by compact JSON text, except for numbers. The json assignment
// has to come before the write, because the stored map is checked after both.
QJsonValue shown(const QVariant& value)
{
    // An enumeration has a type id of its own, which no case of the switch below could name, so it
    // is caught by its flag first.
    if (QMetaType::typeFlags(value.userType()) & QMetaType::IsEnumeration)
        return value.toInt();
    switch (value.userType()) {
    case QMetaType::QDateTime:
        // UTC and fixed milliseconds make the text the same in every time zone: 01:00 at an offset
        // of +01:00 is shown as 00:00:00.000Z. An invalid date gives an empty string.
        return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    case QMetaType::QUrl:
        return value.toUrl().toString(QUrl::FullyEncoded);
    case QMetaType::LongLong:
        return value.toLongLong();
    default:
        return QJsonValue::fromVariant(value);
    }
}

QVariant written(const QMetaProperty& property, const QJsonValue& value)
{
    if (property.userType() == QMetaType::QDateTime)
        return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    // Numbers of the data file are doubles; enumerations take them as ints.
    if (property.isEnumType() && value.isDouble())
        return int(value.toDouble());
    // A JSON array becomes a list of variants, so it is converted to the string list the property
    // holds.
    if (property.userType() == QMetaType::QStringList)
        return value.toVariant().toStringList();
    return value.toVariant();
}

QByteArray compact(const QJsonValue& value)
{
    // A JSON document holds an array or an object at its top, so a bare value is wrapped: 5
    // becomes [5].
    return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
}

class ValueForms : public PortalValueFixture
{
};

TEST_F(ValueForms, EveryCaseOfTheDataFile)
{
    QFile file(QStringLiteral(RUNTIME_QML_DATA_DIR "/portal/value_forms.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
    // A file that does not parse gives an empty array, and the loop would then pass without
    // testing anything.
    ASSERT_GT(cases.size(), 0);
    for (const QJsonValue& entry : cases) {
        const QJsonObject c = entry.toObject();
        // All cases share one test, so the whole case is printed to tell which one failed.
        const std::string label = QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString();
        std::unique_ptr<QObject> object = makeValue(c.value(QStringLiteral("type")).toString());
        ASSERT_TRUE(object) << label;
        const QByteArray name = c.value(QStringLiteral("property")).toString().toUtf8();
        const QMetaObject* meta = object->metaObject();
        // An unknown name has index -1, which gives an invalid property and stops the test at the
        // check below.
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        ASSERT_TRUE(property.isValid()) << label;

        object->setProperty("json", c.value(QStringLiteral("json")).toObject().toVariantMap());
        // Asking for the key, not its value, lets a case write null.
        if (c.contains(QStringLiteral("write")))
            object->setProperty(name, written(property, c.value(QStringLiteral("write"))));

        const QJsonValue reads = shown(object->property(name));
        const QJsonValue expected = c.value(QStringLiteral("reads"));
        // Numbers are compared by value, so the way a number is spelled as text does not matter.
        if (expected.isDouble())
            EXPECT_EQ(reads.toDouble(), expected.toDouble()) << label << " read " << compact(reads).toStdString();
        else
            EXPECT_EQ(compact(reads), compact(expected)) << label;
        if (c.contains(QStringLiteral("stores"))) {
            // The whole map is compared, so a key left over or lost also fails; JSON objects sort
            // their keys, so insertion order plays no part.
            const QJsonObject stored = QJsonObject::fromVariantMap(object->property("json").toMap());
            EXPECT_EQ(compact(stored), compact(c.value(QStringLiteral("stores")))) << label;
        }
    }
}

} // namespace

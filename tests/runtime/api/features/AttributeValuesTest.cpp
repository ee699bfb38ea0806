// Attribute values between QVariant and the engine's typed values, the lazy
// engine graphic of a feature and the letter-case rules of the lookups.

#include "features/Feature.h"
#include "features/Feature_impl.h"

#include "labeling/values/Variant.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QUuid>

#include <cstdint>

using namespace VexaRuntimeQt;
using Vexa_runtimecore::Map_renderer::Variant;

namespace AttributeValuesTest {

// The bytes inside each of the first three groups differ, so a reversed group would show: 01234567
// would read as 67452301.
const QUuid uuid("{01234567-89ab-cdef-0123-456789abcdef}");

// The same uuid in the engine's form, so that the table below can compare the two kinds of one
// value.
Variant::Uuid uuid_bytes()
{
    // toRfc4122 gives the bytes in the order of the text, from 0x01 to 0xef, whatever the byte
    // order of the machine.
    const QByteArray bytes = uuid.toRfc4122();
    Variant::Uuid out {};
    // QByteArray holds plain char, which may be signed: 0x89 can come out as a negative number,
    // and the cast to uint8_t brings it back to 137.
    for (int i = 0; i < 16; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return out;
}

TEST(AttributeValuesTest, EngineValuesReadAsTheirQtKinds)
{
    // The expected kind stands beside the expected value because QVariant equality converts
    // between numeric kinds in Qt 5. A value of the wrong width could otherwise pass as equal.
    struct Case
    {
        Variant engine;
        int engine_type;
        QVariant expected;
        int metatype;
    };
    // The 16-bit kinds widen to Int and UInt. The 64-bit row uses -(2^53 + 1), which a double
    // cannot hold, so a detour through double would change it. Date fractions are cut towards
    // zero: -1500.9 reads as -1500, where rounding down would give -1501. Unknown, the default
    // value and Null all read as an invalid QVariant.
    const Case cases[] = {
        { Variant(std::string("tëxt")), 0, QStringLiteral("tëxt"), QMetaType::QString },
        { Variant(std::int16_t(-5)), 1, -5, QMetaType::Int },
        { Variant(std::uint16_t(65535)), 2, 65535u, QMetaType::UInt },
        { Variant(std::int32_t(-7)), 3, -7, QMetaType::Int },
        { Variant(std::uint32_t(4294967295u)), 4, 4294967295u, QMetaType::UInt },
        { Variant(1.5), 5, 1.5, QMetaType::Double },
        { Variant(std::int64_t(-9007199254740993LL)), 6, qlonglong(-9007199254740993LL), QMetaType::LongLong },
        { Variant(std::uint64_t(18446744073709551615ULL)), 7, qulonglong(18446744073709551615ULL),
            QMetaType::ULongLong },
        { Variant(true), 8, true, QMetaType::Bool },
        { Variant(2.5f), 9, QVariant(2.5f), QMetaType::Float },
        { Variant(Variant::Date_wrapper { 1500000000123.9 }), 10, QDateTime::fromMSecsSinceEpoch(1500000000123),
            QMetaType::QDateTime },
        { Variant(Variant::Date_wrapper { -1500.9 }), 10, QDateTime::fromMSecsSinceEpoch(-1500), QMetaType::QDateTime },
        { Variant(uuid_bytes()), 12, uuid, QMetaType::QUuid },
        { Variant(Variant::Unknown {}), 13, QVariant(), QMetaType::UnknownType },
        { Variant(), 14, QVariant(), QMetaType::UnknownType },
        { Variant(Variant::Null {}), 15, QVariant(), QMetaType::UnknownType },
        // A date beyond every clock reads as no value instead of overflowing.
        { Variant(Variant::Date_wrapper { 1e300 }), 10, QVariant(), QMetaType::UnknownType },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine_type);
        // A wrong engine type means that the row does not build the value it stands for, so the
        // test ends here instead of judging the conversion by it.
        ASSERT_EQ(c.engine.type(), c.engine_type);
        const QVariant read = Feature_impl::to_variant(c.engine);
        EXPECT_EQ(static_cast<int>(read.type()), c.metatype);
        EXPECT_EQ(read, c.expected);
    }
}

TEST(AttributeValuesTest, QtValuesKeepTheirKindInTheEngine)
{
    // The value read back has its own column, since the narrow integer kinds and QDate do not
    // return as the Qt type that went in.
    struct Case
    {
        const char* name;
        QVariant value;
        int engine_type;
        QVariant read_back;
    };
    // The 456 milliseconds are there to be lost if the conversion were to cut a date to whole
    // seconds.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1600000000456);
    // The shift by 40 needs more than 32 bits, and the shift by 63 lies beyond the signed 64-bit
    // range. A short 5 goes in as engine type 1 and comes back as the Int 5. A QDate becomes
    // midnight UTC and is read back in local time: two hours east of UTC, 29 February 2020 reads
    // as 02:00 on that day. Type 14 is that of a default-made Variant.
    const Case cases[] = {
        { "bool", true, 8, true },
        { "int", -3, 3, -3 },
        { "uint", 3u, 4, 3u },
        { "longlong", qlonglong(1) << 40, 6, qlonglong(1) << 40 },
        { "ulonglong", qulonglong(1) << 63, 7, qulonglong(1) << 63 },
        { "double", 0.25, 5, 0.25 },
        { "float", QVariant(0.5f), 9, QVariant(0.5f) },
        { "string", QStringLiteral("a\"b"), 0, QStringLiteral("a\"b") },
        { "datetime", when, 10, when },
        { "uuid", uuid, 12, uuid },
        // Mended: only Bool is boolean; the other integer kinds stay numbers.
        { "short", QVariant::fromValue<short>(5), 1, 5 },
        { "ushort", QVariant::fromValue<ushort>(6), 2, 6u },
        { "char", QVariant::fromValue<char>(7), 1, 7 },
        { "long", QVariant::fromValue<long>(1L << 40), 6, qlonglong(1) << 40 },
        { "ulong", QVariant::fromValue<ulong>(8), 7, qulonglong(8) },
        { "date", QDate(2020, 2, 29), 10, QDateTime(QDate(2020, 2, 29), QTime(0, 0), Qt::UTC).toLocalTime() },
        // Types without an engine kind are no value, not true.
        { "bytearray", QByteArray("abc"), 14, QVariant() },
        { "map", QVariantMap { { "a", 1 } }, 14, QVariant() },
        { "null", QVariant(), 14, QVariant() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions run in one pass: the engine type is checked in the middle, so two
        // conversions that are wrong in matching ways cannot hide each other.
        const Variant engine = Feature_impl::to_engine_value(c.value);
        EXPECT_EQ(engine.type(), c.engine_type);
        const QVariant back = Feature_impl::to_variant(engine);
        EXPECT_EQ(back, c.read_back);
        // Equality alone would let an Int 3 pass for a UInt 3, so the kind is compared too
        // wherever a value is expected back.
        if (c.read_back.isValid()) {
            EXPECT_EQ(back.type(), c.read_back.type());
        }
    }
}

// A feature made without arguments has no engine graphic. Reads answer with empty values and leave
// it that way, a single setAttributeValue is dropped, and setAttributes makes the graphic.
TEST(AttributeValuesTest, TheEngineGraphicIsMadeByTheFirstWrite)
{
    Feature feature;
    EXPECT_TRUE(feature.attributes().isEmpty());
    EXPECT_TRUE(feature.attributeNames().isEmpty());
    EXPECT_FALSE(feature.attributeValue(QStringLiteral("a")).isValid());
    // Asked after the three reads above, to show that reading does not create the graphic.
    EXPECT_EQ(feature.engine_graphic(), nullptr);
    // With no graphic to hold it, this value is lost without an error, and the map is still empty
    // afterwards.
    feature.setAttributeValue(QStringLiteral("a"), 1);
    EXPECT_TRUE(feature.attributes().isEmpty());
    EXPECT_EQ(feature.engine_graphic(), nullptr);

    // An empty map is enough to make the graphic. From here on the same setAttributeValue call as
    // before takes effect.
    feature.setAttributes({});
    ASSERT_NE(feature.engine_graphic(), nullptr);
    feature.setAttributeValue(QStringLiteral("a"), 1);
    EXPECT_EQ(feature.attributeValue(QStringLiteral("a")), 1);

    // setAttributes replaces the whole set instead of merging: after {a: 1} and then {b: 2}, the
    // name "a" is gone.
    feature.setAttributes({ { QStringLiteral("a"), 1 } });
    feature.setAttributes({ { QStringLiteral("b"), 2 } });
    EXPECT_EQ(feature.attributeNames(), QStringList { QStringLiteral("b") });
}

TEST(AttributeValuesTest, LookupsIgnoreCaseButRemovalDoesNot)
{
    Feature feature;
    feature.setAttributes({ { QStringLiteral("name"), QStringLiteral("lower") },
        { QStringLiteral("NAME"), QStringLiteral("upper") }, { QStringLiteral("other"), 1 } });
    // Byte order puts "NAME" first: it wins for any other mix of cases.
    EXPECT_EQ(feature.attributeNames(), (QStringList { "NAME", "name", "other" }));
    // "Name" equals neither stored spelling, so the order decides: 'A' is 0x41 and 'a' is 0x61,
    // which puts "NAME" before "name".
    EXPECT_EQ(feature.attributeValue(QStringLiteral("Name")), QStringLiteral("upper"));
    EXPECT_EQ(feature.attributeValue(QStringLiteral("OTHER")), 1);
    // Lookup finds "other" under this spelling, but removal compares letter for letter, so all
    // three names stay until the exact spelling is given.
    feature.removeAttribute(QStringLiteral("OTHER"));
    EXPECT_EQ(feature.attributeNames().size(), 3);
    feature.removeAttribute(QStringLiteral("other"));
    EXPECT_EQ(feature.attributeNames().size(), 2);
}

// Names beyond ASCII and names that fold to ASCII: the value found is the one
// of the first stored name (in byte order) that QString::compare calls equal
// ignoring case.
TEST(AttributeValuesTest, LookupsMatchQtCaseFoldingBeyondAscii)
{
    Feature feature;
    // "id" and "ids" stand side by side so that a match on a shared beginning would be noticed.
    const QStringList stored { QStringLiteral("k"), QStringLiteral("Stra\u00dfe"), QStringLiteral("\u00c9TAT"),
        QStringLiteral("\u00e9tat"), QStringLiteral("id"), QStringLiteral("ids") };
    // Each name is stored as its own value, so the value found tells which of the stored names was
    // matched.
    QVariantMap values;
    for (const QString& name : stored)
        values.insert(name, name);
    feature.setAttributes(values);
    const QStringList queries { QStringLiteral("\u212a"), QStringLiteral("K"), QStringLiteral("STRA\u00dfE"),
        QStringLiteral("\u00e9TAT"), QStringLiteral("ID"), QStringLiteral("i"), QStringLiteral("IDS"),
        QStringLiteral("\u0130d"), QString() };
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        QVariant expected;
        // The oracle walks the names in the order the feature gives them and stops at the first
        // match, which is the rule the lookup has to follow. Without a match, expected stays
        // invalid, as a failed lookup does.
        for (const QString& name : feature.attributeNames()) {
            if (name.compare(query, Qt::CaseInsensitive) == 0) {
                expected = name;
                break;
            }
        }
        EXPECT_EQ(feature.attributeValue(query), expected);
    }
    // The Kelvin sign folds to k, so the oracle above is not vacuous.
    EXPECT_EQ(feature.attributeValue(QStringLiteral("\u212a")), QStringLiteral("k"));
    // The names read back as stored, however often they are asked for.
    for (int round = 0; round < 2; ++round) {
        // Both lists are sorted because the feature gives its names in byte order and not in the
        // order of the list above.
        QStringList names = feature.attributeNames();
        names.sort();
        QStringList expected = stored;
        expected.sort();
        EXPECT_EQ(names, expected);
    }
}

TEST(AttributeValuesTest, DatesRoundTripToTheMillisecondAndMapsStoreNothing)
{
    Feature feature;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1234567890123);
    feature.setAttributes({ { QStringLiteral("when"), when }, { QStringLiteral("map"), QVariantMap { { "a", 1 } } } });
    // Milliseconds since the epoch are compared, so the result does not depend on the time zone of
    // the machine.
    EXPECT_EQ(feature.attributeValue(QStringLiteral("when")).toDateTime().toMSecsSinceEpoch(), 1234567890123);
    // A map has no engine kind: its name is kept among the attributes, but the value under it is
    // invalid.
    EXPECT_FALSE(feature.attributeValue(QStringLiteral("map")).isValid());
    EXPECT_TRUE(feature.attributeNames().contains(QStringLiteral("map")));
}

TEST(AttributeValuesTest, ManyAttributesAreKeptAndFound)
{
    // A hundred thousand names make the cost of storing and finding show, and the whole map must
    // come back equal. The last lookup uses a capital K, so it goes by the case-blind rule on the
    // large set too.
    QVariantMap many;
    for (int i = 0; i < 100000; ++i)
        many.insert(QStringLiteral("k%1").arg(i), i);
    Feature feature;
    feature.setAttributes(many);
    EXPECT_EQ(feature.attributes(), many);
    EXPECT_EQ(feature.attributeValue(QStringLiteral("K99999")), 99999);
}

} // namespace AttributeValuesTest

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace VexaRuntimeQt;

namespace JsonWritingTest {

TEST(VariantToJson, ScalarsAndContainers)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        QVariant value;
        const char* json;
    } cases[] = {
        { QVariant(), "null" },
        { QVariant(QString()), "null" },
        { QVariant(QDateTime()), "null" },
        { QVariant(QString("")), R"("")" },
        { QVariant(true), "true" },
        { QVariant(false), "false" },
        { QVariant(5), "5" },
        { QVariant(-5), "-5" },
        { QVariant(4294967295u), "4294967295" },
        { QVariant(std::numeric_limits<qlonglong>::min()), "-9223372036854775808" },
        { QVariant(std::numeric_limits<qulonglong>::max()), "18446744073709551615" },
        { QVariant::fromValue(long(-7)), "-7" },
        { QVariant(1.5), "1.5" },
        { QVariant(0.1), "0.1" },
        { QVariant(1e300), "1e+300" },
        { QVariant(1.1f), "1.1" },
        { QVariant(std::nan("")), "null" },
        { QVariant(infinity), "null" },
        { QVariant(-infinity), "null" },
        { QVariant(std::numeric_limits<float>::infinity()), "null" },
        { QVariant(QVariantMap()), "{}" },
        { QVariant(QVariantList()), "[]" },
        { QVariant(QVariantList { 1, QStringLiteral("a") }), R"([1,"a"])" },
        { QVariant(QVariantList { QVariant(), QVariantMap { { "b", QVariantList {} } } }), R"([null,{"b":[]}])" },
        { QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)), R"("2020-01-02T03:04:05.000Z")" },
        { QVariant(QByteArray("say \"hi\"")), R"("say \"hi\"")" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(variant_to_json(c.value), QString::fromUtf8(c.json)) << c.json;
}

// Every key and text is one JSON string, whatever it holds: user text can
// neither break the JSON nor add members to a service request.
TEST(VariantToJson, EscapesEveryKeyAndText)
{
    const struct
    {
        QString text;
        const char* json;
    } cases[] = {
        { QStringLiteral("a\\b"), R"("a\\b")" },
        { QStringLiteral("say \"hi\""), R"("say \"hi\"")" },
        { QStringLiteral("\"quoted\""), R"("\"quoted\"")" },
        { QStringLiteral("\""), R"("\"")" },
        { QStringLiteral("line\nbreak"), R"("line\nbreak")" },
        { QStringLiteral("\b\f\n\r\t"), R"("\b\f\n\r\t")" },
        { QString::fromUtf16(u"\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\"" },
        { QString::fromUtf8("\u00e9\u4e2d\U0001F600"), "\"\u00e9\u4e2d\U0001F600\"" },
        { QStringLiteral(R"(a","isAdmin":true,"b":")"), R"("a\",\"isAdmin\":true,\"b\":\"")" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variant_to_json(c.text), QString::fromUtf8(c.json)) << c.json;
        const QVariantMap request { { c.text, c.text }, { QStringLiteral("role"), QStringLiteral("viewer") } };
        QVariantMap read;
        ASSERT_TRUE(json_to_variant_map(read, variant_map_to_json(request))) << c.json;
        EXPECT_EQ(read, request) << c.json;
    }
    EXPECT_EQ(variant_map_to_json({ { QStringLiteral("k\"\\"), 1 }, { QStringLiteral("a"), QStringLiteral("x") } }),
        QStringLiteral(R"({"a":"x","k\"\\":1})"));
}

// Equal as JSON values: texts, booleans and containers exactly; numbers by
// value, with exact doubles (a double written without a fraction may come
// back as an integer of the same value).
bool same_value(const QVariant& a, const QVariant& b);

bool is_integer(const QVariant& value)
{
    return value.userType() == QMetaType::Int || value.userType() == QMetaType::LongLong;
}

bool same_number(const QVariant& a, const QVariant& b)
{
    if (is_integer(a) && is_integer(b))
        return a.toLongLong() == b.toLongLong();
    if (a.userType() == QMetaType::Double && b.userType() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0 || (x == 0 && y == 0);
    }
    const QVariant& floating = a.userType() == QMetaType::Double ? a : b;
    const QVariant& integer = a.userType() == QMetaType::Double ? b : a;
    if (floating.userType() != QMetaType::Double || !is_integer(integer))
        return false;
    const double x = floating.toDouble();
    return std::trunc(x) == x && std::fabs(x) < 9.2e18 && qint64(x) == integer.toLongLong();
}

bool same_value(const QVariant& a, const QVariant& b)
{
    const bool numbers
        = (is_integer(a) || a.userType() == QMetaType::Double) && (is_integer(b) || b.userType() == QMetaType::Double);
    if (numbers)
        return same_number(a, b);
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.constBegin(); it != x.constEnd(); ++it) {
            if (!same_value(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            if (!same_value(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    return a == b;
}

// Random service-like values: texts full of what needs escaping, integers of
// 32 and 64 bits, doubles of any magnitude, booleans, nested maps and lists.
class Random_values
{
public:
    explicit Random_values(unsigned seed)
        : random_(seed)
    { }

    QString text()
    {
        static const char16_t pieces[] = { u'"', u'\\', u'\n', u'\r', u'\t', u'\b', u'\f', 0x00, 0x01, 0x1f, 0x7f, u'/',
            u'a', u'Z', u'0', u' ', u',', u':', u'{', u'}', u'[', u']', 0xe9, 0x4e2d, 0xfffd };
        QString text = QStringLiteral(""); // empty, not null
        const int length = pick(0, 12);
        for (int i = 0; i < length; ++i) {
            if (pick(0, 9) == 0)
                text += QString::fromUtf8("\U0001F600"); // a surrogate pair
            else
                text += QChar(pieces[pick(0, int(std::size(pieces)) - 1)]);
        }
        if (pick(0, 5) == 0)
            text = QLatin1Char('"') + text + QLatin1Char('"');
        return text;
    }

    QVariant value(int depth)
    {
        switch (pick(0, depth > 3 ? 5 : 7)) {
        case 0:
            return text();
        case 1:
            return int(random_());
        case 2:
            return qlonglong(std::uniform_int_distribution<qint64>(
                std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max())(random_));
        case 3:
            return finite_double();
        case 4:
            return pick(0, 1) == 1;
        case 5:
            return std::ldexp(double(pick(-1000, 1000)), pick(-20, 20)) / 3.0;
        case 6:
            return map(depth + 1);
        default: {
            QVariantList list;
            for (int i = pick(0, 5); i > 0; --i)
                list << value(depth + 1);
            return list;
        }
        }
    }

    QVariantMap map(int depth)
    {
        QVariantMap map;
        for (int i = pick(0, 6); i > 0; --i)
            map.insert(text(), value(depth));
        return map;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    double finite_double()
    {
        for (;;) {
            const quint64 bits = std::uniform_int_distribution<quint64>()(random_);
            double number = 0;
            std::memcpy(&number, &bits, sizeof number);
            if (std::isfinite(number))
                return number;
        }
    }

    std::mt19937_64 random_;
};

// Qt's own JSON reader, a peer that shares no code with ours, reads back every
// written map to the same value, and so does ours.
TEST(VariantMapToJson, RandomMapsReadBackThroughQtAndOurs)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Random_values random(seed);
        const QVariantMap input = random.map(0);
        const QString json = variant_map_to_json(input);

        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << "seed " << seed << ": " << error.errorString().toStdString()
                                                         << " at " << error.offset << " in " << json.toStdString();
        EXPECT_TRUE(same_value(document.toVariant(), input)) << "seed " << seed << ": " << json.toStdString();

        QVariantMap read;
        ASSERT_TRUE(json_to_variant_map(read, json)) << "seed " << seed << ": " << json.toStdString();
        EXPECT_TRUE(same_value(read, input)) << "seed " << seed << ": " << json.toStdString();
    }
}

} // namespace JsonWritingTest

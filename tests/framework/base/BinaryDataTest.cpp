#include "base/BinaryData.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJSEngine>
#include <QQmlEngine>
#include <QUrl>

namespace {

// The names of BinaryData's signals in the order they were emitted.
class SignalLog
{
public:
    explicit SignalLog(BinaryData& data)
    {
        QObject::connect(&data, &BinaryData::sizeChanged, [this] { names << QStringLiteral("size"); });
        QObject::connect(&data, &BinaryData::dataChanged, [this] { names << QStringLiteral("data"); });
        QObject::connect(&data, &BinaryData::textEncodingChanged, [this] { names << QStringLiteral("encoding"); });
    }
    QStringList take() { return std::exchange(names, {}); }

private:
    QStringList names;
};

const QStringList kDataThenSize { QStringLiteral("data"), QStringLiteral("size") };

TEST(BinaryData, DataAtIsSignedAndGuarded)
{
    BinaryData data(QByteArray("\xC8\x7F", 2));
    SignalLog log(data);
    EXPECT_EQ(data.dataAt(0), QVariant(-56));
    EXPECT_EQ(data.dataAt(1), QVariant(127));
    EXPECT_FALSE(data.dataAt(-1).isValid());
    EXPECT_FALSE(data.dataAt(2).isValid());

    EXPECT_TRUE(data.setDataAt(1, 456)); // low 8 bits: 0xC8
    EXPECT_EQ(data.bytes(), QByteArray("\xC8\xC8", 2));
    EXPECT_TRUE(data.setDataAt(0, -1));
    EXPECT_EQ(data.dataAt(0), QVariant(-1));
    EXPECT_EQ(log.take(), (QStringList { QStringLiteral("data"), QStringLiteral("data") }));

    EXPECT_FALSE(data.setDataAt(2, 1));
    EXPECT_FALSE(data.setDataAt(-1, 1));
    EXPECT_EQ(data.bytes(), QByteArray("\xFF\xC8", 2));
    EXPECT_TRUE(log.take().isEmpty());
}

TEST(BinaryData, FillResizesOnlyWhenAsked)
{
    BinaryData data(QByteArray("wxyz"));
    SignalLog log(data);
    LogCapture capture;

    data.fill(65);
    EXPECT_EQ(data.bytes(), QByteArray("AAAA"));
    EXPECT_EQ(log.take(), QStringList { QStringLiteral("data") });
    EXPECT_TRUE(capture.contains(QStringLiteral("byteValue: 65 size: -1")));

    data.fill(0x141, -7); // any negative size keeps the size
    EXPECT_EQ(data.bytes(), QByteArray("AAAA"));
    EXPECT_EQ(log.take(), QStringList { QStringLiteral("data") });

    data.fill(0, 10);
    EXPECT_EQ(data.bytes(), QByteArray(10, '\0'));
    EXPECT_EQ(log.take(), (QStringList { QStringLiteral("size"), QStringLiteral("data") }));
}

TEST(BinaryData, GrowingZeroFills)
{
    BinaryData data;
    data.fill(0xFF, 64);
    SignalLog log(data);

    // Shrinking keeps the allocation, so growing again would expose the old
    // bytes if they were not cleared.
    data.setSize(1);
    data.setSize(64);
    EXPECT_EQ(data.bytes(), QByteArray(1, '\xFF') + QByteArray(63, '\0'));
    EXPECT_EQ(log.take(), (QStringList { QStringLiteral("size"), QStringLiteral("size") }));

    data.setSize(64);
    EXPECT_TRUE(log.take().isEmpty());

    BinaryData empty;
    empty.setSize(3);
    EXPECT_EQ(empty.bytes(), QByteArray(3, '\0'));
    empty.setSize(-2);
    EXPECT_EQ(empty.size(), 0);
}

TEST(BinaryData, TextEncodings)
{
    BinaryData data;
    data.setTextEncoding(BinaryData::TextEncodingLatin1);
    SignalLog log(data);
    const QString text = QStringLiteral("é");

    // Writing data stores UTF-8 whatever the object's encoding...
    data.setData(text);
    EXPECT_EQ(data.bytes(), QByteArray("\xC3\xA9"));
    EXPECT_EQ(log.take(), kDataThenSize);

    // ...while setStringData with no encoding uses the object's own.
    data.setStringData(text, BinaryData::TextEncodingUnknown);
    EXPECT_EQ(data.bytes(), QByteArray("\xE9"));
    EXPECT_EQ(log.take(), kDataThenSize);

    // stringData() reads UTF-8 regardless of textEncoding.
    EXPECT_EQ(data.stringData(BinaryData::TextEncodingLatin1), text);
    data.setStringData(QStringLiteral("ab"), BinaryData::TextEncodingUtf16);
    EXPECT_EQ(data.bytes(), QByteArray("a\0b\0", 4));
    EXPECT_EQ(data.stringData(), QStringLiteral("a"));
    EXPECT_EQ(data.stringData(BinaryData::TextEncodingUtf16), QStringLiteral("ab"));

    LogCapture capture;
    EXPECT_EQ(data.stringData(BinaryData::TextEncodingUnknown), QStringLiteral("a"));
    EXPECT_TRUE(capture.contains(QStringLiteral("Undefined encoding: -1")));
    capture.clear();
    data.setStringData(QStringLiteral("x"), 7);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(capture.contains(QStringLiteral("Undefined encoding: 7")));
    log.take();

    data.setTextEncoding(BinaryData::TextEncodingUtf16);
    data.setTextEncoding(BinaryData::TextEncodingUtf16);
    EXPECT_EQ(log.take(), QStringList { QStringLiteral("encoding") });
}

TEST(BinaryData, NullStringAndClearMakeTheArrayNull)
{
    BinaryData data;
    SignalLog log(data);
    data.setStringData(QString());
    EXPECT_TRUE(log.take().isEmpty()); // already null

    data.setStringData(QStringLiteral("x"));
    EXPECT_FALSE(data.isNull());
    log.take();
    data.setStringData(QString());
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(log.take(), kDataThenSize);

    data.setStringData(QStringLiteral(""));
    EXPECT_TRUE(data.isEmpty());
    data.clear();
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(log.take(),
        (QStringList {
            QStringLiteral("data"), QStringLiteral("size"), QStringLiteral("data"), QStringLiteral("size") }));
}

struct SetDataCase
{
    const char* name;
    QVariant value;
    QByteArray expected;
};

TEST(BinaryData, SetDataByKindOfValue)
{
    const SetDataCase cases[] = {
        { "bytes as they are", QVariant(QByteArray("\x00\x01", 2)), QByteArray("\x00\x01", 2) },
        { "text as UTF-8", QVariant(QStringLiteral("ü")), QByteArray("\xC3\xBC") },
        { "integer as decimal text", QVariant(42), QByteArray("42") },
        { "real as decimal text", QVariant(2.5), QByteArray("2.5") },
        { "URL as text in the encoding", QVariant(QUrl(QStringLiteral("https://h/ü"))), QByteArray("https://h/\xFC") },
        { "date as text in the encoding", QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)),
            QByteArray("2020-01-02T03:04:05.000Z") },
    };
    for (const SetDataCase& c : cases) {
        BinaryData data;
        data.setTextEncoding(BinaryData::TextEncodingLatin1);
        SignalLog log(data);
        data.setData(c.value);
        EXPECT_EQ(data.bytes(), c.expected) << c.name;
        EXPECT_EQ(log.take(), kDataThenSize) << c.name;
    }

    // Signals come even when the bytes stay the same.
    BinaryData data(QByteArray("42"));
    SignalLog log(data);
    data.setData(42);
    EXPECT_EQ(log.take(), kDataThenSize);

    LogCapture capture;
    data.setData(QVariantMap { { QStringLiteral("a"), 1 } });
    data.setData(QVariant());
    EXPECT_EQ(data.bytes(), QByteArray("42"));
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(capture.entries().size(), 2);
    EXPECT_TRUE(capture.contains(QStringLiteral("Unsupported:")));
    EXPECT_EQ(capture.entries().first().category, QStringLiteral("Terrix.Velkit.Core"));
}

TEST(BinaryData, FromScriptValueBelongsToTheScript)
{
    QJSEngine engine;
    std::unique_ptr<BinaryData> text(BinaryData::fromValue(QJSValue(QStringLiteral("hé"))));
    EXPECT_EQ(text->bytes(), QByteArray("h\xC3\xA9"));
    EXPECT_EQ(text->parent(), nullptr);
    EXPECT_EQ(QQmlEngine::objectOwnership(text.get()), QQmlEngine::JavaScriptOwnership);

    std::unique_ptr<BinaryData> buffer(BinaryData::fromValue(engine.toScriptValue(QByteArray("\x01\x02", 2))));
    EXPECT_EQ(buffer->bytes(), QByteArray("\x01\x02", 2));

    LogCapture capture;
    std::unique_ptr<BinaryData> none(BinaryData::fromValue(QJSValue()));
    EXPECT_TRUE(none->isNull());
    EXPECT_TRUE(capture.contains(QStringLiteral("Unsupported data type:")));
}

} // namespace

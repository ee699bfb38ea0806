// BarcodeDecoder made from QML, decoding pictures from files and from the
// framework's "imageobject" provider; every status move is recorded in order.

#include "BarcodePictures.h"
#include "QmlObject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMetaEnum>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <QUrl>
#include <QVariant>

namespace {

// QtObject has no default property, so the decoder and the picture are held in var properties,
// where the C++ side finds them by name. The handler pushes each new status onto the root's log.
const QByteArray kSource = R"(
import QtQml 2.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Barcodes 1.0
QtObject {
    property var log: []
    property var decoder: BarcodeDecoder {
        onStatusChanged: log.push(status)
    }
    property var picture: ImageObject {}
}
)";

// Status values, as the QML enum gives them.
struct Statuses
{
    // -1 is also what keyToValue() returns for a key the enum lacks.
    int decoding = -1;
    int decoded = -1;
    int error = -1;
};

class BarcodeDecoderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This has to come first: enumerator() goes through root.object, which is null when the
        // QML did not compile.
        ASSERT_TRUE(root.object) << root.errors.toStdString();
        ASSERT_TRUE(dir.isValid());
        const QMetaEnum status = enumerator("Status");
        statuses = { status.keyToValue("Decoding"), status.keyToValue("Decoded"), status.keyToValue("Error") };
    }

    QObject* decoder() const { return root.object->property("decoder").value<QObject*>(); }
    QObject* picture() const { return root.object->property("picture").value<QObject*>(); }

    // The enum is looked up by name in the live object's meta-object, so the test needs no header
    // of the plugin.
    QMetaEnum enumerator(const char* name) const
    {
        const QMetaObject* meta = decoder()->metaObject();
        return meta->enumerator(meta->indexOfEnumerator(name));
    }

    // An unknown key gives -1, which as a hint mask has all bits set, so keys must be spelt
    // exactly as in the enum.
    int hint(const char* key) const { return enumerator("DecodeHint").keyToValue(key); }

    QUrl saved(const QImage& image, const QString& name) const
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return QUrl::fromLocalFile(path);
    }

    void decode(const QUrl& url) { QMetaObject::invokeMethod(decoder(), "decode", Q_ARG(QUrl, url)); }

    // Reading also empties the log, so the next decode's moves are compared on their own.
    QList<int> takeLog()
    {
        QList<int> log;
        for (const QVariant& value : root.object->property("log").toList())
            log.append(value.toInt());
        root.object->setProperty("log", QVariantList());
        return log;
    }

    // Runs the event loop until the decode ends; returns the status moves.
    QList<int> waitForResult()
    {
        // After ten seconds the wait gives up and returns the moves seen so far, which lets the
        // caller's comparison fail instead of hanging the run.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const QVariantList log = root.object->property("log").toList();
            // While the log is empty, -1 stands in for the last status and matches neither end
            // state.
            const int last = log.isEmpty() ? -1 : log.last().toInt();
            if (last == statuses.decoded || last == statuses.error)
                break;
            // The status moves arrive through the event loop; without this call the log would stay
            // empty until the deadline.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return takeLog();
    }

    QString barcode() const { return decoder()->property("barcode").toString(); }

    QmlObject root { kSource };
    QTemporaryDir dir;
    Statuses statuses;
};

struct PictureCase
{
    const char* format; // ZXing writer format, or nullptr for the QR fixture
    const char* text;
    const char* hint;
    const char* type;
};

TEST_F(BarcodeDecoderTest, ReadsQrEan13AndCode128FromFilesWithTheirOwnHintOrAll)
{
    const PictureCase cases[] = {
        { nullptr, "TALLYFORM-QR-0042", "DecodeHintQR_CODE", "QRCode" },
        { "EAN-13", "4006381333931", "DecodeHintEAN_13", "EAN-13" },
        { "Code128", "Plot-17/B", "DecodeHintCODE_128", "Code128" },
    };
    for (const PictureCase& c : cases) {
        const QImage code
            = c.format ? BarcodePictures::linear(c.format, QString::fromLatin1(c.text)) : BarcodePictures::qrFixture();
        ASSERT_FALSE(code.isNull()) << c.text;
        const QUrl url = saved(BarcodePictures::onPage(code, 900, 700), QStringLiteral("%1.png").arg(c.hint));
        // Three masks per picture: the code's own hint, -1 for all bits, and the own hint with
        // try-harder. With three pictures that makes nine decodes, each from the same saved file.
        for (int hints : { hint(c.hint), -1, hint(c.hint) | hint("DecodeHintTryHarder") }) {
            decoder()->setProperty("decodeHints", hints);
            decode(url);
            EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.decoded })) << c.text << hints;
            EXPECT_EQ(barcode(), QString::fromLatin1(c.text));
            EXPECT_EQ(decoder()->property("barcodeTypeString").toString(), QString::fromLatin1(c.type));
        }
    }
}

TEST_F(BarcodeDecoderTest, ReadsTheImageOfAnImageObjectThroughItsUrl)
{
    picture()->setProperty("image", BarcodePictures::onPage(BarcodePictures::qrFixture(), 400, 300));
    const QUrl url = picture()->property("url").toUrl();
    // The scheme shows that the decoder gets the picture from an image provider and not from a
    // file.
    ASSERT_EQ(url.scheme(), QStringLiteral("image"));
    decode(url);
    EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.decoded }));
    EXPECT_EQ(barcode(), BarcodePictures::kQrText);
}

// A plain decode looks at a few rows about the middle of the picture; with
// the try-harder bit it looks at every row, and finds a thin code near the top.
TEST_F(BarcodeDecoderTest, TryHarderFindsAThinCodeAwayFromTheMiddle)
{
    QImage page(600, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The code covers rows 30 to 37 of 600, far from the middle row at 300.
    painter.drawImage(0, 30, BarcodePictures::linear("EAN-13", QStringLiteral("4006381333931"), 600, 8));
    painter.end();
    const QUrl url = saved(page, QStringLiteral("thin.png"));
    decoder()->setProperty("decodeHints", hint("DecodeHintEAN_13"));
    decode(url);
    // The plain decode must fail first, or the success below would not show that the try-harder
    // bit made the difference.
    EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.error }));
    decoder()->setProperty("decodeHints", hint("DecodeHintEAN_13") | hint("DecodeHintTryHarder"));
    decode(url);
    EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.decoded }));
    EXPECT_EQ(barcode(), QStringLiteral("4006381333931"));
}

TEST_F(BarcodeDecoderTest, HintsWithoutTheCodesSymbologyFindNothing)
{
    const QUrl url = saved(BarcodePictures::linear("EAN-13", QStringLiteral("4006381333931")), "ean.png");
    // Only QR; only the try-harder bit (no symbology at all); everything but EAN-13.
    for (int hints : { hint("DecodeHintQR_CODE"), hint("DecodeHintTryHarder"),
             ~(hint("DecodeHintEAN_13") | hint("DecodeHintUPC_A")) }) {
        // The last mask also leaves out UPC-A, a close relative of EAN-13. It keeps the try-harder
        // bit, so its failure comes from the missing symbology and not from a lighter scan.
        decoder()->setProperty("decodeHints", hints);
        decode(url);
        EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.error })) << hints;
        EXPECT_TRUE(barcode().isEmpty());
    }
}

TEST_F(BarcodeDecoderTest, StatusMovesOnlyAfterDecodeReturnsOnEveryCall)
{
    const QUrl url = saved(BarcodePictures::qrFixture(), "qr.png");
    // The second round starts from the decoded state, so it shows that a repeated decode of the
    // same URL goes through decoding again.
    for (int round = 0; round < 2; ++round) {
        decode(url);
        // No events have been processed since decode() returned, so an entry here could only have
        // been logged during the call.
        EXPECT_TRUE(takeLog().isEmpty()) << "status moved inside decode()";
        EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.decoded }));
    }
}

TEST_F(BarcodeDecoderTest, UnreadablePicturesEndWithError)
{
    QFile notAPicture(dir.filePath(QStringLiteral("text.png")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    // In order: an image id that is not held, an id that is no number, an unknown provider, a
    // missing file, a file whose content is no picture despite its name, and an empty URL. Each
    // still has to report decoding before the error.
    const QUrl urls[] = {
        QUrl(QStringLiteral("image://imageobject/999999999:1")),
        QUrl(QStringLiteral("image://imageobject/notANumber")),
        QUrl(QStringLiteral("image://noSuchProvider/1:1")),
        QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.png"))),
        QUrl::fromLocalFile(notAPicture.fileName()),
        QUrl(),
    };
    for (const QUrl& url : urls) {
        decode(url);
        EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.error })) << url.toString().toStdString();
    }
}

TEST_F(BarcodeDecoderTest, ClearEmptiesTheBarcode)
{
    decode(saved(BarcodePictures::qrFixture(), "qr.png"));
    waitForResult();
    // Without a decoded text first, the checks after clear() would pass on a decoder that had
    // nothing to empty.
    ASSERT_EQ(barcode(), BarcodePictures::kQrText);
    QMetaObject::invokeMethod(decoder(), "clear");
    EXPECT_TRUE(barcode().isEmpty());
    EXPECT_TRUE(decoder()->property("barcodeTypeString").toString().isEmpty());
}

TEST_F(BarcodeDecoderTest, HintFlagsAreSeventeenSymbologiesAndTryHarderOnDistinctBits)
{
    const QMetaEnum hints = enumerator("DecodeHint");
    // Seventeen symbologies and try-harder make 18 keys; a new symbology changes this number.
    EXPECT_EQ(hints.keyCount(), 18);
    int seen = 0;
    for (int i = 0; i < hints.keyCount(); ++i) {
        const int value = hints.value(i);
        // Clearing the lowest set bit of a single-bit value leaves 0: 4 & 3 is 0, while 6 & 5 is
        // 4.
        EXPECT_EQ(value & (value - 1), 0) << hints.key(i) << " is not one bit";
        EXPECT_EQ(seen & value, 0) << hints.key(i) << " shares a bit";
        seen |= value;
    }
    EXPECT_NE(hints.keyToValue("DecodeHintTryHarder"), -1);
    // No hints were set in this test, so this is the decoder's default. The tests above that leave
    // decodeHints alone run with it: QR only, with try-harder.
    EXPECT_EQ(decoder()->property("decodeHints").toInt(), hint("DecodeHintQR_CODE") | hint("DecodeHintTryHarder"));
}

TEST_F(BarcodeDecoderTest, ATurnedLinearCodeIsLeftToTheCallersTurnedRetry)
{
    const QImage code = BarcodePictures::linear("Code128", QStringLiteral("TURNED-1"));
    // After a quarter turn the bars lie flat, so a horizontal scan line no longer crosses them in
    // sequence. The error expected below shows that try-harder does not turn the picture.
    const QImage turned = code.transformed(QTransform().rotate(90));
    decoder()->setProperty("decodeHints", hint("DecodeHintCODE_128") | hint("DecodeHintTryHarder"));
    decode(saved(turned, "turned.png"));
    EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.error }));
    // Another quarter turn makes 180 degrees in all, not the original picture: the bars stand
    // upright again, but the code is read from its other end.
    decode(saved(turned.transformed(QTransform().rotate(90)), "back.png"));
    EXPECT_EQ(waitForResult(), (QList<int> { statuses.decoding, statuses.decoded }));
    EXPECT_EQ(barcode(), QStringLiteral("TURNED-1"));
}

} // namespace

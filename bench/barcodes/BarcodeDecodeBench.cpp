// One scan attempt of the barcode scanner view, through Terrix.Velkit.Barcodes'
// BarcodeDecoder: decode(url) of an ImageObject's picture until the status
// settles, on the square the view crops from a 1080p video frame and from a
// 12 MP photo. Cases: a QR code with and without TryHarder, an upright EAN-13,
// and an EAN-13 turned by 90 degrees that needs the view's turned retry (a
// failed decode, a turn of the picture, a second decode). Beside it, the bare
// ZXing-C++ ReadBarcode on the same pixels doing the same work, and
// ZXingReader (zxing-cpp-tools) on the same picture as a PNG file, when it is
// on the PATH. Each module run reports "vs_zxing", its time over the bare
// call's: the module should add no more than fetching and converting the
// picture (aim: at most 1.2).

#include <benchmark/benchmark.h>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QByteArray kSource = R"(
import QtQml 2.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Barcodes 1.0
QtObject {
    // Counts the decodes that have ended, found or not.
    property int settled: 0
    property var decoder: BarcodeDecoder {
        onStatusChanged: {
            if (status !== BarcodeDecoder.Decoding)
                settled++;
        }
    }
    property var picture: ImageObject {}
}
)";

constexpr char kQrText[] = "TALLYFORM-BENCH-QR-0042";
constexpr char kEanText[] = "4006381333931";

// The view's hint bits for the cases below (values of BarcodeDecoder).
struct Hints
{
    int qr = 0;
    int ean13 = 0;
    int tryHarder = 0;
};

// A picture in which a code is drawn black on a grey-white page of the
// given size, the code covering about a third of the page's shorter side;
// then the centred square of 90 % of that side, as the view crops it.
QImage pageCrop(ZXing::BarcodeFormat format, const char* text, int width, int height, bool linear)
{
    const int shorter = std::min(width, height);
    const int codeWidth = shorter / 3;
    const int codeHeight = linear ? codeWidth / 2 : codeWidth;
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(linear ? 10 : 4);
    const ZXing::BitMatrix matrix = writer.encode(ZXing::TextUtfEncoding::FromUtf8(text), codeWidth, codeHeight);
    QImage code(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            code.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(QColor("#ebebeb"));
    QPainter painter(&page);
    painter.drawImage((width - code.width()) / 2, (height - code.height()) / 2, code);
    painter.end();
    const int side = shorter * 9 / 10;
    return page.copy((width - side) / 2, (height - side) / 2, side, side);
}

ZXing::DecodeHints readerHints(ZXing::BarcodeFormat format, bool tryHarder)
{
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(tryHarder);
    hints.setTryRotate(false);
    return hints;
}

QImage turned(const QImage& image)
{
    return image.transformed(QTransform().rotate(90));
}

struct Case
{
    const char* name;
    ZXing::BarcodeFormat format;
    bool tryHarder;
    bool turnedRetry;
};

const Case kCases[] = {
    { "QR", ZXing::BarcodeFormat::QRCode, false, false },
    { "QR_TryHarder", ZXing::BarcodeFormat::QRCode, true, false },
    { "EAN13_TryHarder", ZXing::BarcodeFormat::EAN13, true, false },
    { "EAN13_Turned_TryHarder_TurnedRetry", ZXing::BarcodeFormat::EAN13, true, true },
};

struct Size
{
    const char* name;
    int width;
    int height;
};

const Size kSizes[] = {
    { "Frame1080p", 1920, 1080 },
    { "Photo12MP", 4000, 3000 },
};

// The picture that a case starts from: the code as the camera sees it.
QImage casePicture(const Case& c, const Size& size)
{
    const bool linear = c.format == ZXing::BarcodeFormat::EAN13;
    const QImage upright = pageCrop(c.format, linear ? kEanText : kQrText, size.width, size.height, linear);
    return c.turnedRetry ? turned(upright) : upright;
}

// The bare reader's attempt: what the module's work comes down to.
bool bareAttempt(const QImage& picture, const Case& c)
{
    const ZXing::DecodeHints hints = readerHints(c.format, c.tryHarder);
    const ZXing::ImageView view(
        picture.constBits(), picture.width(), picture.height(), ZXing::ImageFormat::XRGB, picture.bytesPerLine());
    if (ZXing::ReadBarcode(view, hints).isValid())
        return true;
    if (!c.turnedRetry)
        return false;
    const QImage again = turned(picture);
    const ZXing::ImageView turnedView(
        again.constBits(), again.width(), again.height(), ZXing::ImageFormat::XRGB, again.bytesPerLine());
    return ZXing::ReadBarcode(turnedView, hints).isValid();
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of a few timed runs.
double medianSeconds(const std::function<void()>& work, int runs = 15)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(secondsOf(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The QML engine with the decoder and an ImageObject, made once.
class Module
{
public:
    Module()
    {
        m_engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        QQmlComponent component(&m_engine);
        component.setData(kSource, QUrl());
        m_root.reset(component.create());
        if (!m_root)
            qFatal("%s", qPrintable(component.errorString()));
        const QMetaObject* meta = decoder()->metaObject();
        const QMetaEnum status = meta->enumerator(meta->indexOfEnumerator("Status"));
        m_error = status.keyToValue("Error");
        const QMetaEnum hint = meta->enumerator(meta->indexOfEnumerator("DecodeHint"));
        m_hints = { hint.keyToValue("DecodeHintQR_CODE"), hint.keyToValue("DecodeHintEAN_13"),
            hint.keyToValue("DecodeHintTryHarder") };
    }

    QObject* decoder() const { return m_root->property("decoder").value<QObject*>(); }
    QObject* picture() const { return m_root->property("picture").value<QObject*>(); }

    void setPicture(const QImage& image) { picture()->setProperty("image", image); }

    void setHints(const Case& c)
    {
        int hints = c.format == ZXing::BarcodeFormat::QRCode ? m_hints.qr : m_hints.ean13;
        if (c.tryHarder)
            hints |= m_hints.tryHarder;
        decoder()->setProperty("decodeHints", hints);
    }

    // decode(url) of the picture; the event loop runs until the decode ends.
    // True when a code was found.
    bool decode()
    {
        QObject* d = decoder();
        QEventLoop loop;
        QObject::connect(m_root.get(), SIGNAL(settledChanged()), &loop, SLOT(quit()));
        QMetaObject::invokeMethod(d, "decode", Q_ARG(QUrl, picture()->property("url").toUrl()));
        loop.exec();
        return d->property("status").toInt() != m_error;
    }

    // One attempt as the scanner view makes it: decode; on failure with a
    // linear symbology asked for, turn the picture about its centre and
    // decode again.
    bool attempt(const Case& c)
    {
        if (decode())
            return true;
        if (!c.turnedRetry)
            return false;
        const QSize size = picture()->property("size").toSize();
        QMetaObject::invokeMethod(
            picture(), "rotate", Q_ARG(double, 90.0), Q_ARG(int, size.width() >> 1), Q_ARG(int, size.height() >> 1));
        return decode();
    }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    int m_error = -1;
    Hints m_hints;
};

Module& module()
{
    static Module instance;
    return instance;
}

QTemporaryDir& pictureFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void moduleAttempt(benchmark::State& state, Case c, Size size)
{
    Module& m = module();
    const QImage start = casePicture(c, size);
    m.setHints(c);
    // The first run starts the worker thread and touches the memory.
    m.setPicture(start);
    m.attempt(c);
    for (auto _ : state) {
        state.PauseTiming();
        m.setPicture(start);
        state.ResumeTiming();
        if (!m.attempt(c)) {
            state.SkipWithError("the module found no code");
            return;
        }
    }
    const double module = medianSeconds([&] {
        m.setPicture(start);
        m.attempt(c);
    });
    const double setUp = medianSeconds([&] { m.setPicture(start); });
    const double bare = medianSeconds([&] { bareAttempt(start, c); });
    state.counters["vs_zxing"] = (module - setUp) / bare;
}

void bareZxing(benchmark::State& state, Case c, Size size)
{
    const QImage start = casePicture(c, size);
    for (auto _ : state) {
        if (!bareAttempt(start, c)) {
            state.SkipWithError("ZXing found no code");
            return;
        }
    }
}

// ZXingReader on the picture as a PNG file: a process start and a PNG read
// besides the decoding, with ZXing's own rotation for the turned code.
void commandLineReader(benchmark::State& state, Case c, Size size)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (reader.isEmpty()) {
        state.SkipWithError("ZXingReader is not on the PATH (zxing-cpp-tools)");
        return;
    }
    const QString path = pictureFolder().filePath(QStringLiteral("%1-%2.png").arg(c.name, size.name));
    casePicture(c, size).save(path);
    QStringList arguments { QStringLiteral("-format"), QString::fromStdString(ZXing::ToString(c.format)) };
    if (!c.tryHarder)
        arguments << QStringLiteral("-fast");
    if (!c.turnedRetry)
        arguments << QStringLiteral("-norotate");
    arguments << path;
    for (auto _ : state) {
        QProcess process;
        process.start(reader, arguments);
        process.waitForFinished(60000);
        const QByteArray out = process.readAllStandardOutput();
        // Debian's ZXingReader 1.4 aborts on an assertion when it finds a
        // linear code on more than one line group: reported, not timed.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError(
                ("ZXingReader failed: " + process.readAllStandardError().trimmed().toStdString()).c_str());
            return;
        }
        if (!out.contains(c.format == ZXing::BarcodeFormat::QRCode ? kQrText : kEanText)) {
            state.SkipWithError("ZXingReader found no code");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const Size& size : kSizes) {
        for (const Case& c : kCases) {
            const std::string name = std::string(size.name) + "/" + c.name;
            benchmark::RegisterBenchmark(("Module/" + name).c_str(), moduleAttempt, c, size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("ZXing/" + name).c_str(), bareZxing, c, size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("ZXingReader/" + name).c_str(), commandLineReader, c, size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

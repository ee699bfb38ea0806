// The app builder's hot paths beside a peer on the same input:
// - the iOS launch images from a 4000 x 3000 background, and the icon sets of
//   the five platforms from a 1024 x 1024 picture, beside ImageMagick's
//   convert making the same sizes (one convert per set, as one call of ours
//   makes one set; peer time / ours, aim >= 1);
// - 100 MB of standard output through Process beside a bare QProcess read
//   loop, with and without decoding the bytes to text (our overhead, aim
//   <= 10 %).

#include "plugin/AppProcess.h"
#include "plugin/Loomcraft.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

namespace {

using namespace TerrixLoomcraft;

// Times the builder's image and process code against ImageMagick and a bare QProcess, through one
// pattern: each benchmark hands timed a work function that returns true on success, and timed
// clocks that function alone. The source pictures are drawn once and shared, while each image
// benchmark writes to a subfolder of its own. The output benchmarks run head as a child process
// and count what arrives, so a run that loses data counts as failed. Preparation such as argument
// lists stays outside the work function and so outside the time.
constexpr qint64 kOutputBytes = Q_INT64_C(100) * 1024 * 1024;

// The two source pictures, in a temporary folder that also takes the benchmarks' output and goes
// away with this object.
class Pictures
{
public:
    // The paths are set in the body, not in an initializer list: m_folder is declared last, and
    // write needs it constructed.
    Pictures()
    {
        background = write(QStringLiteral("background.png"), 4000, 3000);
        icon = write(QStringLiteral("icon.png"), 1024, 1024);
    }

    // Creates the subfolder if it is not there yet. Files of an earlier iteration stay in it.
    QString folder(const QString& name) const
    {
        QDir(m_folder.path()).mkpath(name);
        return QDir(m_folder.path()).filePath(name);
    }

    QString background;
    QString icon;

private:
    // The opaque gradient covers the whole image, which matters because a new QImage holds
    // uninitialized pixels.
    QString write(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::cyan);
        painter.fillRect(image.rect(), gradient);
        // The remainders keep each 60 pixel square inside the picture, so both sides must be
        // longer than 60. In the 1024 pixel icon, square 100 lands at x = 9700 % 964 = 60 and y =
        // 5300 % 964 = 480, with hue 100.
        for (int i = 0; i < 200; ++i)
            painter.fillRect(
                (i * 97) % (width - 60), (i * 53) % (height - 60), 60, 60, QColor::fromHsv(i % 360, 200, 220));
        painter.end();
        const QString path = QDir(m_folder.path()).filePath(name);
        image.save(path, "PNG");
        return path;
    }

    QTemporaryDir m_folder;
};

// The first call draws and saves the pictures. main makes that call before it runs the benchmarks,
// so that no measurement includes it.
const Pictures& pictures()
{
    static Pictures instance;
    return instance;
}

double secondsOf(const std::function<bool()>& work, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports its own measurement through SetIterationTime, so a benchmark that uses it must be
// registered with UseManualTime. A failed run ends the benchmark with an error instead of adding a
// time.
void timed(benchmark::State& state, const std::function<bool()>& work)
{
    for (auto _ : state) {
        bool ok = false;
        const double seconds = secondsOf(work, ok);
        if (!ok) {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// Waits without a time limit. A program that cannot start, a crash and a nonzero exit code all
// give false.
bool convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(LOOMCRAFT_BENCH_CONVERT), arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Writes each size of the picture in its list: "( -clone 0 -resize ... -write
// file +delete )", the fit and crop a convert command gives our compositions.
QStringList writes(const QString& folder, const QList<QPair<QString, QStringList>>& outputs)
{
    // For "android-36.png" with "-resize 36x36" the group reads "( -clone 0 -resize 36x36 -write
    // <folder>/android-36.png +delete )". As +delete drops the finished copy, the source stays the
    // only image in the list, and "-clone 0" in the next group starts from the full picture again.
    QStringList arguments;
    for (const auto& output : outputs)
        arguments << QStringLiteral("(") << QStringLiteral("-clone") << QStringLiteral("0") << output.second
                  << QStringLiteral("-write") << QDir(folder).filePath(output.first) << QStringLiteral("+delete")
                  << QStringLiteral(")");
    return arguments;
}

// Nine entries but seven distinct sizes: 640 x 960 and 640 x 1136 occur twice. The peer resizes
// for each entry, and the second result overwrites the file of the first.
const QList<QSize> kIosLaunchSizes { { 640, 960 }, { 640, 1136 }, { 320, 480 }, { 640, 960 }, { 768, 1024 },
    { 1024, 768 }, { 1536, 2048 }, { 2048, 1536 }, { 640, 1136 } };

void BM_LaunchImagesIos_Loomcraft(benchmark::State& state)
{
    Loomcraft loomcraft;
    const QString folder = pictures().folder(QStringLiteral("launch-ours"));
    timed(state, [&] {
        return loomcraft.createLaunchImage(
            QStringLiteral("ios"), folder, { { QStringLiteral("backgroundImage"), pictures().background } });
    });
}

void BM_LaunchImagesIos_Convert(benchmark::State& state)
{
    const QString folder = pictures().folder(QStringLiteral("launch-convert"));
    QList<QPair<QString, QStringList>> outputs;
    for (const QSize& size : kIosLaunchSizes) {
        // With "^" the resize fills the whole box and keeps the proportions, then -extent cuts the
        // centre out. For 640x960 the 4000 x 3000 background is scaled by 0.32 to 1280 x 960, and
        // 320 columns go on either side.
        const QString extent = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        outputs.append({ QStringLiteral("LaunchImage-%1.png").arg(extent),
            { QStringLiteral("-resize"), extent + QLatin1Char('^'), QStringLiteral("-gravity"),
                QStringLiteral("center"), QStringLiteral("-extent"), extent } });
    }
    // convert wants an output as its last argument. The files are already written by the groups,
    // so "null:" discards the image that is left.
    const QStringList arguments
        = QStringList { pictures().background } + writes(folder, outputs) + QStringList { QStringLiteral("null:") };
    timed(state, [&] { return convert(arguments); });
}

void BM_AppIconsAllPlatforms_Loomcraft(benchmark::State& state)
{
    Loomcraft loomcraft;
    const QString folder = pictures().folder(QStringLiteral("icons-ours"));
    timed(state, [&] {
        // "&& ok" stands after each call, so a failure on one platform neither skips the later
        // ones nor gets lost in the result.
        bool ok = loomcraft.createAppIcon(QStringLiteral("windows"), pictures().icon, folder + "/app.ico");
        ok = loomcraft.createAppIcon(QStringLiteral("android"), pictures().icon, folder + "/android") && ok;
        ok = loomcraft.createAppIcon(QStringLiteral("macos"), pictures().icon, folder + "/app.icns") && ok;
        ok = loomcraft.createAppIcon(QStringLiteral("ios"), pictures().icon, folder + "/ios") && ok;
        return loomcraft.createAppIcon(QStringLiteral("winrt"), pictures().icon, folder + "/winrt") && ok;
    });
}

void BM_AppIconsAllPlatforms_Convert(benchmark::State& state)
{
    const QString folder = pictures().folder(QStringLiteral("icons-convert"));
    // Without "!" the resize keeps the proportions. The icon is square, so the result is still
    // exactly side x side.
    auto square = [](int side) { return QStringList { QStringLiteral("-resize"), QStringLiteral("%1x%1").arg(side) }; };
    QList<QPair<QString, QStringList>> android;
    for (int side : { 36, 48, 72, 96, 144 })
        android.append({ QStringLiteral("android-%1.png").arg(side), square(side) });
    QList<QPair<QString, QStringList>> ios;
    // 29, 58 and 80 are listed twice, so these 17 resizes leave 14 files.
    for (int side : { 29, 58, 80, 57, 114, 120, 180, 29, 58, 40, 80, 50, 100, 72, 144, 76, 152 })
        ios.append({ QStringLiteral("AppIcon-%1.png").arg(side), square(side) });
    QList<QPair<QString, QStringList>> winrt;
    for (int side : { 30, 44, 50, 70, 71, 150, 310 })
        winrt.append({ QStringLiteral("logo_%1x%1.png").arg(side), square(side) });
    // The "!" forces the exact size and stretches the picture. Without it the square icon would
    // come out as 150 x 150.
    winrt.append({ QStringLiteral("logo_310x150.png"), { QStringLiteral("-resize"), QStringLiteral("310x150!") } });

    const QString icon = pictures().icon;
    // Here the resized copies stay in the list, and "-delete 0" then removes the source, so that
    // app.ico holds just the four sizes from 16 to 96.
    const QStringList windows { icon, "(", "-clone", "0", "-resize", "16x16", ")", "(", "-clone", "0", "-resize",
        "32x32", ")", "(", "-clone", "0", "-resize", "64x64", ")", "(", "-clone", "0", "-resize", "96x96", ")",
        "-delete", "0", QDir(folder).filePath(QStringLiteral("app.ico")) };
    // The source already measures 1024 x 1024, so this command only reads and writes it.
    const QStringList macos { icon, QDir(folder).filePath(QStringLiteral("app-1024.png")) };
    const QStringList null { QStringLiteral("null:") };
    timed(state, [&] {
        return convert(windows) && convert(QStringList { icon } + writes(folder, android) + null) && convert(macos)
            && convert(QStringList { icon } + writes(folder, ios) + null)
            && convert(QStringList { icon } + writes(folder, winrt) + null);
    });
}

// Runs the event loop until the process object says it finished.
template <typename Process, typename Signal>
void runToEnd(Process& process, Signal finished)
{
    QEventLoop loop;
    QObject::connect(&process, finished, &loop, &QEventLoop::quit);
    loop.exec();
}

// Makes head write exactly 104857600 zero bytes.
const QStringList kOutputArguments { QStringLiteral("-c"), QString::number(kOutputBytes), QStringLiteral("/dev/zero") };

void BM_StandardOutput_Process(benchmark::State& state)
{
    timed(state, [] {
        AppProcess process;
        qint64 characters = 0;
        QObject::connect(
            &process, &AppProcess::standardOutput, [&](const QString& text) { characters += text.size(); });
        process.start(QStringLiteral("head"), kOutputArguments);
        runToEnd(process, &AppProcess::finished);
        // Comparing characters with bytes works because the output is all zero bytes, each of
        // which decodes to one character. Other output, with characters of several bytes, would
        // need another check.
        return characters == kOutputBytes;
    });
}

void outputThroughQProcess(benchmark::State& state, bool decode)
{
    timed(state, [decode] {
        QProcess process;
        qint64 received = 0;
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
            const QByteArray bytes = process.readAllStandardOutput();
            // The size must be passed: without it fromUtf8 would stop at the first zero byte and
            // return an empty string.
            received += decode ? QString::fromUtf8(bytes.constData(), bytes.size()).size() : bytes.size();
        });
        process.start(QStringLiteral("head"), kOutputArguments);
        // finished may be overloaded in QProcess, so the wanted signature is named.
        runToEnd(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        // Picks up what is still buffered when the process ends. Bytes and characters can be added
        // together here, as they are equal in number for zeros.
        received += process.readAllStandardOutput().size();
        return received == kOutputBytes;
    });
}

void BM_StandardOutput_QProcessBytes(benchmark::State& state)
{
    outputThroughQProcess(state, false);
}

void BM_StandardOutput_QProcessText(benchmark::State& state)
{
    outputThroughQProcess(state, true);
}

// The iteration counts are fixed, so the library does not choose them from the measured times.
BENCHMARK(BM_LaunchImagesIos_Loomcraft)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LaunchImagesIos_Convert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AppIconsAllPlatforms_Loomcraft)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AppIconsAllPlatforms_Convert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StandardOutput_Process)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StandardOutput_QProcessBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StandardOutput_QProcessText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Both variables must be set before the application object is constructed, which loads the
    // platform plugin. "offscreen" lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "Terrix.Loomcraft.*.debug=false");
    QGuiApplication application(argc, argv);
    pictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The image question's file work on a 12 MP JPEG: shrinking it to 640 px
// wide (shrink-on-load) and turning it by 90 degrees, each read, changed and
// written back, beside ImageMagick's "convert -resize 640x" and
// "convert -rotate 90" on the same file. Every run happens in a child
// process, so its peak memory (maximum resident set) is its own.

#include "image/ImageObject.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Times image operations by forking a child for each iteration and collecting its result in the
// parent. main sets up an offscreen application and one shared photo; report then copies that
// photo for each run, passes the work to inChild and reads the ChildRun it returns. ImageObject
// work runs inside the forked child, while runConvert replaces that child with the convert
// program, so both go through the same measurement.
struct ChildRun
{
    // Wall time from just before fork until wait4 returns, so process start-up counts too.
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

// Runs work in a forked child; its time and peak memory from wait4.
ChildRun inChild(const std::function<bool()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    // _exit skips static destructors; a normal exit would destroy the child's copy of the static
    // Photo and delete the folder the parent still uses.
    if (pid == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    // The exit code means something only after a normal exit, so a child killed by a signal counts
    // as failed.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Call only in a forked child: on success execvp never returns and convert's exit code becomes the
// child's. The false is reached only if it could not start.
bool runConvert(const QStringList& arguments)
{
    // Owns the text that argv points into, so it is filled completely first and must live until
    // execvp.
    QByteArrayList bytes;
    for (const QString& argument : arguments)
        bytes << argument.toLocal8Bit();
    std::vector<char*> argv { const_cast<char*>("convert") };
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp("convert", argv.data());
    return false;
}

class Photo
{
public:
    Photo()
    {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::darkGreen);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
        // Scatters squares that stay inside the picture: x is at most 3899 + 100 = 3999. For i =
        // 50 the corner is (950, 2650).
        for (int i = 0; i < 400; ++i)
            painter.fillRect((i * 97) % 3900, (i * 53) % 2900, 100, 100, QColor::fromHsv(i % 360, 200, 200));
        painter.end();
        m_path = m_folder.filePath(QStringLiteral("photo.jpg"));
        image.save(m_path, "jpg", 90);
    }

    // A fresh copy of the photo to change.
    QString copy(const QString& name) const
    {
        const QString target = m_folder.filePath(name);
        // QFile::copy does not overwrite, so without this the next run would get the file already
        // changed by the last one.
        QFile::remove(target);
        QFile::copy(m_path, target);
        return target;
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

const Photo& photo()
{
    static Photo instance;
    return instance;
}

void report(benchmark::State& state, const std::function<bool(const QString&)>& work)
{
    long peak = 0;
    for (auto _ : state) {
        const QString path = photo().copy(QStringLiteral("work.jpg"));
        const ChildRun run = inChild([&] { return work(path); });
        if (!run.ok) {
            state.SkipWithError("the run failed");
            return;
        }
        // Only the child's time counts, not the copying above; this needs UseManualTime at
        // registration.
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
}

void BM_ShrinkTo640_ImageObject(benchmark::State& state)
{
    report(state, [](const QString& path) {
        ImageObject image;
        // The width check fails the run if there is nothing to shrink.
        return image.uprightSize(path).width() > 640 && image.loadUpright(path, 640) && image.save(path);
    });
}

void BM_ShrinkTo640_Convert(benchmark::State& state)
{
    // "640x" fixes the width and keeps the proportions: 4000x3000 becomes 640x480.
    report(state, [](const QString& path) { return runConvert({ path, "-resize", "640x", path }); });
}

void BM_Turn90_ImageObject(benchmark::State& state)
{
    report(state, [](const QString& path) {
        ImageObject image;
        if (!image.loadUpright(path))
            return false;
        image.rotate(90);
        return image.save(path);
    });
}

void BM_Turn90_Convert(benchmark::State& state)
{
    report(state, [](const QString& path) { return runConvert({ path, "-rotate", "90", path }); });
}

BENCHMARK(BM_ShrinkTo640_ImageObject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShrinkTo640_Convert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Turn90_ImageObject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Turn90_Convert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    photo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

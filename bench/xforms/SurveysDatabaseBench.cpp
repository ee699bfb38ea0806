// The surveys database (QML over Qt's local storage) beside the sqlite3
// command-line program running the same statements on the same file: the
// gallery's one save and three counts per tile for 200 surveys over 20,000
// records, and the outbox refresh of 5,000 records of 20 KB.

#include "QmlBenchHarness.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The file string is what the QML method open returns for the temporary folder. It is also the
// path handed to sqlite3, which is how both sides come to work on the same database.
struct DatabaseBench
{
    QTemporaryDir folder;
    QmlBenchHarness harness { TALLYFORM_BENCH_QML };
    QString file;

    DatabaseBench() { file = harness.call("open", folder.path()).toString(); }
};

// Built on first use, inside a benchmark and so after main has made the application object. It is
// never deleted, so no QML teardown runs once that object is gone.
DatabaseBench& bench()
{
    static DatabaseBench* shared = new DatabaseBench;
    return *shared;
}

// Each call starts a new sqlite3 process, so the measured time holds the process start as well as
// the statements.
void runSqlite(const QString& file, const QByteArray& script)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), { file });
    sqlite.write(script);
    // End of input is what makes sqlite3 quit; with the channel left open, the unlimited wait
    // below would not return.
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    sqlite.readAllStandardOutput();
    if (sqlite.exitCode() != 0)
        qFatal("sqlite3 failed: %s", sqlite.readAllStandardError().constData());
}

// Makes 200 groups of one INSERT and three SELECTs, 800 statements in all. For i = 7 the path is
// '/surveys/s7/s7.xml', with its quotes, because it is pasted into the SQL as a literal.
QByteArray galleryScript()
{
    // Each statement commits on its own, as each save of the program does.
    QByteArray script;
    for (int i = 0; i < 200; ++i) {
        const QByteArray path = "'/surveys/s" + QByteArray::number(i) + "/s" + QByteArray::number(i) + ".xml'";
        script += "INSERT INTO Surveys (name, path, created, updated, status, statusText, data, feature, snippet) "
                  "VALUES ('s',"
            + path + ",'2026-01-01T00:00:00.000','2026-01-01T00:00:00.000',0,'','{}','\"{}\"','tile');\n";
        for (int status : { 0, 1, 3 })
            script += "SELECT COUNT(*) AS count FROM Surveys WHERE path = " + path
                + " AND status = " + QByteArray::number(status) + ";\n";
    }
    return script;
}

void galleryTiles(benchmark::State& state)
{
    DatabaseBench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.harness.call("galleryTiles").toInt());
}
BENCHMARK(galleryTiles)->Unit(benchmark::kMillisecond);

void galleryTilesSqlite(benchmark::State& state)
{
    DatabaseBench& b = bench();
    // Made before the loop so that building the text is not timed.
    const QByteArray script = galleryScript();
    for (auto _ : state)
        runSqlite(b.file, script);
}
BENCHMARK(galleryTilesSqlite)->Unit(benchmark::kMillisecond);

void refreshOutbox(benchmark::State& state)
{
    DatabaseBench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.harness.call("refreshOutbox").toInt());
}
BENCHMARK(refreshOutbox)->Unit(benchmark::kMillisecond);

void refreshOutboxSqlite(benchmark::State& state)
{
    DatabaseBench& b = bench();
    const QByteArray script = "SELECT rowid, * FROM Surveys WHERE path = '/surveys/outbox/outbox.xml' "
                              "AND (status = 1 OR status = 3) ORDER BY updated desc;\n";
    for (auto _ : state)
        runSqlite(b.file, script);
}
BENCHMARK(refreshOutboxSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(dropTraceLines);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

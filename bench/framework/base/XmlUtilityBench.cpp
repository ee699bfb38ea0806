// Same work on both sides: expat parses the form's UTF-8, each conversion its QString; script results checked equal.
// XML to form JSON against plain parses of the same generated survey forms:
// expat reading the UTF-8 text in 16 KiB pieces with no work per node (the
// parser the conversion runs on, fed as it feeds it, so the ratio is the cost
// of building the JSON; the 1600KB form is the size of the whova form),
// QXmlStreamReader walking every token and QDomDocument building its tree
// (what a DOM-based conversion would pay before walking it). A conversion is
// handed the QString a QML caller passes, so its UTF-8 encoding is timed with
// it. The headline ratio is direct / expat: direct is what Velkit.xmlToJson
// does (the script objects built during the parse); the other ratios are
// parts of it or the older way, each labelled, so none is read for it. The
// conversion's peak memory per input byte is the counter peak_B_per_B. The
// map's way into QML, turning it into a script value, is timed apart as
// toScriptValue; the floor the map type sets, its maps, lists and boxes made
// and freed alone, as variantTree. What a QML caller waits for end to end is
// timed both ways: viaMap (the map, then the script value made from it) and
// direct, each with its peak memory and the page faults of one run
// (page_faults, beside expat's).

#include "base/XmlUtility.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QJSEngine>
#include <QXmlStreamReader>

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <sys/resource.h>

namespace {

// One question of every kind a form has: its instance node, bind, itext
// translation and body control, with a comment and a repeat now and then.
struct FormParts
{
    QString translations;
    QString instance;
    QString binds;
    QString body;
};

void addQuestion(FormParts& parts, int i)
{
    const QString path = QStringLiteral("/survey/q%1").arg(i);
    parts.translations += QStringLiteral(
        "        <text id=\"%1:label\"><value>Question %2: how many trees of this species grow here?</value></text>\n"
        "        <text id=\"%1:hint\"><value>Count only trees taller than 1.3 m</value></text>\n")
                              .arg(path)
                              .arg(i);
    parts.binds += QStringLiteral("      <bind nodeset=\"%1\" type=\"%2\" required=\"true()\" "
                                  "constraint=\". &gt;= 0 and . &lt; 1000\" jr:constraintMsg=\"0 to 999\"/>\n")
                       .arg(path, i % 3 == 0 ? QStringLiteral("select1") : QStringLiteral("int"));

    switch (i % 3) {
    case 0:
        parts.instance += QStringLiteral("          <q%1/>\n").arg(i);
        parts.body += QStringLiteral("    <select1 ref=\"%1\" appearance=\"minimal\">\n"
                                     "      <label ref=\"jr:itext('%1:label')\"/>\n"
                                     "      <item><label>Oak</label><value>oak</value></item>\n"
                                     "      <item><label>Beech</label><value>beech</value></item>\n"
                                     "      <item><label>Pine</label><value>pine</value></item>\n"
                                     "    </select1>\n")
                          .arg(path);
        break;
    case 1:
        parts.instance += QStringLiteral("          <q%1>0</q%1>\n").arg(i);
        parts.body += QStringLiteral("    <!-- question %2 -->\n"
                                     "    <input ref=\"%1\"><label ref=\"jr:itext('%1:label')\"/>"
                                     "<hint ref=\"jr:itext('%1:hint')\"/></input>\n")
                          .arg(path)
                          .arg(i);
        break;
    default:
        parts.instance += QStringLiteral("          <q%1 jr:template=\"\"><count/><note/></q%1>\n").arg(i);
        parts.body += QStringLiteral(
            "    <group ref=\"%1\"><label>Plot %2</label>\n"
            "      <repeat nodeset=\"%1\">\n"
            "        <input ref=\"%1/count\"><label>Count</label></input>\n"
            "        <input ref=\"%1/note\"><label>Note</label><hint><![CDATA[a < b]]></hint></input>\n"
            "      </repeat>\n"
            "    </group>\n")
                          .arg(path)
                          .arg(i);
        break;
    }
}

QString form(int questions)
{
    FormParts parts;
    for (int i = 0; i < questions; ++i)
        addQuestion(parts, i);
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<h:html xmlns=\"http://www.w3.org/2002/xforms\" xmlns:h=\"http://www.w3.org/1999/xhtml\" "
                          "xmlns:jr=\"http://openrosa.org/javarosa\">\n"
                          "  <h:head>\n    <h:title>Benchmark survey</h:title>\n    <model>\n"
                          "      <itext>\n      <translation lang=\"English\" default=\"true()\">\n")
        + parts.translations
        + QStringLiteral("      </translation>\n      </itext>\n"
                         "      <instance>\n        <survey id=\"bench\" version=\"1\">\n")
        + parts.instance
        + QStringLiteral("          <meta><instanceID/></meta>\n        </survey>\n      </instance>\n") + parts.binds
        + QStringLiteral("    </model>\n  </h:head>\n  <h:body>\n") + parts.body
        + QStringLiteral("  </h:body>\n</h:html>\n");
}

// A form of about the given size in UTF-8 bytes.
const QString& formOfSize(int bytes)
{
    static std::map<int, QString> cache;
    auto it = cache.find(bytes);
    if (it == cache.end()) {
        const int perQuestion = form(100).toUtf8().size() / 100;
        it = cache.emplace(bytes, form(qMax(1, bytes / perQuestion))).first;
    }
    return it->second;
}

// Minor page faults of this process so far: memory touched for the first
// time, which a virtual machine can make cost more than the parse.
long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A line of /proc/self/status in bytes.
double statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').value(0).toDouble() * 1024.0;
    }
    return 0;
}

// The peak resident memory of one conversion above the memory before it,
// per byte of UTF-8 input. Free heap pages are handed back first, or the
// conversion would reuse memory that already counts as resident.
template <typename Convert>
double peakBytesPerInputByte(qint64 inputBytes, Convert convert)
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to the current resident memory
    clear.close();
    const double before = statusBytes("VmRSS:");
    convert();
    return (statusBytes("VmHWM:") - before) / double(inputBytes);
}

void xmlToJson(benchmark::State& state, int bytes)
{
    const QString& xml = formOfSize(bytes);
    state.counters["peak_B_per_B"] = peakBytesPerInputByte(xml.toUtf8().size(), [&xml] {
        const QVariantMap result = XmlUtility::toVariantMap(xml);
        benchmark::DoNotOptimize(result);
    });
    for (auto _ : state) {
        const QVariantMap result = XmlUtility::toVariantMap(xml);
        benchmark::DoNotOptimize(result);
        if (result.isEmpty())
            state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * xml.toUtf8().size());
}

// What QML does with the returned map: a script object built from it.
void toScriptValue(benchmark::State& state, int bytes)
{
    const QString& xml = formOfSize(bytes);
    const QVariantMap result = XmlUtility::toVariantMap(xml);
    QJSEngine engine;
    for (auto _ : state) {
        const QJSValue value = engine.toScriptValue(result);
        if (!value.isObject())
            state.SkipWithError("no script object");
        state.PauseTiming();
        engine.collectGarbage();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * xml.toUtf8().size());
}

// End to end for a QML caller: the map, then the script value made from it.
QJSValue viaMap(QJSEngine& engine, const QString& xml)
{
    return engine.toScriptValue(XmlUtility::toVariantMap(xml));
}

QJSValue direct(QJSEngine& engine, const QString& xml)
{
    return XmlUtility::toScriptValue(engine, xml);
}

// Both ways must give one object, or the times compare different work.
bool sameScriptJson(QJSEngine& engine, const QString& xml)
{
    QJSValue stringify = engine.evaluate(QStringLiteral("(function(v) { return JSON.stringify(v); })"));
    return stringify.call({ viaMap(engine, xml) }).toString() == stringify.call({ direct(engine, xml) }).toString();
}

void scriptEndToEnd(benchmark::State& state, int bytes, QJSValue (*convert)(QJSEngine&, const QString&))
{
    const QString& xml = formOfSize(bytes);
    QJSEngine engine;
    if (!sameScriptJson(engine, xml))
        state.SkipWithError("the direct build differs from the map's script value");
    engine.collectGarbage();
    state.counters["peak_B_per_B"] = peakBytesPerInputByte(xml.toUtf8().size(), [&] {
        const QJSValue value = convert(engine, xml);
        benchmark::DoNotOptimize(value);
    });
    engine.collectGarbage();
    long faults = 0;
    for (auto _ : state) {
        const long before = minorFaults();
        const QJSValue value = convert(engine, xml);
        faults += minorFaults() - before;
        if (!value.isObject())
            state.SkipWithError("no script object");
        state.PauseTiming();
        engine.collectGarbage();
        state.ResumeTiming();
    }
    // The collector hands the tree's pages back between runs, so each run
    // touches its script objects' memory anew, as a program's later calls do.
    state.counters["page_faults"] = double(faults) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.SetBytesProcessed(state.iterations() * xml.toUtf8().size());
}

// The same tree made again from the finished one: new maps, lists and boxes,
// the texts shared, not copied. No conversion returning this tree can cost
// less than this plus the parse.
QVariant remade(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap: {
        const QVariantMap in = value.toMap();
        QVariantMap out;
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            out.insert(out.cend(), it.key(), remade(it.value()));
        return out;
    }
    case QMetaType::QVariantList: {
        const QVariantList in = value.toList();
        QVariantList out;
        out.reserve(in.size());
        for (const QVariant& item : in)
            out.append(remade(item));
        return out;
    }
    case QMetaType::QStringList: {
        QStringList out = value.toStringList();
        out.detach();
        return out;
    }
    default:
        return value;
    }
}

// The floor the result type sets: making and freeing the tree's maps, lists
// and boxes alone. Counters: the finished result's resident memory per input
// byte (tree_B_per_B) and that of its maps, lists and boxes without the
// texts (nodes_B_per_B).
void variantTree(benchmark::State& state, int bytes)
{
    const QString& xml = formOfSize(bytes);
    const double inputBytes = xml.toUtf8().size();
    malloc_trim(0);
    double before = statusBytes("VmRSS:");
    const QVariant tree = XmlUtility::toVariantMap(xml);
    state.counters["tree_B_per_B"] = (statusBytes("VmRSS:") - before) / inputBytes;
    malloc_trim(0);
    before = statusBytes("VmRSS:");
    {
        const QVariant nodes = remade(tree);
        state.counters["nodes_B_per_B"] = (statusBytes("VmRSS:") - before) / inputBytes;
    }
    for (auto _ : state) {
        const QVariant copy = remade(tree);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * qint64(inputBytes));
}

// The bytes expat is given at a time, as the conversion gives it.
constexpr int kExpatPiece = 16 * 1024;

void expatParse(benchmark::State& state, int bytes)
{
    const QByteArray utf8 = formOfSize(bytes).toUtf8();
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        int elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetStartElementHandler(
            parser, [](void* count, const XML_Char*, const XML_Char**) { ++*static_cast<int*>(count); });
        // Fed in pieces, as the conversion feeds it: handed the whole text at
        // once expat copies it into a buffer of that size first, whose fresh
        // pages cost more than the parse on a large form.
        int offset = 0;
        XML_Status status = XML_STATUS_OK;
        do {
            const int piece = std::min(kExpatPiece, utf8.size() - offset);
            offset += piece;
            status = XML_Parse(parser, utf8.constData() + offset - piece, piece, offset == utf8.size());
        } while (status == XML_STATUS_OK && offset < utf8.size());
        if (status != XML_STATUS_OK)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(elements);
        XML_ParserFree(parser);
    }
    state.counters["page_faults"]
        = double(minorFaults() - faultsBefore) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.SetBytesProcessed(state.iterations() * utf8.size());
}

void streamReaderWalk(benchmark::State& state, int bytes)
{
    const QString& xml = formOfSize(bytes);
    for (auto _ : state) {
        QXmlStreamReader reader(xml);
        reader.setNamespaceProcessing(false);
        int tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
        if (reader.hasError())
            state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(state.iterations() * xml.toUtf8().size());
}

void domDocument(benchmark::State& state, int bytes)
{
    const QString& xml = formOfSize(bytes);
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(xml, false))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * xml.toUtf8().size());
}

// Prints, after the usual table, each conversion's time over each peer's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With --benchmark_repetitions the median stands for the benchmark.
            // CPU time: other work on the machine shows less in it.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* sizes[] = { "12KB", "1600KB", "3MB", "20MB" };
        std::printf("\nVelkit.xmlToJson as QML receives it (direct: script objects built in the parse) / expat raw "
                    "parse, CPU time (the aim: within 4)\n");
        for (const char* size : sizes) {
            const std::string suffix = std::string("/") + size;
            std::printf("  %-6s direct / expat parse: %5.2f\n", size, time("direct" + suffix) / time("expat" + suffix));
        }
        std::printf("\nThe C++ map alone (xmlToJson, no script objects) / peer CPU time (lower is better)\n");
        for (const char* size : sizes) {
            const std::string suffix = std::string("/") + size;
            const double ours = time("xmlToJson" + suffix);
            std::printf("  %-6s vs expat parse: %5.2f   vs QXmlStreamReader walk: %5.2f   vs QDomDocument: %5.2f"
                        "   toScriptValue / xmlToJson: %5.2f\n",
                size, ours / time("expat" + suffix), ours / time("QXmlStreamReader" + suffix),
                ours / time("QDomDocument" + suffix), time("toScriptValue" + suffix) / ours);
        }
        std::printf("\nThe map's tree alone (variantTree: maps, lists and boxes made and freed, texts shared)\n");
        for (const char* size : sizes) {
            const std::string suffix = std::string("/") + size;
            const double expat = time("expat" + suffix);
            std::printf("  %-6s tree / expat parse: %5.2f   lowest possible xmlToJson / expat parse: %5.2f\n", size,
                time("variantTree" + suffix) / expat, (expat + time("variantTree" + suffix)) / expat);
        }
        std::printf("\nThe older way for QML: viaMap (the map, then its script value) beside direct\n");
        for (const char* size : sizes) {
            const std::string suffix = std::string("/") + size;
            std::printf("  %-6s viaMap / direct: %5.2f   viaMap / expat parse: %5.2f\n", size,
                time("viaMap" + suffix) / time("direct" + suffix), time("viaMap" + suffix) / time("expat" + suffix));
        }
    }

private:
    double time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 / 0.0 : it->second;
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::pair<const char*, int> sizes[] = { { "12KB", 12 * 1024 }, { "1600KB", 1600 * 1024 },
        { "3MB", 3 * 1024 * 1024 }, { "20MB", 20 * 1024 * 1024 } };
    for (const auto& [label, bytes] : sizes) {
        const int size = bytes;
        const std::string suffix = std::string("/") + label;
        benchmark::RegisterBenchmark(("xmlToJson" + suffix).c_str(), [size](benchmark::State& s) {
            xmlToJson(s, size);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("variantTree" + suffix).c_str(), [size](benchmark::State& s) {
            variantTree(s, size);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("expat" + suffix).c_str(), [size](benchmark::State& s) {
            expatParse(s, size);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("toScriptValue" + suffix).c_str(), [size](benchmark::State& s) {
            toScriptValue(s, size);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("viaMap" + suffix).c_str(), [size](benchmark::State& s) {
            scriptEndToEnd(s, size, viaMap);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("direct" + suffix).c_str(), [size](benchmark::State& s) {
            scriptEndToEnd(s, size, direct);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("QXmlStreamReader" + suffix).c_str(), [size](benchmark::State& s) {
            streamReaderWalk(s, size);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("QDomDocument" + suffix).c_str(), [size](benchmark::State& s) {
            domDocument(s, size);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

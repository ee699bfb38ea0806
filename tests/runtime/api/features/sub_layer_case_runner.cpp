// Runs one file of sub-layer JSON cases (tests/data/runtime/api/features/
// sub_layers). Each case makes an object ("make", with optional "args"),
// reads the texts of "read" in order, then checks the written text
// ("writes", exact), what the object reports ("expect": only the keys
// given; numbers to 1e-6, "NaN" for NaN) and, with "roundTrip", that the
// written text read into a new object writes the same again. The case file
// is read with Qt's own JSON reader, not with the readers under test.

#include "features/DataSource.h"
#include "features/Data_source_impl.h"
#include "features/DrawingInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/JoinTableDataSource.h"
#include "features/LabelPlacement.h"
#include "features/LabelingInfo.h"
#include "features/LayerDataSource.h"
#include "features/LayerInfo.h"
#include "features/LayerMapSource.h"
#include "features/LayerSource.h"
#include "features/LayerTimeOptions.h"
#include "features/Layer_source_impl.h"
#include "features/QueryTableDataSource.h"
#include "features/RasterDataSource.h"
#include "features/TableDataSource.h"

#include "core/TimeOptions.h"
#include "symbology/Renderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

// One object under test: how to read, write, report and remake it.
struct Subject
{
    // This pointer owns the object, while the closures below hold plain pointers to it, so they
    // may be called only as long as the Subject lives. Moving a Subject leaves the object where it
    // is on the heap, which keeps the closures valid.
    std::unique_ptr<QObject> object;
    std::function<void(const QString&)> read;
    std::function<QString()> write;
    std::function<QVariantMap()> report;
};

// Serves both as the whole report of a layer source and as the base of info_report. A missing
// source gives -1 alone, so a case that then expects "source" or "mapLayerId" fails with "reports
// no ...".
QVariantMap source_report(const LayerSource* source)
{
    if (!source)
        return { { "sourceType", -1 } };
    QVariantMap report { { "sourceType", source->layerSourceType() }, { "source", source->toJson() } };
    // The cast gives null for another class, so these keys exist only for the class that has the
    // values.
    if (const auto* map_source = qobject_cast<const LayerMapSource*>(source)) {
        report.insert("mapLayerId", map_source->mapLayerId());
        report.insert("gdbVersion", map_source->gdbVersion());
    }
    if (const auto* data_layer = qobject_cast<const LayerDataSource*>(source)) {
        const DataSource* data = data_layer->dataSource();
        report.insert("dataSourceType", data ? data->dataSourceType() : -1);
        report.insert("dataSource", data ? data->toJson() : QString());
    }
    return report;
}

// The source's keys and the layer's own keys share one flat map, so a layer case can expect
// "mapLayerId" directly, without nesting.
QVariantMap info_report(const LayerInfo* info)
{
    QVariantMap report = source_report(info->layerSource());
    report.insert("layerId", info->layerId());
    report.insert("definitionExpression", info->definitionExpression());
    if (const auto* dynamic = qobject_cast<const DynamicLayerInfo*>(info)) {
        report.insert("visible", dynamic->isVisible());
        report.insert("hasDrawingInfo", dynamic->drawingInfo() != nullptr);
        report.insert("hasTimeOptions", dynamic->timeOptions() != nullptr);
        // The offset is reported only when options exist. A case about absent options has to
        // expect "hasTimeOptions" false instead of some default offset.
        if (dynamic->timeOptions())
            report.insert("timeOffset", dynamic->timeOptions()->timeOffset());
        if (dynamic->drawingInfo())
            report.insert("drawingInfo", dynamic->drawingInfo()->toJson());
    }
    if (const auto* options = qobject_cast<const LayerTimeOptions*>(info)) {
        report.insert("hasTimeOptions", options->timeOptions() != nullptr);
        if (options->timeOptions())
            report.insert("timeOffset", options->timeOptions()->timeOffset());
    }
    return report;
}

QVariantMap drawing_report(const DrawingInfo* info)
{
    QVariantList placements;
    for (const LabelingInfo* label : info->labelingInfo())
        placements.append(label->labelPlacement());
    // The opacity is a float widened to double: 0.3 comes out as about 0.300000012, which same()
    // accepts because its tolerance is 1e-6.
    return {
        { "opacity", double(info->opacity()) },
        { "showLabels", info->showLabels() },
        { "scaleSymbols", info->scaleSymbols() },
        { "labelingCount", info->labelingInfo().size() },
        { "labelPlacements", placements },
        { "rendererType", info->renderer() ? info->renderer()->rendererType() : -1 },
    };
}

QVariantMap labeling_report(const LabelingInfo* info)
{
    return {
        { "labelPlacement", info->labelPlacement() },
        { "placementText", label_placement_text(info->labelPlacement()) },
        { "labelExpression", info->labelExpression() },
        { "useCodedValues", info->useCodedValues() },
        { "minScale", info->minScale() },
        { "maxScale", info->maxScale() },
        { "where", info->where() },
        { "symbolType", info->symbol().symbolType() },
    };
}

// T is the type through which the object is read and written. Callers name it explicitly: it
// cannot be deduced from a plain function given as report, and naming a base class lets one report
// serve several derived classes.
template <typename T>
Subject subject_of(T* object, std::function<QVariantMap(const T*)> report)
{
    Subject subject;
    subject.object.reset(object);
    // The closures capture the pointer by value and not the local Subject, which is gone once this
    // function returns.
    subject.read = [object](const QString& json) { object->fromJson(json); };
    subject.write = [object] { return object->toJson(); };
    subject.report = [object, report] { return report(object); };
    return subject;
}

QVariantMap data_source_report(const DataSource* source)
{
    return { { "type", source->type() }, { "dataSourceType", source->dataSourceType() } };
}

// Null for a name the runner does not know.
bool make_subject(const QString& kind, const QJsonObject& args, Subject& subject)
{
    // Each branch replaces the caller's subject. An unknown name leaves it as it was, with empty
    // closures that must not be called.
    if (kind == "TableDataSource")
        subject = subject_of<DataSource>(new TableDataSource(), data_source_report);
    else if (kind == "RasterDataSource")
        subject = subject_of<DataSource>(new RasterDataSource(), data_source_report);
    else if (kind == "QueryTableDataSource")
        subject = subject_of<DataSource>(new QueryTableDataSource(), data_source_report);
    else if (kind == "JoinTableDataSource")
        subject = subject_of<DataSource>(new JoinTableDataSource(), data_source_report);
    else if (kind == "DataSource")
        subject = subject_of<DataSource>(new DataSource(new Data_source_impl(), nullptr), data_source_report);
    else if (kind == "LayerSource")
        subject = subject_of<LayerSource>(new LayerSource(new Layer_source_impl(), nullptr), source_report);
    else if (kind == "LayerMapSource") {
        // The presence of the key picks the constructor, not its value: "mapLayerId" 0 still uses
        // the constructor with an id, and leaving the key out tests the default one.
        auto* source = args.contains("mapLayerId") ? new LayerMapSource(args.value("mapLayerId").toInt(), nullptr)
                                                   : new LayerMapSource();
        if (args.contains("gdbVersion"))
            source->setGdbVersion(args.value("gdbVersion").toString());
        subject = subject_of<LayerSource>(source, source_report);
    } else if (kind == "LayerDataSource")
        subject = subject_of<LayerSource>(new LayerDataSource(), source_report);
    else if (kind == "LayerInfo" || kind == "DynamicLayerInfo" || kind == "LayerTimeOptions") {
        // Held as the base class so that the shared setters below are written once for the three
        // kinds. Without "layerId" the id is 0 but goes unused, and plain LayerInfo ignores the
        // key altogether.
        LayerInfo* info = nullptr;
        const bool with_id = args.contains("layerId");
        const int id = args.value("layerId").toInt();
        if (kind == "LayerInfo")
            info = new LayerInfo();
        else if (kind == "DynamicLayerInfo")
            info = with_id ? new DynamicLayerInfo(id, nullptr) : new DynamicLayerInfo();
        else
            info = with_id ? new LayerTimeOptions(id, nullptr) : new LayerTimeOptions();
        if (args.contains("definitionExpression"))
            info->setDefinitionExpression(args.value("definitionExpression").toString());
        if (args.contains("sourceMapLayerId"))
            info->setLayerSource(new LayerMapSource(args.value("sourceMapLayerId").toInt(), info));
        // One options object is made and handed to whichever of the two classes accepts it. A
        // plain LayerInfo has no place for it, so there the key changes nothing in the report.
        if (args.contains("timeOffset")) {
            auto* options = new TimeOptions(info);
            options->setTimeOffset(args.value("timeOffset").toInt());
            if (auto* dynamic = qobject_cast<DynamicLayerInfo*>(info))
                dynamic->setTimeOptions(options);
            if (auto* layer_options = qobject_cast<LayerTimeOptions*>(info))
                layer_options->setTimeOptions(options);
        }
        if (args.contains("drawingOpacity")) {
            auto* drawing = new DrawingInfo(info);
            drawing->setOpacity(float(args.value("drawingOpacity").toDouble()));
            qobject_cast<DynamicLayerInfo*>(info)->setDrawingInfo(drawing);
        }
        subject = subject_of<LayerInfo>(info, info_report);
    } else if (kind == "DrawingInfo") {
        // The value is set before any text is read, so a case can show whether reading keeps or
        // replaces it.
        auto* info = new DrawingInfo();
        if (args.contains("opacity"))
            info->setOpacity(float(args.value("opacity").toDouble()));
        subject = subject_of<DrawingInfo>(info, drawing_report);
    } else if (kind == "LabelingInfo") {
        auto* info = new LabelingInfo();
        if (args.contains("labelPlacement"))
            info->setLabelPlacement(args.value("labelPlacement").toInt());
        subject = subject_of<LabelingInfo>(info, labeling_report);
    } else {
        return false;
    }
    return true;
}

// The type of the expected value alone chooses the comparison, since the case file is the fixed
// side. The actual value is converted to fit.
bool same(const QVariant& expected, const QVariant& actual)
{
    // JSON has no NaN, so the case file spells it as a string. Without this branch the last line
    // would compare a text with a number.
    if (expected.userType() == QMetaType::QString && expected.toString() == "NaN")
        return actual.canConvert<double>() && std::isnan(actual.toDouble());
    if (expected.userType() == QMetaType::Double || expected.userType() == QMetaType::Int
        || expected.userType() == QMetaType::LongLong) {
        bool ok = false;
        const double value = actual.toDouble(&ok);
        // A NaN never passes here, because every comparison with NaN is false. It has to be
        // expected by name.
        return ok && std::fabs(value - expected.toDouble()) <= 1e-6;
    }
    // Elements go through same() again, so numbers inside lists get the tolerance too. The sizes
    // are compared first because at() needs a valid index in both lists.
    if (expected.userType() == QMetaType::QVariantList) {
        const QVariantList want = expected.toList();
        const QVariantList got = actual.toList();
        if (want.size() != got.size())
            return false;
        for (int i = 0; i < want.size(); ++i)
            if (!same(want.at(i), got.at(i)))
                return false;
        return true;
    }
    return expected == actual;
}

// QVariant::toString gives an empty text for a list, which would hide the values in a failure
// message, so lists are printed as compact JSON.
QString printable(const QVariant& value)
{
    if (value.userType() == QMetaType::QVariantList)
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact));
    return value.toString();
}

// The failures of one case; empty when it passes.
QStringList run_case(const QJsonObject& test)
{
    QStringList failures;
    const QString kind = test.value("make").toString();
    // One object takes all the texts of the case, so a later text is read over the state an
    // earlier one left.
    Subject subject;
    if (!make_subject(kind, test.value("args").toObject(), subject))
        return { "unknown kind " + kind };
    // "read" may be one string, an array or absent. toArray gives an empty array for a string, so
    // a single text is not read twice, and with no text at all the object is written just as it
    // was made.
    const QJsonValue reads = test.value("read");
    if (reads.isString())
        subject.read(reads.toString());
    for (const QJsonValue& text : reads.toArray())
        subject.read(text.toString());
    const QString written = subject.write();
    if (test.contains("writes") && written != test.value("writes").toString())
        failures << "writes " + written + "\n      expected " + test.value("writes").toString();
    const QVariantMap report = subject.report();
    // Every mismatch is collected, so one run shows all that is wrong with a case. The map is
    // sorted, so the messages come in the order of the keys.
    const QVariantMap expect = test.value("expect").toObject().toVariantMap();
    for (auto it = expect.constBegin(); it != expect.constEnd(); ++it) {
        // Checked apart from the value, since value() would quietly give an invalid variant for a
        // misspelt key or one the class does not report.
        if (!report.contains(it.key()))
            failures << "reports no " + it.key();
        else if (!same(it.value(), report.value(it.key())))
            failures << it.key() + " is " + printable(report.value(it.key())) + ", expected " + printable(it.value());
    }
    // The second object is made without "args", so anything they set has to come back from the
    // text. The result of make_subject needs no check: the same kind was accepted above.
    if (test.value("roundTrip").toBool()) {
        Subject again;
        make_subject(kind, QJsonObject(), again);
        again.read(written);
        if (again.write() != written)
            failures << "reads back as " + again.write();
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    // Text symbols measure themselves with the application's fonts.
    QGuiApplication application(argc, argv);
    // Checked after the application is built, because QGuiApplication takes its own options, such
    // as -platform, out of argc and argv. The case file is the last argument that remains.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <case file>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", argv[argc - 1]);
        return 2;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonArray cases = document.object().value("cases").toArray();
    // An empty list counts as an error, with exit code 2, so a wrong or damaged file cannot pass
    // as "0 failed". Exit code 1 is kept for cases that ran and failed.
    if (error.error != QJsonParseError::NoError || cases.isEmpty()) {
        std::fprintf(stderr, "%s: no cases (%s)\n", argv[argc - 1], qPrintable(error.errorString()));
        return 2;
    }
    int failed = 0;
    for (const QJsonValue& value : cases) {
        const QJsonObject test = value.toObject();
        const QStringList failures = run_case(test);
        if (failures.isEmpty())
            continue;
        // Counts cases, not messages: a case with three mismatches adds one, so the number passed
        // below is right.
        ++failed;
        std::printf("FAIL %s\n", qPrintable(test.value("name").toString()));
        for (const QString& failure : failures)
            std::printf("    %s\n", qPrintable(failure));
    }
    std::printf("%d passed, %d failed\n", int(cases.size()) - failed, failed);
    return failed == 0 ? 0 : 1;
}

// Runs one capabilities case: reads the document X.xml given on the command
// line and compares what the reader made of it with X.json beside it. The
// expected JSON lists only what the case is about: every member it names
// must match (numbers within 1e-6 relative), members it leaves out are not
// compared. With --print the reader's view is written instead, to look at.

#include "layers/Wms_capabilities.h"
#include "layers/Wms_capabilities_reader.h"
#include "layers/Wms_layer_info_internal_impl.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

using namespace VexaRuntimeQt;

namespace {

// An empty envelope becomes null, so a case can state that there is none; otherwise the order is x
// and y minimum, then x and y maximum.
QJsonValue envelope_json(const Envelope& envelope)
{
    if (envelope.isEmpty())
        return QJsonValue::Null;
    return QJsonArray { envelope.xMin(), envelope.yMin(), envelope.xMax(), envelope.yMax() };
}

QJsonValue box_json(const Wms_bounding_box& box)
{
    if (box.is_empty())
        return QJsonValue::Null;
    return QJsonObject { { "crs", box.crs }, { "envelope", envelope_json(box.envelope) } };
}

// Calls itself for the sublayers, so the JSON has the shape of the layer tree. A null child is
// written as null, which keeps the positions of its siblings.
QJsonObject layer_json(const Wms_layer_info_internal_impl& layer)
{
    QJsonArray boxes;
    for (const Wms_bounding_box& box : layer.bounding_boxes())
        boxes.append(box_json(box));
    QJsonArray children;
    for (const auto& child : layer.sub_layers())
        children.append(child ? QJsonValue(layer_json(*child)) : QJsonValue::Null);
    return QJsonObject { { "name", layer.name() }, { "title", layer.title() }, { "abstract", layer.abstract_text() },
        { "legendUrl", layer.legend_url() }, { "crs", QJsonArray::fromStringList(layer.crs_list()) },
        { "boxes", boxes }, { "geographic", box_json(layer.geographic_box()) },
        { "latLon", box_json(layer.lat_lon_box()) }, { "layers", children } };
}

// The default box keeps the axis order of its CRS while the default extent is in x/y order. For
// EPSG:4326 in 1.3.0 a box of 40, -10, 60, 20 gives the extent -10, 40, 20, 60.
QJsonObject capabilities_json(Wms_capabilities capabilities)
{
    const auto root = capabilities.root();
    // A wkid of -1 stands for an empty spatial reference. The root is tested before it is
    // dereferenced, since a document may give no layer.
    return QJsonObject { { "version", capabilities.version() },
        { "crsList", QJsonArray::fromStringList(capabilities.crs_list()) },
        { "defaultBox", box_json(capabilities.default_bounding_box()) },
        { "defaultExtent", envelope_json(capabilities.default_extent()) },
        { "wkid", capabilities.spatial_reference().isEmpty() ? -1 : capabilities.spatial_reference().wkid() },
        { "root", is_empty_layer(root) ? QJsonValue::Null : QJsonValue(layer_json(*root)) } };
}

// Compares from the expected side and reports each difference with its path. A member missing from
// the actual object reads as undefined, which differs even from an expected null, so a misspelt
// name in a case is reported.
bool matches(const QJsonValue& expected, const QJsonValue& actual, const QString& path)
{
    bool same = true;
    if (expected.isObject() && actual.isObject()) {
        const QJsonObject want = expected.toObject();
        // The recursive call stands before "&& same" so that it still runs after a mismatch; the
        // other way round only the first difference would be printed.
        for (auto it = want.constBegin(); it != want.constEnd(); ++it)
            same = matches(it.value(), actual.toObject().value(it.key()), path + "." + it.key()) && same;
        return same;
    }
    if (expected.isArray() && actual.isArray()) {
        const QJsonArray want = expected.toArray();
        const QJsonArray have = actual.toArray();
        // Unlike object members, array entries cannot be left out: the lengths have to agree
        // before the entries are compared.
        if (want.size() != have.size()) {
            std::fprintf(stderr, "%s: %d entries, expected %d\n", qPrintable(path), int(have.size()), int(want.size()));
            return false;
        }
        for (int i = 0; i < want.size(); ++i)
            same = matches(want.at(i), have.at(i), path + "[" + QString::number(i) + "]") && same;
        return same;
    }
    if (expected.isDouble() && actual.isDouble()) {
        const double a = expected.toDouble();
        const double b = actual.toDouble();
        // The tolerance is relative for values above 1 and absolute below: 2480000 may differ by
        // 2.48, but 0.5 only by 0.000001.
        if (std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)))
            return true;
    } else if (expected == actual) {
        return true;
    }
    // The values are wrapped in an array because a QJsonDocument holds only an object or an array
    // at its top.
    std::fprintf(stderr, "%s: %s, expected %s\n", qPrintable(path),
        QJsonDocument(QJsonArray { actual }).toJson(QJsonDocument::Compact).constData(),
        QJsonDocument(QJsonArray { expected }).toJson(QJsonDocument::Compact).constData());
    return false;
}

// A file that cannot be opened gives a null array, which main tests for with the document.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Returns 0 for a match or a print, 1 for a difference, and 2 when the arguments or files cannot
// be used.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    // Removing the flag wherever it stands leaves the program name and the document path, hence
    // the size of 2 required below.
    const bool print = arguments.removeAll(QStringLiteral("--print")) > 0;
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: %s [--print] case.xml\n", argv[0]);
        return 2;
    }
    const QString document_path = arguments.at(1);
    const QByteArray document = read_file(document_path);
    if (document.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(document_path));
        return 2;
    }
    Wms_capabilities_reader reader;
    reader.read(QString::fromUtf8(document));
    const QJsonObject actual = capabilities_json(reader.capabilities());
    // Printing returns before the expected file is read, so it works for a case that has no JSON
    // yet.
    if (print) {
        std::fputs(QJsonDocument(actual).toJson().constData(), stdout);
        return 0;
    }
    QString expected_path = document_path;
    // Cuts the last four characters whatever they are, so the path has to end in a suffix like
    // ".xml": "a/X.xml" becomes "a/X.json".
    expected_path.replace(expected_path.size() - 4, 4, QStringLiteral(".json"));
    QJsonParseError error;
    const QJsonDocument expected = QJsonDocument::fromJson(read_file(expected_path), &error);
    // An expected file that cannot be read parses as empty text and also ends here, with the
    // parser's message.
    if (!expected.isObject()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(expected_path), qPrintable(error.errorString()));
        return 2;
    }
    // The "$" starts each reported path, as in "$.root.layers[0].name".
    if (!matches(expected.object(), actual, QStringLiteral("$"))) {
        std::fprintf(stderr, "%s differs\n", qPrintable(document_path));
        return 1;
    }
    return 0;
}

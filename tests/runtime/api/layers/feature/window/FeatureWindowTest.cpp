// A feature layer over a local geodatabase table drawn by the map item in a
// real window (Xvfb, Mesa's OpenGL ES): the grabbed frame holds the table's
// red markers where the map puts its points, a selected point in the
// selection colour, and the labels its labelling info asks for. TF_SCREENSHOT, when set, names a file the frame is saved
// to for a person to look at.

#include "layers/FeatureLayer.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/MapQuickItem.h"
#include "map/runtime_start_up.h"
#include "symbology/ClassBreaksRenderer.h"
#include "symbology/Renderer.h"

#include "Fixture_layer.h"
#include "WaitUntil.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;
namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// "Sites": red circles of 16 points at (400 i, 400 i), i = 1 … 5.
const char* const sites_json
    = "{\"id\":0,\"name\":\"Sites\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
      "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query,Editing\","
      "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":2560,\"ymax\":2560,\"spatialReference\":{\"wkid\":3857}},"
      "\"drawingInfo\":{\"transparency\":0,\"renderer\":{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
      "\"style\":\"vexaSMSCircle\",\"color\":[255,0,0,255],\"size\":16}}},"
      "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"}]}";

QString make_sites(const QTemporaryDir& folder)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sites.geodatabase"));
    auto cache = Mr::Feature_cache::create(path.toStdString(), false);
    auto sites = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(sites_json), 0);
    for (int i = 1; i <= 5; ++i)
        sites->add_row(
            { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(400 * i, 400 * i)) } },
            true);
    return path;
}

// "Towns": small grey dots labelled with their NAME in 16-point blue text,
// centred on the point.
const char* const towns_json
    = "{\"id\":0,\"name\":\"Towns\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
      "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query\","
      "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":2560,\"ymax\":2560,\"spatialReference\":{\"wkid\":3857}},"
      "\"drawingInfo\":{\"renderer\":{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
      "\"style\":\"vexaSMSCircle\",\"color\":[128,128,128,255],\"size\":4}},"
      "\"labelingInfo\":[{\"labelExpression\":\"[NAME]\","
      "\"labelPlacement\":\"vexaServerPointLabelPlacementCenterCenter\","
      "\"symbol\":{\"type\":\"vexaTS\",\"color\":[0,0,255,255],\"horizontalAlignment\":\"center\","
      "\"verticalAlignment\":\"middle\",\"font\":{\"family\":\"DejaVu Sans\",\"size\":16}}}]},"
      "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"},"
      "{\"name\":\"NAME\",\"type\":\"vexaFieldTypeString\",\"alias\":\"Name\",\"length\":20}]}";

struct Town
{
    double x;
    double y;
    const char* name;
};
const Town towns[] = { { 500, 500, "WWWW" }, { 1280, 2000, "MMMM" }, { 2000, 900, "HHHH" } };

QString make_towns(const QTemporaryDir& folder)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("towns.geodatabase"));
    auto cache = Mr::Feature_cache::create(path.toStdString(), false);
    auto source = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(towns_json), 0);
    for (const Town& town : towns)
        source->add_row({ { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(town.x, town.y)) },
                            { "NAME", Gdb::Row_value(town.name) } },
            true);
    return path;
}

// "Notes": grey dots labelled "MM" by two classes, each in its own colour
// and place, whose where clauses read fields that begin with a keyword
// (NOTE, NOTABLE, ORDER_NO, ANDROID, ISLAND), and a third class on a field
// the table lacks.
struct Label_class_case
{
    const char* where;
    const char* placement;
    bool (*ink)(const QColor&);
    const char* colour;
};

bool blue(const QColor& pixel);
bool green(const QColor& pixel);

// Two classes at one point stand above and below it, clear of each other.
const Label_class_case note_classes[] = {
    { "NOTE = 'x' OR NOTABLE BETWEEN 1 AND 2 AND NOT ISLAND = 1", "AboveCenter", blue, "[0,0,255,255]" },
    { "LAB = 1 AND ORDER_NO > 2 OR NOTE IS NULL AND ANDROID < 2", "BelowCenter", green, "[0,255,0,255]" },
};

struct Note_row
{
    double x;
    double y;
    const char* note; // null: no value
    double lab, notable, order_no, android, island;
};
const Note_row note_rows[] = {
    { 500, 700, "x", 0, 1, 1, 1, 1 },
    { 1280, 700, "y", 1, 2, 3, 1, 1 },
    { 2060, 700, nullptr, 0, 3, 3, 2, 1 },
    { 500, 1900, "xy", 0, 1, 0, 0, 0 },
    { 1280, 1900, "x", 1, 0, 4, 0, 1 },
    { 2060, 1900, nullptr, 1, 2, 1, 1, 1 },
};

std::string notes_json()
{
    std::string classes;
    for (const Label_class_case& c : note_classes)
        classes += std::string(classes.empty() ? "" : ",") + "{\"labelExpression\":\"[NAME]\",\"where\":\"" + c.where
            + "\",\"labelPlacement\":\"vexaServerPointLabelPlacement" + c.placement
            + "\",\"symbol\":{\"type\":\"vexaTS\",\"color\":" + c.colour
            + ",\"horizontalAlignment\":\"center\",\"verticalAlignment\":\"middle\","
              "\"font\":{\"family\":\"DejaVu Sans\",\"size\":12}}}";
    classes += ",{\"labelExpression\":\"[NAME]\",\"where\":\"DEPTH > 1\",\"symbol\":{\"type\":\"vexaTS\","
               "\"color\":[255,255,0,255],\"font\":{\"family\":\"DejaVu Sans\",\"size\":12}}}";
    std::string fields = "{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"},"
                         "{\"name\":\"NAME\",\"type\":\"vexaFieldTypeString\",\"alias\":\"NAME\",\"length\":8},"
                         "{\"name\":\"NOTE\",\"type\":\"vexaFieldTypeString\",\"alias\":\"NOTE\",\"length\":8,"
                         "\"nullable\":true}";
    for (const char* name : { "LAB", "NOTABLE", "ORDER_NO", "ANDROID", "ISLAND" })
        fields
            += std::string(",{\"name\":\"") + name + "\",\"type\":\"vexaFieldTypeDouble\",\"alias\":\"" + name + "\"}";
    return "{\"id\":0,\"name\":\"Notes\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
           "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query\","
           "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":2560,\"ymax\":2560,\"spatialReference\":{\"wkid\":3857}},"
           "\"drawingInfo\":{\"renderer\":{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
           "\"style\":\"vexaSMSCircle\",\"color\":[128,128,128,255],\"size\":4}},\"labelingInfo\":["
        + classes + "]},\"fields\":[" + fields + "]}";
}

QString make_notes(const QTemporaryDir& folder)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("notes.geodatabase"));
    auto cache = Mr::Feature_cache::create(path.toStdString(), false);
    auto source = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(notes_json()), 0);
    for (const Note_row& row : note_rows) {
        Gdb::Row_values values {
            { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(row.x, row.y)) },
            { "NAME", Gdb::Row_value("MM") }, { "LAB", Gdb::Row_value(row.lab) },
            { "NOTABLE", Gdb::Row_value(row.notable) }, { "ORDER_NO", Gdb::Row_value(row.order_no) },
            { "ANDROID", Gdb::Row_value(row.android) }, { "ISLAND", Gdb::Row_value(row.island) }
        };
        if (row.note)
            values.emplace("NOTE", Gdb::Row_value(row.note));
        source->add_row(values, true);
    }
    return path;
}

// The object ids SQLite selects from the table of the file with the clause:
// the truth of which rows a class labels.
std::set<std::int64_t> sqlite_selects(const QString& path, const std::string& table, const std::string& clause)
{
    std::set<std::int64_t> ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << qPrintable(path);
        sqlite3_close(db);
        return ids;
    }
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT OBJECTID FROM " + table + " WHERE " + clause;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql;
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        ids.insert(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ids;
}

// Turns the event loop for `ms`: the map's pulse timer asks for frames only
// while it turns, so grabs taken without it would see a fade stand still.
void turn_event_loop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The frames until three grabs in a row, 50 ms apart, are the same.
QImage settled_frame(QQuickWindow& window)
{
    QImage last;
    int same = 0;
    QDeadlineTimer deadline(30000);
    while (same < 3 && !deadline.hasExpired()) {
        turn_event_loop(50);
        const QImage frame = window.grabWindow().convertToFormat(QImage::Format_ARGB32);
        same = frame == last ? same + 1 : 0;
        last = frame;
    }
    return last;
}

// Whether a pixel with `test` true lies within `radius` pixels. The canvas
// fades its picture in over the map: a settled frame shows it whole.
template <typename Test> bool pixel_near(const QImage& frame, QPointF at, int radius, Test test)
{
    for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y)
        for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x)
            if (frame.rect().contains(x, y) && test(frame.pixelColor(x, y)))
                return true;
    return false;
}

bool red(const QColor& pixel)
{
    return pixel.red() > 230 && pixel.green() < 30 && pixel.blue() < 30;
}

bool reddish(const QColor& pixel)
{
    return pixel.red() > 180 && pixel.green() < pixel.red() - 80 && pixel.blue() < pixel.red() - 80;
}

// The selection is a soft halo: its core is close to the colour, its rim
// blends into the map.
bool cyan(const QColor& pixel)
{
    return pixel.green() > 215 && pixel.blue() > 215 && pixel.red() < pixel.green() - 150;
}

// A map item in a 256 x 256 window over a base layer in Web Mercator, showing
// the square from (0, 0) to (2560, 2560) with a feature layer over a table.
class FeatureWindowTest : public ::testing::Test
{
protected:
    // The layer over the table of that name, shown and initialised; null
    // (with a failure) otherwise. `before` sets the layer up before it joins
    // the map.
    FeatureLayer* show(const QString& path, const QString& table_name,
        const std::function<void(FeatureLayer&)>& before = {})
    {
        if (!runtime_start_up()) {
            ADD_FAILURE() << "runtime start-up";
            return nullptr;
        }
        geodatabase = std::make_unique<Geodatabase>(path);
        GeodatabaseFeatureTable* table = geodatabase->geodatabaseFeatureTable(table_name);
        if (!table) {
            ADD_FAILURE() << "no table " << qPrintable(table_name);
            return nullptr;
        }
        window.resize(256, 256);
        map = new Map;
        item.reset(MapQuickItem::create(map, window.contentItem()));
        item->setSize(QSizeF(256, 256));
        base.reset(fixture_layer(engine_graphics_layer(3857, -2e7, -2e7, 2e7, 2e7)));
        layer = std::make_unique<FeatureLayer>(table);
        if (before)
            before(*layer);
        if (!map->addLayer(base.get()) || !map->addLayer(layer.get())) {
            ADD_FAILURE() << "layers not added";
            return nullptr;
        }
        window.show();
        if (!test_support::wait_until([&] { return map->isMapReady(); }, 30000)) {
            ADD_FAILURE() << "map not ready";
            return nullptr;
        }
        map->setExtent(Envelope(0, 0, 2560, 2560, SpatialReference(3857)));
        if (layer->status() != LayerStatusInitialized) {
            ADD_FAILURE() << "layer status " << layer->status();
            return nullptr;
        }
        return layer.get();
    }
    void TearDown() override
    {
        if (map && layer)
            map->removeLayer(layer.get());
        item.reset();
        delete map;
    }
    // Where a map point is on a grabbed frame.
    QPointF on_frame(const QImage& frame, double x, double y) const
    {
        const qreal ratio = frame.devicePixelRatio() > 0 ? frame.devicePixelRatio() : 1;
        const Point screen = map->toScreenPoint(Point(x, y, SpatialReference(3857)));
        return QPointF(screen.x() * ratio, screen.y() * ratio);
    }

    QTemporaryDir folder;
    std::unique_ptr<Geodatabase> geodatabase;
    QQuickWindow window;
    Map* map = nullptr;
    std::unique_ptr<MapQuickItem> item;
    std::unique_ptr<Layer> base;
    std::unique_ptr<FeatureLayer> layer;
};

TEST_F(FeatureWindowTest, TheTablesPointsAndSelectionDrawWhereTheMapPutsThem)
{
    ASSERT_TRUE(show(make_sites(folder), QStringLiteral("Sites"),
        [](FeatureLayer& layer) { layer.setSelectionColor(Qt::cyan); }));
    layer->selectFeature(5);

    const auto checks = [&](const QImage& frame) {
        return std::vector<bool> { pixel_near(frame, on_frame(frame, 400, 400), 4, red),
            pixel_near(frame, on_frame(frame, 1200, 1200), 4, red),
            pixel_near(frame, on_frame(frame, 2000, 2000), 10, cyan),
            !pixel_near(frame, on_frame(frame, 400, 2000), 10, reddish) };
    };
    // Rows are read on the canvas's drawing task: frames until they show.
    QImage frame = settled_frame(window);
    QDeadlineTimer drawn(30000);
    while (!drawn.hasExpired()) {
        const std::vector<bool> seen = checks(frame);
        if (std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }))
            break;
        frame = settled_frame(window);
    }
    ASSERT_FALSE(frame.isNull());
    if (!qEnvironmentVariableIsEmpty("TF_SCREENSHOT"))
        frame.save(qEnvironmentVariable("TF_SCREENSHOT"));
    const std::vector<bool> seen = checks(frame);
    EXPECT_TRUE(seen[0]) << "first site";
    EXPECT_TRUE(seen[1]) << "third site";
    EXPECT_TRUE(seen[2]) << "selected fifth site";
    EXPECT_TRUE(seen[3]) << "nothing red where there is no site";
}

bool green(const QColor& pixel)
{
    return pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60;
}

// Frames until `seen` holds of one, or 30 s.
template <typename Test> QImage frame_where(QQuickWindow& window, Test seen)
{
    QImage frame = settled_frame(window);
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && !seen(frame))
        frame = settled_frame(window);
    return frame;
}

std::string circles_of(const char* colour)
{
    return std::string("{\"type\":\"vexaSMS\",\"style\":\"vexaSMSCircle\",\"color\":") + colour
        + ",\"size\":16}";
}

// With the map standing still: an edit of the renderer the layer hands out,
// a scale range that hides and shows the layer, an empty renderer filled in
// after it was given, each shows at the next frames; a renderer reading a
// field the table lacks is refused and says so.
TEST_F(FeatureWindowTest, RendererEditsAndScaleRangesShowWithoutTheMapMoving)
{
    ASSERT_TRUE(show(make_sites(folder), QStringLiteral("Sites")));
    const auto at_site = [&](const QImage& frame, int i, bool (*test)(const QColor&)) {
        return pixel_near(frame, on_frame(frame, 400 * i, 400 * i), 4, test);
    };
    const auto all_sites = [&](bool (*test)(const QColor&)) {
        return [&, test](const QImage& frame) {
            for (int i = 1; i <= 5; ++i)
                if (!at_site(frame, i, test))
                    return false;
            return true;
        };
    };
    const auto no_site = [&](bool (*test)(const QColor&)) {
        return [&, test](const QImage& frame) {
            for (int i = 1; i <= 5; ++i)
                if (at_site(frame, i, test))
                    return false;
            return true;
        };
    };
    ASSERT_TRUE(all_sites(red)(frame_where(window, all_sites(red))));

    Renderer* handed_out = layer->renderer();
    ASSERT_TRUE(handed_out);
    handed_out->fromJson(QString::fromStdString(
        "{\"type\":\"simple\",\"symbol\":" + circles_of("[0,255,0,255]") + "}"));
    QImage frame = frame_where(window, [&](const QImage& f) { return all_sites(green)(f) && no_site(red)(f); });
    EXPECT_TRUE(all_sites(green)(frame)) << "the edited renderer";
    EXPECT_TRUE(no_site(red)(frame)) << "the renderer before the edit";

    // Out of range (visible only when zoomed in ten times), then in again.
    const double scale = map->scale();
    ASSERT_GT(scale, 0);
    layer->setMinScale(scale / 10);
    frame = frame_where(window, no_site(green));
    EXPECT_TRUE(no_site(green)(frame)) << "a layer out of its scale range";
    layer->setMinScale(0);
    frame = frame_where(window, all_sites(green));
    EXPECT_TRUE(all_sites(green)(frame)) << "a layer back in range";
    EXPECT_EQ(map->scale(), scale);

    QSignalSpy errors(layer.get(), &Layer::layerCreateError);
    auto* empty = new ClassBreaksRenderer(layer.get());
    layer->setRenderer(empty);
    EXPECT_EQ(errors.count(), 0) << qPrintable(errors.value(0).value(0).toString());
    EXPECT_EQ(layer->renderer(), empty);
    empty->fromJson(QString::fromStdString("{\"type\":\"classBreaks\",\"field\":\"OBJECTID\",\"minValue\":0,"
                                           "\"classBreakInfos\":[{\"classMaxValue\":3,\"symbol\":"
        + circles_of("[255,0,0,255]") + "},{\"classMaxValue\":5,\"symbol\":" + circles_of("[0,255,0,255]")
        + "}]}"));
    const auto split = [&](const QImage& f) {
        return at_site(f, 1, red) && at_site(f, 3, red) && at_site(f, 4, green) && at_site(f, 5, green)
            && !at_site(f, 1, green) && !at_site(f, 5, red);
    };
    EXPECT_TRUE(split(frame_where(window, split))) << "the empty renderer once filled in";

    auto* lacking = new ClassBreaksRenderer(layer.get());
    lacking->fromJson(QStringLiteral("{\"type\":\"classBreaks\",\"field\":\"DEPTH\",\"minValue\":0}"));
    layer->setRenderer(lacking);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().contains(QLatin1String("\"DEPTH\""))) << qPrintable(errors.at(0).at(0).toString());
    EXPECT_EQ(layer->renderer(), empty);
    EXPECT_EQ(layer->status(), LayerStatusInitialized);
}

bool blue(const QColor& pixel)
{
    return pixel.blue() > 150 && pixel.red() < 110 && pixel.green() < 110;
}

// The blue pixels of a frame in a box of half width and height around a
// point, and in all.
int blue_near(const QImage& frame, QPointF at, QSize half)
{
    int count = 0;
    for (int y = int(at.y()) - half.height(); y <= int(at.y()) + half.height(); ++y)
        for (int x = int(at.x()) - half.width(); x <= int(at.x()) + half.width(); ++x)
            if (frame.rect().contains(x, y) && blue(frame.pixelColor(x, y)))
                ++count;
    return count;
}

int blue_in(const QImage& frame)
{
    return blue_near(frame, QPointF(frame.width() / 2, frame.height() / 2), frame.size());
}

// The labelling info of a local table: the label engine places each town's
// name over it and the label layer draws it in the class's blue text; with
// labels off the blue goes.
// A definition expression the table cannot query reads back as set, is
// reported, and shows no feature (never every one); a valid one filters,
// and the empty one shows all again: nothing was run beside the query.
TEST_F(FeatureWindowTest, ADefinitionExpressionThatDoesNotParseHidesEveryFeatureAndSaysWhy)
{
    ASSERT_TRUE(show(make_sites(folder), QStringLiteral("Sites")));
    const auto shown = [&](const QImage& frame) {
        std::vector<bool> sites;
        for (int i = 1; i <= 5; ++i)
            sites.push_back(pixel_near(frame, on_frame(frame, 400 * i, 400 * i), 4, red));
        return sites;
    };
    const auto showing = [&](std::vector<bool> expected) {
        return [&, expected](const QImage& frame) { return shown(frame) == expected; };
    };
    const std::vector<bool> all(5, true);
    const std::vector<bool> none(5, false);
    EXPECT_EQ(shown(frame_where(window, showing(all))), all);

    QSignalSpy errors(layer.get(), &Layer::layerCreateError);
    const QString bad[] = { QStringLiteral("OBJECTID >"), QStringLiteral("DEPTH = 1"),
        QStringLiteral("OBJECTID > 0; DELETE FROM Sites") };
    for (const QString& expression : bad) {
        layer->setDefinitionExpression(QStringLiteral("OBJECTID > 3"));
        EXPECT_EQ(shown(frame_where(window, showing({ false, false, false, true, true }))),
            std::vector<bool>({ false, false, false, true, true }));
        errors.clear();
        layer->setDefinitionExpression(expression);
        EXPECT_EQ(layer->definitionExpression(), expression);
        ASSERT_EQ(errors.count(), 1) << qPrintable(expression);
        const QString error = errors.at(0).at(0).toString();
        EXPECT_TRUE(error.contains(expression)) << qPrintable(error);
        EXPECT_EQ(shown(frame_where(window, showing(none))), none) << qPrintable(expression);
        EXPECT_EQ(layer->status(), LayerStatusInitialized);
    }
    errors.clear();
    layer->setDefinitionExpression(QString());
    EXPECT_EQ(shown(frame_where(window, showing(all))), all) << "every site is still there";
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(FeatureWindowTest, TheTablesLabelsAreDrawnWhereTheLabelEnginePutsThem)
{
    ASSERT_TRUE(show(make_towns(folder), QStringLiteral("Towns"), [](FeatureLayer& layer) {
        layer.setEnableLabels(true);
    }));
    EXPECT_TRUE(layer->isEnableLabels());
    const auto at = [&](const QImage& frame, const Town& town) { return on_frame(frame, town.x, town.y); };
    // A 16-point name of four letters spans at most 90 by 25 pixels.
    const QSize label_box(55, 20);
    const auto labelled = [&](const QImage& frame) {
        int near = 0;
        for (const Town& town : towns) {
            const int here = blue_near(frame, at(frame, town), label_box);
            if (here < 40)
                return false;
            near += here;
        }
        return blue_in(frame) == near;
    };
    QImage frame = settled_frame(window);
    QDeadlineTimer drawn(30000);
    while (!drawn.hasExpired() && !labelled(frame))
        frame = settled_frame(window);
    if (!qEnvironmentVariableIsEmpty("TF_SCREENSHOT"))
        frame.save(qEnvironmentVariable("TF_SCREENSHOT"));
    ASSERT_FALSE(frame.isNull());
    for (const Town& town : towns)
        EXPECT_GE(blue_near(frame, at(frame, town), label_box), 40) << town.name;
    EXPECT_EQ(blue_in(frame), blue_near(frame, at(frame, towns[0]), label_box)
            + blue_near(frame, at(frame, towns[1]), label_box)
            + blue_near(frame, at(frame, towns[2]), label_box))
        << "blue only at the towns";

    layer->setEnableLabels(false);
    QDeadlineTimer cleared(30000);
    while (!cleared.hasExpired() && blue_in(frame) > 0)
        frame = settled_frame(window);
    EXPECT_EQ(blue_in(frame), 0) << "no labels once they are off";
}

// Label classes whose where clauses begin with, or hold, fields named like
// keywords label the rows SQLite selects with the same clauses from the
// same file, each in its own colour beside its point and nowhere else; a
// class on a field the table lacks is reported by the field's name.
TEST_F(FeatureWindowTest, LabelClassesOnFieldsThatBeginWithAKeywordLabelTheRowsSqliteSelects)
{
    const QString path = make_notes(folder);
    std::unique_ptr<QSignalSpy> errors;
    ASSERT_TRUE(show(path, QStringLiteral("Notes"), [&](FeatureLayer& layer) {
        errors = std::make_unique<QSignalSpy>(&layer, &Layer::layerCreateError);
        layer.setEnableLabels(true);
    }));
    std::vector<std::set<std::int64_t>> truth;
    for (const Label_class_case& c : note_classes)
        truth.push_back(sqlite_selects(path, "Notes", c.where));
    // Each class labels some rows and leaves others.
    for (const auto& ids : truth)
        EXPECT_TRUE(!ids.empty() && ids.size() < std::size(note_rows));
    // A class's ink near each point (half the spacing of the points), and in
    // the whole frame.
    const QSize near_point(36, 40);
    const auto ink_near = [&](const QImage& frame, const Note_row& row, bool (*ink)(const QColor&)) {
        const QPointF at = on_frame(frame, row.x, row.y);
        int count = 0;
        for (int y = int(at.y()) - near_point.height(); y <= int(at.y()) + near_point.height(); ++y)
            for (int x = int(at.x()) - near_point.width(); x <= int(at.x()) + near_point.width(); ++x)
                count += frame.rect().contains(x, y) && ink(frame.pixelColor(x, y));
        return count;
    };
    const auto ink_in = [](const QImage& frame, bool (*ink)(const QColor&)) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                count += ink(frame.pixelColor(x, y));
        return count;
    };
    const auto as_truth_says = [&](const QImage& frame) {
        for (std::size_t c = 0; c < std::size(note_classes); ++c) {
            int near = 0;
            for (std::size_t r = 0; r < std::size(note_rows); ++r) {
                const int here = ink_near(frame, note_rows[r], note_classes[c].ink);
                if ((here >= 15) != (truth[c].count(std::int64_t(r) + 1) != 0))
                    return false;
                near += here;
            }
            if (ink_in(frame, note_classes[c].ink) != near)
                return false;
        }
        return true;
    };
    const QImage frame = frame_where(window, as_truth_says);
    if (!qEnvironmentVariableIsEmpty("TF_SCREENSHOT"))
        frame.save(qEnvironmentVariable("TF_SCREENSHOT"));
    ASSERT_FALSE(frame.isNull());
    for (std::size_t c = 0; c < std::size(note_classes); ++c) {
        int near = 0;
        for (std::size_t r = 0; r < std::size(note_rows); ++r) {
            const int here = ink_near(frame, note_rows[r], note_classes[c].ink);
            EXPECT_EQ(here >= 15, truth[c].count(std::int64_t(r) + 1) != 0)
                << note_classes[c].where << ", row " << r + 1 << ": " << here << " pixels";
            near += here;
        }
        EXPECT_EQ(ink_in(frame, note_classes[c].ink), near) << note_classes[c].where << ": ink beside no point";
    }
    ASSERT_TRUE(errors);
    ASSERT_EQ(errors->count(), 1);
    const QString error = errors->at(0).at(0).toString();
    EXPECT_TRUE(error.contains(QLatin1String("\"DEPTH\""))) << qPrintable(error);
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application: Qt Quick then makes OpenGL ES contexts, which
    // the engine's device draws with.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    QSurfaceFormat::setDefaultFormat(format);
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

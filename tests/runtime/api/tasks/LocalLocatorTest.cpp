// The local locator over locator folders that the engine tests' writers
// generate in the test's temporary folder: the engine's own geocoder on the
// same files is the oracle of every answer, PROJ the oracle of projected
// locations.

#include "Locator_signal_log.h"

#include "geocoding/locator/open_locator.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "geometry/model/Point.h"
#include "locator/locator_folder.h"
#include "support/generated_town.h"
#include "support/typed_address.h"
#include "tasks/LocalLocator.h"
#include "tasks/LocatorSettings.h"
#include "tasks/locator_field_types.h"

#include <gtest/gtest.h>

#include <proj.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace local_locator_test {

using namespace locator_test;
using namespace geocoding_test;
namespace Geocoding = Vexa_runtimecore::Geocoding;

QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (captured)
        *captured << message;
}

// The warnings logged while `work` runs.
QStringList warnings_of(const std::function<void()>& work)
{
    QStringList messages;
    captured = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    work();
    qInstallMessageHandler(previous);
    captured = nullptr;
    return messages;
}

// A candidate as text: address, score, attributes and location, whichever
// side made it.
std::string candidate_text(
    const std::string& address, int score, const QMap<QString, QString>& attributes, double x, double y)
{
    std::string text = address + "|" + std::to_string(score) + "|";
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        text += it.key().toStdString() + "=" + it.value().toStdString() + ";";
    char where[64];
    std::snprintf(where, sizeof where, "|%.17g,%.17g", x, y);
    return text + where;
}

std::vector<std::string> texts_of(const QList<LocatorGeocodeResult*>& results)
{
    std::vector<std::string> texts;
    for (const LocatorGeocodeResult* result : results) {
        QMap<QString, QString> attributes;
        const QVariantMap map = result->attributes();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            attributes.insert(it.key(), it.value().toString());
        texts.push_back(candidate_text(result->address().toStdString(), result->score(), attributes,
            result->location().x(), result->location().y()));
    }
    return texts;
}

const Vexa_runtimecore::Geometry::Point& point_of(const Geocoding::Locator_candidate& candidate)
{
    return static_cast<const Vexa_runtimecore::Geometry::Point&>(*candidate.location);
}

// The engine's candidates as the local locator must give them: the first
// ten, scores truncated.
std::vector<std::string> engine_texts(const std::vector<Geocoding::Locator_candidate>& found, std::size_t maximum = 10)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < found.size() && i < maximum; ++i) {
        QMap<QString, QString> attributes;
        for (const auto& [name, value] : found[i].attributes)
            attributes.insert(QString::fromStdString(name), QString::fromStdString(value));
        const double x = found[i].location ? point_of(found[i]).get_x() : std::nan("");
        const double y = found[i].location ? point_of(found[i]).get_y() : std::nan("");
        texts.push_back(candidate_text(found[i].address, int(found[i].score), attributes, x, y));
    }
    return texts;
}

void delete_all(const QList<LocatorGeocodeResult*>& results)
{
    qDeleteAll(results);
}

class LocalLocatorTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        folder = new std::string(
            make_locator_folder("api_local_locator_" + std::to_string(QCoreApplication::applicationPid())));
        town = new std::vector<Street_record>(town_records(1000, 8, 0));
        write_street_locator_files(*folder, "Town_a", *town);
        // Thresholds at 0: a street name with a house number of no range
        // gets dozens of candidates.
        write_street_locator_files(*folder, "Loose", *town, "MinimumMatchScore = 0\nMinimumCandidateScore = 0\n");
        write_street_locator_files(*folder, "Town_b", town_records(1000, 8, 1));
        const std::string children = "CL.Locator = A\nCL.A.Name = Town_a\nCL.Locator = B\nCL.B.Name = Town_b\n";
        write_text_file(*folder + "/Both.loc", children + "SingleLineField = SingleLine\n");
        write_text_file(*folder + "/NoSingleLine.loc", children);
        addresses = new std::vector<std::u16string>();
        for (std::size_t i = 0; i < town->size() && addresses->size() < 200; i += 3)
            if (has_typed_house_number((*town)[i]))
                addresses->push_back(typed_address((*town)[i], Address_form(addresses->size() % 4), i));
    }
    static void TearDownTestSuite()
    {
        std::filesystem::remove_all(*folder);
        delete folder;
        delete town;
        delete addresses;
    }

    static QString path(const char* name) { return QString::fromStdString(*folder + "/" + name); }
    static QMap<QString, QString> single_line(const std::u16string& address)
    {
        return { { QStringLiteral("SingleLine"), QString::fromStdU16String(address) } };
    }
    static QVariantMap single_line_variant(const std::u16string& address)
    {
        return { { QStringLiteral("SingleLine"), QString::fromStdU16String(address) } };
    }
    static std::vector<Geocoding::Locator_candidate> engine_geocode(Geocoding::Geocoder& engine,
        const std::u16string& address,
        const std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>& sr = nullptr)
    {
        std::vector<Geocoding::Locator_candidate> found;
        engine.geocode({ { "SingleLine", utf8(address) } }, true, false, { "*" }, nullptr, sr, found);
        return found;
    }

    static std::string* folder;
    static std::vector<Street_record>* town;
    static std::vector<std::u16string>* addresses;
};

std::string* LocalLocatorTest::folder = nullptr;
std::vector<Street_record>* LocalLocatorTest::town = nullptr;
std::vector<std::u16string>* LocalLocatorTest::addresses = nullptr;

// The four typed forms over 200 addresses, on one town and on a composite of
// two: what the engine finds, truncated to ten with truncated scores, in
// its order.
TEST_F(LocalLocatorTest, GeocodeAnswersWhatTheEngineFinds)
{
    for (const char* name : { "Town_a.loc", "Both.loc", "Loose.loc" }) {
        LocalLocator locator(path(name));
        ASSERT_EQ(locator.path(), path(name));
        const auto engine = Geocoding::open_locator(path(name).toStdString(), {});
        const int own_wkid = engine->spatial_reference() ? 4326 : -1;
        if (std::string(name) == "Town_a.loc") {
            EXPECT_EQ(own_wkid, 4326);
        }
        std::size_t matched = 0, beyond_ten = 0, fractional = 0;
        for (const std::u16string& address : *addresses) {
            const auto found = engine_geocode(*engine, address);
            const QList<LocatorGeocodeResult*> results
                = locator.geocodeAndWait(single_line_variant(address), {}, SpatialReference());
            EXPECT_EQ(texts_of(results), engine_texts(found)) << name << " " << utf8(address);
            matched += !found.empty();
            beyond_ten += found.size() > 10;
            for (const auto& candidate : found)
                fractional += candidate.score != std::trunc(candidate.score);
            // Without an output reference: the locator's own (a composite
            // without one has none), unprojected.
            for (const LocatorGeocodeResult* result : results) {
                EXPECT_EQ(result->spatialReference().wkid(), own_wkid) << name;
                EXPECT_EQ(result->location().spatialReference().wkid(), own_wkid) << name;
            }
            delete_all(results);
        }
        EXPECT_GT(matched, 180u) << name;
        // The oracle shows truncation only when the engine gives it cases.
        EXPECT_GT(fractional, 0u) << name;
        if (std::string(name) == "Loose.loc") {
            EXPECT_GT(beyond_ten, 0u);
        }
    }
}

TEST_F(LocalLocatorTest, ResultsInWebMercatorAgreeWithProj)
{
    LocalLocator locator(path("Town_a.loc"));
    const auto engine = Geocoding::open_locator(path("Town_a.loc").toStdString(), {});
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    ASSERT_NE(transformation, nullptr);
    std::size_t compared = 0;
    for (std::size_t i = 0; i < addresses->size(); i += 5) {
        const auto own = engine_geocode(*engine, (*addresses)[i]);
        const QList<LocatorGeocodeResult*> results
            = locator.geocodeAndWait(single_line_variant((*addresses)[i]), {}, SpatialReference(3857));
        ASSERT_EQ(std::size_t(results.size()), std::min<std::size_t>(own.size(), 10));
        for (int k = 0; k < results.size(); ++k) {
            const PJ_COORD expected = proj_trans(
                transformation, PJ_FWD, proj_coord(point_of(own[k]).get_x(), point_of(own[k]).get_y(), 0, 0));
            EXPECT_NEAR(results[k]->location().x(), expected.xy.x, 1e-6);
            EXPECT_NEAR(results[k]->location().y(), expected.xy.y, 1e-6);
            EXPECT_EQ(results[k]->spatialReference().wkid(), 3857);
            ++compared;
        }
        delete_all(results);
    }
    proj_destroy(transformation);
    proj_context_destroy(context);
    EXPECT_GT(compared, 20u);
}

TEST_F(LocalLocatorTest, GeocodeMatchingNothingCompletesEmpty)
{
    LocalLocator locator(path("Town_a.loc"));
    Signal_log log;
    log.watch(locator);
    EXPECT_TRUE(locator.geocodeAndWait({ { "SingleLine", "zzqx wvvq" } }, {}, SpatialReference()).isEmpty());
    EXPECT_EQ(log.names, QStringList { "geocodeComplete" });
    ASSERT_EQ(log.lists.size(), 1);
    EXPECT_TRUE(log.lists.front().isEmpty());
}

// "1 <street name>" on the loose locator: dozens of candidates, of which a
// geocode keeps the engine's first ten and a find its maxLocations.
TEST_F(LocalLocatorTest, GeocodeKeepsTenAndFindItsMaxLocations)
{
    LocalLocator locator(path("Loose.loc"));
    const auto engine = Geocoding::open_locator(path("Loose.loc").toStdString(), {});
    const std::u16string text = u"1 " + (*town)[0].name;
    const auto found = engine_geocode(*engine, text);
    ASSERT_GT(found.size(), 20u);

    const QList<LocatorGeocodeResult*> ten = locator.geocodeAndWait(single_line_variant(text), {}, SpatialReference());
    EXPECT_EQ(ten.size(), 10);
    EXPECT_EQ(texts_of(ten), engine_texts(found));
    delete_all(ten);

    for (const int maximum : { 3, 0, 25 }) {
        Signal_log log;
        log.watch(locator);
        LocatorFindParameters parameters;
        parameters.setText(QString::fromStdU16String(text));
        parameters.setMaxLocations(maximum);
        const QList<LocatorGeocodeResult*> results = locator.findAndWait(parameters);
        EXPECT_EQ(texts_of(results), engine_texts(found, std::size_t(maximum))) << maximum;
        EXPECT_EQ(log.names, QStringList { "findComplete" }) << maximum;
        delete_all(results);
    }
}

TEST_F(LocalLocatorTest, BatchGathersTheCandidatesOfTheAddressesThatMatch)
{
    LocalLocator locator(path("Town_a.loc"));
    const auto engine = Geocoding::open_locator(path("Town_a.loc").toStdString(), {});
    const std::u16string matching = (*addresses)[0];
    {
        Signal_log log;
        log.watch(locator);
        BatchGeocodeResult* result
            = locator.batchGeocodeAndWait({ QVariantMap { { "SingleLine", "zzqx wvvq" } },
                                              single_line_variant(matching), QVariantMap { { "SingleLine", "qqq" } } },
                SpatialReference());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(texts_of(result->locations()), engine_texts(engine_geocode(*engine, matching)));
        EXPECT_TRUE(result->spatialReference().isEmpty());
        EXPECT_EQ(log.names, QStringList { "batchGeocodeComplete" });
        const QList<LocatorGeocodeResult*> locations = result->locations();
        delete result;
        delete_all(locations);
    }
    Signal_log log;
    log.watch(locator);
    EXPECT_EQ(
        locator.batchGeocodeAndWait({ QVariantMap { { "SingleLine", "zzqx wvvq" } } }, SpatialReference()), nullptr);
    EXPECT_EQ(log.names, QStringList { "batchGeocodeError" });
}

TEST_F(LocalLocatorTest, ReverseGeocodeTakesTheEnginesFirstCandidate)
{
    LocalLocator locator(path("Town_a.loc"));
    const auto engine = Geocoding::open_locator(path("Town_a.loc").toStdString(), {});
    const auto [x, y] = beside_first_leg((*town)[0], 5);
    std::vector<Geocoding::Locator_candidate> found;
    engine->reverse_geocode(Vexa_runtimecore::Geometry::Point(x, y), 100, false, { "*" }, nullptr, found);
    ASSERT_FALSE(found.empty());
    LocatorReverseGeocodeResult* result = locator.reverseGeocodeAndWait(Point(x, y), 100, SpatialReference());
    ASSERT_NE(result, nullptr);
    QMap<QString, QString> expected;
    for (const auto& [name, value] : found.front().attributes)
        expected.insert(QString::fromStdString(name), QString::fromStdString(value));
    EXPECT_EQ(result->addressFields(), expected);
    EXPECT_EQ(result->location().x(), point_of(found.front()).get_x());
    EXPECT_EQ(result->location().y(), point_of(found.front()).get_y());
    EXPECT_EQ(result->spatialReference().wkid(), 4326);
    delete result;

    // A point in the sea, 10 degrees from any street.
    Signal_log log;
    log.watch(locator);
    EXPECT_EQ(locator.reverseGeocodeAndWait(Point(x - 10, y - 10), 100, SpatialReference()), nullptr);
    EXPECT_EQ(log.names, QStringList { "reverseGeocodeError" });
    ASSERT_EQ(log.errors.size(), 0);
}

// The generated town through the public locator, scored against the
// town's truth: every house first on its own side ("Side"), its number
// leading the address, at its place within 0.01 m; and in reverse, the
// place of a house inside its block gives that house.
TEST_F(LocalLocatorTest, TheGeneratedTownIsFoundOnItsSidesAtItsPlaces)
{
    LocalLocator locator(QString::fromStdString(generated_town::write_locator(*folder, "Generated")));
    const auto town_streets = generated_town::records();
    const auto houses = generated_town::houses(town_streets);
    const auto near = [](const Point& at, const generated_town::Place& place) {
        return std::abs(at.x() - place.x) <= 0.01 && std::abs(at.y() - place.y) <= 0.01;
    };
    std::size_t found = 0, reversed = 0, inside = 0;
    for (const generated_town::House& house : houses) {
        const std::u16string address
            = generated_town::address(town_streets[house.record], house.number, true, false);
        const QList<LocatorGeocodeResult*> results
            = locator.geocodeAndWait(single_line_variant(address), {}, SpatialReference());
        if (!results.isEmpty()) {
            const LocatorGeocodeResult& best = *results.front();
            const bool right = best.attributes().value("Side").toString() == (house.right ? "R" : "L")
                && best.address().startsWith(QString::fromStdU16String(house.number + u" "))
                && near(best.location(), house.place);
            EXPECT_TRUE(right) << utf8(address) << " gave " << best.address().toStdString();
            found += right;
        }
        delete_all(results);
        if (house.fraction <= 0 || house.fraction >= 1)
            continue;
        ++inside;
        LocatorReverseGeocodeResult* at
            = locator.reverseGeocodeAndWait(Point(house.place.x, house.place.y), 30, SpatialReference());
        ASSERT_NE(at, nullptr) << utf8(address);
        const bool same = at->addressFields().value("Match_addr") == QString::fromStdU16String(address)
            && near(at->location(), house.place);
        EXPECT_TRUE(same) << utf8(address) << " gave " << at->addressFields().value("Match_addr").toStdString();
        reversed += same;
        delete at;
    }
    EXPECT_EQ(found, houses.size());
    EXPECT_GT(inside, 500u);
    EXPECT_EQ(reversed, inside);
}

TEST_F(LocalLocatorTest, DescribesTheEnginesFields)
{
    LocalLocator locator(path("Town_a.loc"));
    const auto engine = Geocoding::open_locator(path("Town_a.loc").toStdString(), {});
    const LocatorServiceInfo info = locator.locatorServiceInfo();
    ASSERT_EQ(std::size_t(info.addressFields().size()), engine->address_fields().size());
    for (int i = 0; i < info.addressFields().size(); ++i) {
        const Geocoding::Field& field = engine->address_fields()[std::size_t(i)];
        EXPECT_EQ(info.addressFields()[i].name().toStdString(), field.name);
        EXPECT_EQ(info.addressFields()[i].alias().toStdString(), field.alias);
        EXPECT_EQ(info.addressFields()[i].isRequired(), field.required);
        EXPECT_EQ(info.addressFields()[i].type(), locator_field_type_name(field.type));
    }
    EXPECT_EQ(std::size_t(info.candidateFields().size()), engine->candidate_fields().size());
    EXPECT_EQ(info.singleLineAddressField().name(), QStringLiteral("SingleLine"));
    EXPECT_EQ(info.spatialReference().wkid(), 4326);
    EXPECT_EQ(info.serviceDescription().toStdString(), engine->description());
    EXPECT_TRUE(info.locatorProperties().isEmpty());

    const QStringList names { "vexaFieldTypeUnknown", "vexaFieldTypeString", "vexaFieldTypeInteger",
        "vexaFieldTypeNumber", "vexaFieldTypeDate", "vexaFieldTypeOID", "vexaFieldTypeGlobalID",
        "vexaFieldTypeGeometry" };
    for (int code = 0; code < names.size(); ++code)
        EXPECT_EQ(locator_field_type_name(code), names[code]);
    EXPECT_EQ(locator_field_type_name(9), QString());
    EXPECT_EQ(locator_field_type_name(-1), QString());
}

// A locator without a single-line field cannot take a find text: it says
// so instead of reading a field it does not have.
TEST_F(LocalLocatorTest, FindWithoutSingleLineFieldFails)
{
    LocalLocator locator(path("NoSingleLine.loc"));
    ASSERT_TRUE(locator.locatorServiceInfo().singleLineAddressField().name().isEmpty());
    Signal_log log;
    log.watch(locator);
    LocatorFindParameters parameters;
    parameters.setText(QStringLiteral("Main"));
    EXPECT_TRUE(locator.findAndWait(parameters).isEmpty());
    EXPECT_EQ(
        log.names, (QStringList { "geocodeError(message:Locator has no single line address field.)", "findError" }));
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_TRUE(log.errors.front().isEmpty());
}

// Paths without a locator file, or with one the engine refuses: the four
// searches report it in the table's signal orders and the description is
// empty; the opening logs why once, naming the file (nothing for no path).
TEST_F(LocalLocatorTest, UninitializedLocatorsReportIt)
{
    const std::string broken = *folder + "/broken";
    std::filesystem::create_directories(broken);
    const std::string truncated = copy_locator_files(*folder + "/Town_a.loc", broken, "Truncated", "");
    std::filesystem::resize_file(broken + "/Truncated.locb", 40);
    const std::string self = broken + "/Self.loc";
    write_text_file(self, "CL.Locator = A\nCL.A.Name = Self\nSingleLineField = SingleLine\n");
    struct Case
    {
        QString path;
        bool exists;
    };
    const Case cases[]
        = { { QString(), false }, { path("Missing.loc"), false }, { QString::fromStdString(broken), true },
              { QString::fromStdString(truncated), true }, { QString::fromStdString(self), true } };
    for (const Case& c : cases) {
        std::unique_ptr<LocalLocator> locator;
        const QStringList logged = warnings_of([&] { locator = std::make_unique<LocalLocator>(c.path); });
        const QString opening
            = QStringLiteral("A locator failed to load: The locator %1 cannot be opened: ").arg(c.path);
        if (c.path.isEmpty()) {
            EXPECT_TRUE(logged.isEmpty());
        } else {
            ASSERT_EQ(logged.size(), 1) << c.path.toStdString();
            EXPECT_TRUE(logged.front().startsWith(opening)) << logged.front().toStdString();
            const QString why = logged.front().mid(opening.size());
            EXPECT_TRUE(c.exists ? !why.isEmpty() && why != "there is no such file" : why == "there is no such file")
                << logged.front().toStdString();
        }
        EXPECT_EQ(locator->path(), c.exists ? c.path : QString());
        Signal_log log;
        log.watch(*locator);
        const QStringList searched = warnings_of([&] {
            EXPECT_TRUE(locator->geocodeAndWait({ { "SingleLine", "1 Main St" } }, {}, SpatialReference()).isEmpty());
            EXPECT_EQ(
                locator->batchGeocodeAndWait({ QVariantMap { { "SingleLine", "1 Main St" } } }, SpatialReference()),
                nullptr);
            LocatorFindParameters parameters;
            parameters.setText(QStringLiteral("Main"));
            EXPECT_TRUE(locator->findAndWait(parameters).isEmpty());
            EXPECT_EQ(locator->reverseGeocodeAndWait(Point(1, 2), 10, SpatialReference()), nullptr);
            EXPECT_TRUE(locator->locatorServiceInfo().addressFields().isEmpty());
        });
        EXPECT_TRUE(searched.isEmpty());
        const QString failed = QStringLiteral("geocodeError(message:Locator not initialized.)");
        EXPECT_EQ(log.names,
            (QStringList { failed, "geocodeError", failed, "batchGeocodeError", failed, "findError", failed,
                "reverseGeocodeError" }))
            << c.path.toStdString();
        EXPECT_EQ(log.errors.size(), 4);
    }
    LocalLocator bare;
    EXPECT_TRUE(bare.path().isEmpty());
    EXPECT_TRUE(bare.geocodeAndWait({ { "SingleLine", "1 Main St" } }, {}, SpatialReference()).isEmpty());
}

TEST_F(LocalLocatorTest, MissingInputFailsBeforeTheEngine)
{
    LocalLocator locator(path("Town_a.loc"));
    Signal_log log;
    log.watch(locator);
    EXPECT_TRUE(locator.geocodeAndWait({}, {}, SpatialReference()).isEmpty());
    EXPECT_EQ(locator.batchGeocodeAndWait({}, SpatialReference()), nullptr);
    EXPECT_TRUE(locator.findAndWait(LocatorFindParameters()).isEmpty());
    EXPECT_EQ(log.names,
        (QStringList { "geocodeError(message:Required address fields are missing.)", "geocodeError",
            "geocodeError(message:Required addresses are missing.)", "batchGeocodeError",
            "geocodeError(message:Required search text string is missing.)", "findError" }));
}

// An address of more than 1024 UTF-16 code units in any field is refused in
// words about the address, by every search that takes one; 1024 of them
// (here with letters outside the basic plane, two units each) reach the
// engine, which finds nothing for them.
TEST_F(LocalLocatorTest, AnAddressOverTheLimitIsRefusedSayingSo)
{
    LocalLocator locator(path("Both.loc"));
    QString wide;
    for (int i = 0; i < 511; ++i)
        wide += QString::fromUcs4(U"\U0001F600");
    const QString limit_text = QStringLiteral("1 ") + wide;
    ASSERT_EQ(limit_text.size(), 1024);
    const QString over = limit_text + QLatin1Char('x');
    const QString refusal = QStringLiteral("The address is too long: it has 1025 characters, and a locator reads at "
                                           "most 1024 in an address field.");
    struct Case
    {
        const char* what;
        std::function<bool(const QString&)> search;
        const char* own_error;
    };
    const Case cases[] = {
        { "geocode",
            [&](const QString& text) {
                return locator.geocodeAndWait({ { "SingleLine", text } }, {}, SpatialReference()).isEmpty();
            },
            "geocodeError" },
        { "geocode, another field",
            [&](const QString& text) {
                return locator
                    .geocodeAndWait({ { "SingleLine", "1 Main St" }, { "City", text } }, {}, SpatialReference())
                    .isEmpty();
            },
            "geocodeError" },
        { "find",
            [&](const QString& text) {
                LocatorFindParameters parameters;
                parameters.setText(text);
                return locator.findAndWait(parameters).isEmpty();
            },
            "findError" },
    };
    for (const Case& c : cases) {
        Signal_log log;
        log.watch(locator);
        EXPECT_TRUE(c.search(over)) << c.what;
        EXPECT_EQ(log.names, (QStringList { "geocodeError(message:" + refusal + ")", c.own_error })) << c.what;
        Signal_log at_the_limit;
        at_the_limit.watch(locator);
        c.search(limit_text);
        EXPECT_FALSE(at_the_limit.names.join('\n').contains("too long")) << c.what;
    }
    Signal_log batch;
    batch.watch(locator);
    EXPECT_EQ(locator.batchGeocodeAndWait({ QVariantMap { { "SingleLine", over } } }, SpatialReference()), nullptr);
    EXPECT_EQ(batch.names.value(0), "geocodeError(message:" + refusal + ")");
}

// Two threads on one locator give the answers of one thread; background
// geocodes complete in the locator's thread.
TEST_F(LocalLocatorTest, TwoThreadsOnOneLocator)
{
    LocalLocator locator(path("Both.loc"));
    const auto answers = [&locator] {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < addresses->size(); i += 4) {
            const auto results = locator.geocodeAndWait(single_line_variant((*addresses)[i]), {}, SpatialReference());
            for (const std::string& text : texts_of(results))
                texts.push_back(text);
            texts.push_back("/");
            delete_all(results);
        }
        return texts;
    };
    const std::vector<std::string> expected = answers();
    std::vector<std::string> first, second;
    std::thread one([&] { first = answers(); });
    std::thread two([&] { second = answers(); });
    one.join();
    two.join();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    // The completions the threads' calls emitted, lent and already freed,
    // arrive before the background ones are watched.
    QCoreApplication::processEvents();

    Signal_log log;
    log.watch(locator);
    locator.geocode(single_line_variant((*addresses)[0]), {}, SpatialReference());
    locator.geocode(single_line_variant((*addresses)[1]), {}, SpatialReference());
    ASSERT_TRUE(wait_until([&log] { return log.names.size() == 2; }));
    EXPECT_EQ(log.names, (QStringList { "geocodeComplete", "geocodeComplete" }));
    for (int i = 0; i < log.lists.size(); ++i) {
        EXPECT_EQ(log.threads[i], QThread::currentThread());
        for (LocatorGeocodeResult* result : log.lists[i])
            EXPECT_EQ(result->thread(), QThread::currentThread());
        delete_all(log.lists[i]);
    }
}

} // namespace local_locator_test

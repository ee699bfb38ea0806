// The local locator from QML's side over locator folders that the engine
// tests' writers generate in the test's temporary folder, with the engine's
// geocoder on the same files as the oracle of the candidates.

#include "LocatorFixture.h"

#include "core/QmlError.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlLocalLocator.h"
#include "routing/QmlLocatorFindParameters.h"
#include "routing/QmlLocatorGeocodeResult.h"
#include "routing/QmlLocatorServiceInfo.h"
#include "routing/QmlLocatorSettings.h"
#include "values/QmlServiceError.h"

#include "geocoding/locator/open_locator.h"
#include "locator/locator_folder.h"
#include "support/typed_address.h"

#include "tasks/LocalLocator.h"

#include <QDir>
#include <QSignalSpy>

#include <filesystem>

namespace {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using namespace geocoding_test;

} // namespace

class QmlLocalLocatorTest : public LocatorFixture
{
protected:
    static void SetUpTestSuite()
    {
        LocatorFixture::SetUpTestSuite();
        // Under the home folder, so that "~" paths reach it.
        const std::string name = "qml_local_locator_" + std::to_string(QCoreApplication::applicationPid());
        folder = QDir::home().filePath(QString::fromStdString(name));
        std::filesystem::create_directories(folder.toStdString());
        relative = QString::fromStdString(name);
        town = town_records(300, 5, 0);
        write_street_locator_files(folder.toStdString(), "Town", town);
        write_text_file(
            folder.toStdString() + "/Self.loc", "CL.Locator = A\nCL.A.Name = Self\nSingleLineField = SingleLine\n");
        write_text_file(folder.toStdString() + "/Garbage.loc", "\x01\x02 not a locator \xff\n");
        QDir(folder).mkdir(QStringLiteral("Folder.loc"));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder.toStdString()); }

    static QString path(const char* name) { return folder + "/" + QLatin1String(name); }

    QmlLocalLocator* locator()
    {
        return make<QmlLocalLocator>(R"(LocalLocator {
            property var findSeen: []
            onFindStatusChanged: findSeen = findSeen.concat([findStatus])
        })");
    }

    static inline QString folder;
    static inline QString relative;
    static inline std::vector<Street_record> town;
};

// Every write builds a new public locator and emits, also for the path the
// locator has; "~" is the home folder.
TEST_F(QmlLocalLocatorTest, everyPathWriteRebuildsTheLocator)
{
    QmlLocalLocator* local = locator();
    ASSERT_TRUE(local);
    QSignalSpy changed(local, &QmlLocalLocator::pathChanged);
    const QObject* first = local->rtObject();
    local->setPath(path("Town.loc"));
    const QObject* second = local->rtObject();
    local->setPath(path("Town.loc"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_NE(local->rtObject(), second);
    EXPECT_NE(second, first);
    EXPECT_EQ(local->path(), path("Town.loc"));
    EXPECT_EQ(local->rtObject()->parent(), local);

    local->setPath(QStringLiteral("~/") + relative + QStringLiteral("/Town.loc"));
    EXPECT_EQ(local->path(), path("Town.loc"));
    EXPECT_EQ(changed.count(), 3);
}

// The settings read is a copy: changing it changes nothing until it is
// written back, which rebuilds the locator with the new values and the same
// path.
TEST_F(QmlLocalLocatorTest, settingsAreACopyUntilWrittenBack)
{
    QmlLocalLocator* local = locator();
    ASSERT_TRUE(local);
    local->setPath(path("Town.loc"));
    std::unique_ptr<QmlLocatorSettings> settings(local->settings());
    settings->setMemoryLimit(512);
    settings->setPreloadDictionaries(true);
    std::unique_ptr<QmlLocatorSettings> unchanged(local->settings());
    EXPECT_EQ(unchanged->memoryLimit(), 200);
    EXPECT_FALSE(unchanged->preloadDictionaries());

    const QObject* before = local->rtObject();
    QSignalSpy changed(local, &QmlLocalLocator::settingsChanged);
    local->setSettings(settings.get());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(local->rtObject(), before);
    std::unique_ptr<QmlLocatorSettings> written(local->settings());
    EXPECT_EQ(written->memoryLimit(), 512);
    EXPECT_TRUE(written->preloadDictionaries());
    EXPECT_EQ(local->path(), path("Town.loc"));
    settings->setMemoryLimit(64);
    std::unique_ptr<QmlLocatorSettings> copy(local->settings());
    EXPECT_EQ(copy->memoryLimit(), 512) << "the locator took a copy";

    // A path write keeps the settings; null settings are refused.
    local->setPath(path("Town.loc"));
    std::unique_ptr<QmlLocatorSettings> kept(local->settings());
    EXPECT_EQ(kept->memoryLimit(), 512);
    QList<QmlEnums::Category> categories;
    QObject::connect(local, &QmlObject::error, [&](QmlError* raised) { categories << raised->category(); });
    local->setSettings(nullptr);
    EXPECT_EQ(categories, QList<QmlEnums::Category> { QmlEnums::CategoryParameter });
    EXPECT_EQ(changed.count(), 1);
}

// Each of 50 generated addresses finds its house first, with the score the
// engine gives it on the same files.
TEST_F(QmlLocalLocatorTest, findReturnsEachHouseAsTheBestCandidate)
{
    QmlLocalLocator* local = locator();
    ASSERT_TRUE(local);
    local->setPath(path("Town.loc"));
    auto* parameters = make<QmlLocatorFindParameters>("LocatorFindParameters {}");
    ASSERT_TRUE(parameters);
    const auto engine = Geocoding::open_locator(path("Town.loc").toStdString(), {});
    ASSERT_TRUE(engine);
    int asked = 0;
    for (std::size_t i = 0; i < town.size() && asked < 50; i += 5) {
        if (!has_typed_house_number(town[i]))
            continue;
        ++asked;
        const std::u16string address = typed_address(town[i], Address_form::stored, i);
        std::vector<Geocoding::Locator_candidate> found;
        engine->geocode({ { "SingleLine", utf8(address) } }, true, false, { "*" }, nullptr, nullptr, found);
        ASSERT_FALSE(found.empty()) << utf8(address);

        parameters->setText(QString::fromStdU16String(address));
        local->find(parameters);
        ASSERT_TRUE(serveUntil([&] { return local->findStatus() != QmlEnums::FindStatusInProgress; }));
        ASSERT_EQ(local->findStatus(), QmlEnums::FindStatusCompleted) << utf8(address);
        const QVariantList results = local->findResults();
        ASSERT_FALSE(results.isEmpty()) << utf8(address);
        std::vector<std::unique_ptr<QObject>> owned;
        for (const QVariant& result : results)
            owned.emplace_back(result.value<QObject*>());
        auto* best = qobject_cast<QmlLocatorGeocodeResult*>(owned.front().get());
        ASSERT_TRUE(best);
        EXPECT_EQ(best->address().toStdString(), found.front().address) << utf8(address);
        EXPECT_EQ(best->score(), int(found.front().score)) << utf8(address);
    }
    EXPECT_EQ(asked, 50);
}

// A geocode without an output spatial reference answers in the locator's
// own, as one with the empty spatial reference does: it never stays
// InProgress.
TEST_F(QmlLocalLocatorTest, aNullOutputSpatialReferenceAnswersInTheLocatorsOwn)
{
    QmlLocalLocator* local = locator();
    ASSERT_TRUE(local);
    local->setPath(path("Town.loc"));
    const QString address = QString::fromStdU16String(typed_address(town[0], Address_form::stored, 0));
    local->geocode({ { "SingleLine", address } }, { "*" }, nullptr);
    ASSERT_TRUE(serveUntil([&] { return local->geocodeStatus() != QmlEnums::GeocodeStatusInProgress; }));
    ASSERT_EQ(local->geocodeStatus(), QmlEnums::GeocodeStatusCompleted);
    const QVariantList results = local->geocodeResults();
    ASSERT_FALSE(results.isEmpty());
    std::vector<std::unique_ptr<QObject>> owned;
    for (const QVariant& result : results)
        owned.emplace_back(result.value<QObject*>());
    auto* best = qobject_cast<QmlLocatorGeocodeResult*>(owned.front().get());
    ASSERT_TRUE(best);
    std::unique_ptr<QmlLocatorServiceInfo> info(local->locatorServiceInfo());
    std::unique_ptr<QmlSpatialReference> own(info->spatialReference());
    std::unique_ptr<QmlSpatialReference> answered(best->spatialReference());
    EXPECT_FALSE(answered->spatialReference().isEmpty());
    EXPECT_EQ(answered->spatialReference(), own->spatialReference());
}

// A missing file, a folder, a file that is no locator and a locator that
// names itself: find ends Errored, never InProgress for ever.
TEST_F(QmlLocalLocatorTest, aPathThatIsNoLocatorFailsItsOperations)
{
    auto* parameters = make<QmlLocatorFindParameters>(R"(LocatorFindParameters { text: "1 Main St" })");
    ASSERT_TRUE(parameters);
    for (const char* name : { "Missing.loc", "Folder.loc", "Garbage.loc", "Self.loc" }) {
        QmlLocalLocator* local = locator();
        ASSERT_TRUE(local);
        local->setPath(path(name));
        local->find(parameters);
        ASSERT_TRUE(serveUntil([&] { return local->findStatus() != QmlEnums::FindStatusInProgress; })) << name;
        EXPECT_EQ(local->findStatus(), QmlEnums::FindStatusErrored) << name;
        std::unique_ptr<QmlServiceError> error(local->findError());
        EXPECT_FALSE(error->message().isEmpty()) << name;
        local->geocode({ { "SingleLine", "1 Main St" } }, {}, nullptr);
        EXPECT_EQ(local->property("findSeen").toList().size(), 2) << name;
    }
}

// A path or settings write while a find runs ends it Errored with "Request
// cancelled" (one signal); the old locator's answer never arrives, and a
// find on the new locator completes.
TEST_F(QmlLocalLocatorTest, aWriteDuringAFindCancelsIt)
{
    QmlLocalLocator* local = locator();
    ASSERT_TRUE(local);
    local->setPath(path("Town.loc"));
    auto* parameters = make<QmlLocatorFindParameters>("LocatorFindParameters {}");
    ASSERT_TRUE(parameters);
    parameters->setText(QString::fromStdU16String(typed_address(town[0], Address_form::stored, 0)));
    std::unique_ptr<QmlLocatorSettings> settings(local->settings());
    for (int round = 0; round < 2; ++round) {
        local->find(parameters);
        if (round == 0)
            local->setPath(path("Town.loc"));
        else
            local->setSettings(settings.get());
        EXPECT_EQ(local->findStatus(), QmlEnums::FindStatusErrored) << round;
        std::unique_ptr<QmlServiceError> error(local->findError());
        EXPECT_EQ(error->message(), QStringLiteral("Request cancelled")) << round;
        serveUntil([] { return false; }, 200);
        EXPECT_EQ(local->findStatus(), QmlEnums::FindStatusErrored) << round;
        EXPECT_TRUE(local->findResults().isEmpty()) << round;
    }
    local->find(parameters);
    ASSERT_TRUE(serveUntil([&] { return local->findStatus() == QmlEnums::FindStatusCompleted; }));
    const QVariantList statuses = local->property("findSeen").toList();
    EXPECT_EQ(statuses,
        (QVariantList { int(QmlEnums::FindStatusInProgress), int(QmlEnums::FindStatusErrored),
            int(QmlEnums::FindStatusInProgress), int(QmlEnums::FindStatusErrored), int(QmlEnums::FindStatusInProgress),
            int(QmlEnums::FindStatusCompleted) }));
    for (const QVariant& result : local->findResults())
        delete result.value<QObject*>();
}

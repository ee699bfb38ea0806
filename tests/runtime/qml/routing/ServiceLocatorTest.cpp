// The service locator from QML's side against the portal stand-in's
// geocoding service (tests/servers/portal/geocodeservice.py), which answers
// from a table of street ranges in SQLite that the test writes: the
// candidates are checked against what the test computes from the same
// table, the requests against what the stand-in recorded.

#include "LocatorFixture.h"

#include "core/QmlError.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlBatchGeocodeResult.h"
#include "routing/QmlLocatorFieldInfo.h"
#include "routing/QmlLocatorFindParameters.h"
#include "routing/QmlLocatorGeocodeResult.h"
#include "routing/QmlLocatorReverseGeocodeResult.h"
#include "routing/QmlLocatorServiceInfo.h"
#include "routing/QmlServiceLocator.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "network/IdentityManager.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlListReference>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace {

// Runs the QML locator against a local HTTP server and compares its answers with ones computed
// independently. writeTable stores street ranges in a SQLite file, addService tells the server to
// answer from it, and oracle derives the expected candidates from the same ranges. A test then
// calls an operation, lets events run with serveUntil until the status moves, and compares
// results, status signals and recorded requests. The server and the folder are shared by the
// suite, so SetUp resets the server's state, the recorded requests and cached credentials before a
// test. Result wrappers belong to the test that reads them.
const QString servicePath = QStringLiteral("/server/rest/services/Streets/GeocodeServer");

// One side of a street as a numbered line: house `from` stands at (x0, y0), house `to` at (x1,
// y1), and the others are spread evenly between. The member order matters, because the tables
// below fill it by position.
struct StreetRange
{
    QString street;
    QString city;
    // Both ends belong to the range, and equal ends mean a single house.
    int from;
    int to;
    double x0, y0, x1, y1;
};

// Picked to cover the cases: Main St lies in two cities, so a number there can match twice; High
// St has slanting, fractional coordinates; Oak Ave is one house, with no length to interpolate
// over. In Town, Main St puts house n at x = n - 1, which makes results easy to check by eye.
const QList<StreetRange> town {
    { "Main St", "Town", 1, 99, 0, 0, 98, 0 },
    { "Main St", "Village", 1, 49, 10, 10, 10, 58 },
    { "High St", "Town", 2, 100, 5, 5, 5.5, 103.25 },
    { "Oak Ave", "Town", 10, 10, 3, 3, 3, 3 },
};

// Splits a text into lower-case words of ASCII letters and digits, so "12 Main St, Town" becomes
// 12, main, st, town. Requests and addresses both pass through here, which makes the comparison
// blind to case and punctuation.
QStringList tokens(const QString& text)
{
    return text.toLower().split(QRegularExpression(QStringLiteral("[^0-9a-z]+")), Qt::SkipEmptyParts);
}

// One candidate as the wrapper should show it. The score is the whole number a script reads, not
// the finer one used for sorting.
struct Expected
{
    QString address;
    int score;
    double x, y;
};

// What the stand-in answers, computed here from the same table: each range
// holding a number of the request gives that house at its interpolated
// point; without a number, the street at its first house. Candidates hold
// every wanted token, scored by the share of their own tokens, best first.
QList<Expected> oracle(const QList<StreetRange>& ranges, const QStringList& wanted)
{
    // Tokens that parse as an int count as house numbers. One too large for an int fails to parse
    // and is then matched merely as a word.
    QList<int> numbers;
    for (const QString& token : wanted) {
        bool ok = false;
        const int n = token.toInt(&ok);
        if (ok && !token.startsWith('-'))
            numbers << n;
    }
    // A possible address with its point, before it is known whether it holds the wanted words.
    struct Row
    {
        QString address;
        double x, y;
    };
    QList<Row> rows;
    for (const StreetRange& r : ranges) {
        // A request without a number gives one row per street, such as "Oak Ave, Town" at (3, 3).
        // With numbers present this row is left out, and the loop below makes the rows.
        if (numbers.isEmpty())
            rows.append({ r.street + ", " + r.city, r.x0, r.y0 });
        // With two numbers in a request a range may give two rows, but the word check further down
        // drops both, as neither address contains the other number.
        for (const int n : numbers) {
            if (n < r.from || n > r.to)
                continue;
            // For house 12 of Main St in Town, t is 11/98 and x becomes 0 + 11/98 * 98 = 11. The
            // test for a longer range keeps the single house 10 to 10 from dividing zero by zero.
            const double t = r.to > r.from ? double(n - r.from) / double(r.to - r.from) : 0.0;
            rows.append({ QString::number(n) + " " + r.street + ", " + r.city, r.x0 + t * (r.x1 - r.x0),
                r.y0 + t * (r.y1 - r.y0) });
        }
    }
    QList<std::pair<double, Expected>> found;
    for (const Row& row : rows) {
        const QStringList have = tokens(row.address);
        // The explicit check for an empty request is needed because all_of is true for an empty
        // list, which would otherwise make every row a match.
        if (wanted.isEmpty()
            || !std::all_of(wanted.begin(), wanted.end(), [&](const QString& t) { return have.contains(t); }))
            continue;
        // The share of the address's words that were asked for, in percent with two decimals. "12
        // Main St" against "12 Main St, Town" is 3 of 4, so 75; "Oak Ave" against "Oak Ave, Town"
        // is 2 of 3, so 66.67, shown as 67.
        const double score = std::round(100.0 * wanted.size() / std::max<int>(have.size(), 1) * 100.0) / 100.0;
        found.append({ score, { row.address, int(std::lround(score)), row.x, row.y } });
    }
    // Sorted on the two-decimal score, highest first. The sort has to be stable: "12 Main St"
    // scores 75 in both Town and Village, and the expected order is then that of the table.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Expected> expected;
    for (const auto& pair : found)
        expected << pair.second;
    return expected;
}

// Creates the streets table in the given file and fills it, returning false as soon as a step
// fails. The file must not hold such a table yet, since CREATE TABLE would fail on it.
bool writeTable(const QString& file, const QList<StreetRange>& ranges)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // The transaction opened here spans the inserts, so a table of 100000 rows is committed once
    // instead of once per row. After a failure there is no COMMIT, and closing the connection
    // rolls the rows back.
    bool ok = sqlite3_exec(db,
                  "CREATE TABLE streets (street TEXT, city TEXT, from_number INTEGER, to_number INTEGER, x0 REAL, "
                  "y0 REAL, x1 REAL, y1 REAL); BEGIN;",
                  nullptr, nullptr, nullptr)
        == SQLITE_OK;
    // Starts as null because the prepare is skipped when creating the table failed;
    // sqlite3_finalize accepts a null statement.
    sqlite3_stmt* insert = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db, "INSERT INTO streets VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr)
            == SQLITE_OK;
    for (const StreetRange& r : ranges) {
        if (!ok)
            break;
        const QByteArray street = r.street.toUtf8(), city = r.city.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text. The byte arrays die at the end of each pass
        // while the statement keeps its bindings, so a plain pointer would be left dangling.
        sqlite3_bind_text(insert, 1, street.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, city.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, r.from);
        sqlite3_bind_int(insert, 4, r.to);
        sqlite3_bind_double(insert, 5, r.x0);
        sqlite3_bind_double(insert, 6, r.y0);
        sqlite3_bind_double(insert, 7, r.x1);
        sqlite3_bind_double(insert, 8, r.y1);
        // An INSERT returns no rows, so SQLITE_DONE is its success code and SQLITE_OK would be the
        // wrong thing to test for. The reset after it lets the statement be bound and run again.
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    // Must come before the close, because sqlite3_close refuses to close a connection that still
    // has an open statement.
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Builds field descriptions by a fixed rule: "City" gets the alias "City alias" and is optional,
// and "Address" alone is required. The description test applies the same rule to its expectations,
// so the two must change together.
QJsonArray fieldsJson(const QStringList& names)
{
    QJsonArray fields;
    for (const QString& name : names)
        fields.append(QJsonObject { { "name", name }, { "alias", name + " alias" }, { "type", "vexaFieldTypeString" },
            { "required", name == "Address" } });
    return fields;
}

// Sent with each service that addService registers. The two locator properties are written as
// strings, and the description test expects strings back, not numbers.
const QJsonObject description {
    { "serviceDescription", "Streets of the town" },
    { "spatialReference", QJsonObject { { "wkid", 4326 } } },
    { "addressFields", fieldsJson({ "Address", "City" }) },
    { "candidateFields", fieldsJson({ "Score", "AddNum", "StName", "City" }) },
    { "intersectionCandidateFields", fieldsJson({ "Score" }) },
    { "singleLineAddressField",
        QJsonObject { { "name", "SingleLine" }, { "alias", "Full address" }, { "type", "vexaFieldTypeString" } } },
    { "locatorProperties", QJsonObject { { "MaxBatchSize", "1000" }, { "SuggestedBatchSize", "150" } } },
};

} // namespace

// The helpers are static because they work on the shared server, whereas the locators and the
// spatial reference are made anew for a test. A test relies on SetUp having registered "Streets"
// and emptied the list of recorded requests.
class QmlServiceLocatorTest : public LocatorFixture
{
protected:
    static void SetUpTestSuite()
    {
        LocatorFixture::SetUpTestSuite();
        server = std::make_unique<TestPortalServer>();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The server shows its own certificate, so it is added to the default TLS configuration
        // before a locator connects; the credentials test uses https and would fail its handshake
        // without this. The default applies to the whole process and is not put back afterwards.
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(writeTable(folder->filePath("town.sqlite"), town));
    }
    static void TearDownTestSuite()
    {
        // The server goes first, as removing the folder deletes the database files it answers
        // from.
        server.reset();
        folder.reset();
    }

    void SetUp() override
    {
        LocatorFixture::SetUp();
        // Checked before the first control command, so a server that failed to start is reported
        // here and not as a string of failed requests.
        ASSERT_TRUE(server->isRunning());
        // Credentials a test used stay in the process-wide cache otherwise.
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
        // The order counts: "forget" comes before the service is registered, and the recorded
        // requests are cleared last so that nothing from the set-up is counted by a test.
        control(QJsonObject { { "forget", true } });
        addService("Streets", folder->filePath("town.sqlite"));
        server->clearRequests();
    }

    // Registers a geocoding service under the given name over a database written by writeTable;
    // the table name here must match the one created there. Several services may share one
    // database, which is how the secured copy differs from the open one only in that flag.
    static void addService(const QString& name, const QString& database, bool secured = false)
    {
        control(QJsonObject { { "service",
            QJsonObject { { "name", name }, { "spatialReference", QJsonObject { { "wkid", 4326 } } },
                { "database", database }, { "table", "streets" }, { "description", description },
                { "secured", secured } } } });
    }
    static void control(const QJsonObject& command)
    {
        StandInControl::send(server->httpUrl(QStringLiteral("/_server/geocodeservice")), "POST",
            QJsonDocument(command).toJson(QJsonDocument::Compact));
    }
    static void arm(const char* kind, const char* mode, double delay = 0)
    {
        QJsonObject armed { { "kind", kind }, { "mode", mode } };
        if (delay > 0)
            armed.insert("delay", delay);
        control(QJsonObject { { "switch", armed } });
    }
    // Gives the plain http address. It reads the shared server, so it can be used only once the
    // suite is set up.
    static QString url(const QString& path = servicePath) { return server->httpUrl(path).toString(); }

    // The recorded requests below the service's operation, as decoded items.
    static QList<QList<QPair<QString, QString>>> requestsTo(const QString& operation)
    {
        QList<QList<QPair<QString, QString>>> found;
        for (const RecordedRequest& request : server->requests()) {
            // The operation must follow the service path directly, so asking for "find" does not
            // count "findAddressCandidates". Services are not told apart: requests to a secured
            // copy are found as well.
            if (request.path.endsWith("/GeocodeServer/" + operation))
                found << QUrlQuery(request.query.isEmpty() ? QString::fromUtf8(request.body) : request.query)
                             .queryItems(QUrl::FullyDecoded);
        }
        return found;
    }
    static QString item(const QList<QPair<QString, QString>>& items, const QString& key)
    {
        for (const auto& pair : items)
            if (pair.first == key)
                return pair.second;
        // A visible marker instead of an empty string, so that a parameter that was not sent can
        // be told from one sent with an empty value.
        return QStringLiteral("<none>");
    }

    // A locator over the service, with the statuses each signal showed.
    QmlServiceLocator* locator(const QString& serviceUrl)
    {
        // The handlers append each new status to a list, which lets a test check the whole
        // sequence of signals and not just the final state. boundFindStatus shows what a binding
        // sees. The two functions exist so that real script values, a number and an entry that is
        // no map, go through the QML call conversion.
        auto* made = make<QmlServiceLocator>(R"(ServiceLocator {
            property var findSeen: []
            property var geocodeSeen: []
            property var reverseSeen: []
            property var batchSeen: []
            property int boundFindStatus: findStatus
            onFindStatusChanged: findSeen = findSeen.concat([findStatus])
            onGeocodeStatusChanged: geocodeSeen = geocodeSeen.concat([geocodeStatus])
            onReverseGeocodeStatusChanged: reverseSeen = reverseSeen.concat([reverseGeocodeStatus])
            onBatchGeocodeStatusChanged: batchSeen = batchSeen.concat([batchGeocodeStatus])
            function geocodeWithNumber(sr) { geocode({ "Address": "Main St", "House": 12, "City": "Town" }, [], sr) }
            function batchOfThree(sr) { batchGeocode([{ "SingleLine": "12 Main St" }, "not a map", { "House": 12.5 }], sr) }
        })");
        // Set after creation, when the handlers are already connected. If the QML text failed to
        // load, the null is passed on for the caller's ASSERT_TRUE.
        if (made)
            made->setUrl(serviceUrl);
        return made;
    }
    // Status lists come back as variants holding ints, which is why the expectations cast the enum
    // values to int.
    static QVariantList seen(QObject* object, const char* name) { return object->property(name).toList(); }

    // Handed to calls as a plain pointer while the test object keeps ownership, so it outlives the
    // waits inside a test.
    std::unique_ptr<QmlSpatialReference> wgs84
        = std::make_unique<QmlSpatialReference>(VexaRuntimeQt::SpatialReference(4326), nullptr);

    static inline std::unique_ptr<TestPortalServer> server;
    static inline std::unique_ptr<QTemporaryDir> folder;
};

namespace {

// An element of another type becomes a null entry and is not skipped, so sizes and positions still
// match the list that was read.
QList<QmlLocatorGeocodeResult*> candidatesOf(const QVariantList& list)
{
    QList<QmlLocatorGeocodeResult*> candidates;
    for (const QVariant& value : list)
        candidates << qobject_cast<QmlLocatorGeocodeResult*>(value.value<QObject*>());
    return candidates;
}

// Wrappers read in a test are the test's to delete.
struct Owned
{
    // Filled by both forms of take and emptied by the destructor, which also runs when an ASSERT
    // leaves the test early. An object must be added once only, and must not also sit in a
    // unique_ptr, or it would be deleted twice.
    QList<QObject*> objects;
    ~Owned() { qDeleteAll(objects); }
    // Takes over a list of candidates and returns them typed, in the same order. Null entries do
    // no harm, because deleting null does nothing.
    QList<QmlLocatorGeocodeResult*> take(const QVariantList& list)
    {
        const QList<QmlLocatorGeocodeResult*> candidates = candidatesOf(list);
        for (QmlLocatorGeocodeResult* candidate : candidates)
            objects << candidate;
        return candidates;
    }
    template <typename T>
    T* take(T* object)
    {
        objects << object;
        return object;
    }
};

} // namespace

TEST_F(QmlServiceLocatorTest, aNewLocatorIsReadyWithNothingHeld)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    Owned owned;
    EXPECT_EQ(service->findStatus(), QmlEnums::FindStatusReady);
    EXPECT_EQ(service->geocodeStatus(), QmlEnums::GeocodeStatusReady);
    EXPECT_EQ(service->reverseGeocodeStatus(), QmlEnums::ReverseGeocodeStatusReady);
    EXPECT_EQ(service->batchGeocodeStatus(), QmlEnums::BatchGeocodeStatusReady);
    EXPECT_TRUE(service->findResults().isEmpty());
    EXPECT_TRUE(service->geocodeResults().isEmpty());
    EXPECT_EQ(service->reverseGeocodeResult(), nullptr);
    EXPECT_EQ(service->batchGeocodeResult(), nullptr);
    // An error object exists even when nothing has failed, so scripts can read its code and
    // message without a null check.
    for (QmlServiceError* error : { service->findError(), service->geocodeError(), service->reverseGeocodeError(),
             service->batchGeocodeError() }) {
        owned.take(error);
        // The code -1 alone does not mean that nothing happened: a cancelled operation also reads
        // -1, and the message is what sets it apart.
        EXPECT_EQ(error->code(), -1);
        EXPECT_TRUE(error->message().isEmpty());
        EXPECT_TRUE(error->details().isEmpty());
    }
    EXPECT_EQ(service->url(), url());
}

// Single-line and field-wise requests: addresses, score order and the
// interpolated points are what the table gives.
TEST_F(QmlServiceLocatorTest, candidatesAreWhatTheTableGives)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    // In order these give 2, 1, 1, 1, 0 and 0 candidates. The first matches Main St in both cities
    // at 75, and adding Village leaves one at 100. The fifth finds nothing because its City, the
    // number 7, becomes one more wanted word that no address with 33 contains.
    const QList<QVariantMap> requests {
        { { "SingleLine", "12 Main St" } },
        { { "Address", "12 Main St" }, { "City", "Village" } },
        { { "SingleLine", "Oak Ave" } },
        { { "SingleLine", "50 High St Town" } },
        { { "Address", "33 main" }, { "City", 7 } },
        { { "SingleLine", "nowhere at all" } },
    };
    int candidates = 0;
    for (const QVariantMap& request : requests) {
        QStringList wanted;
        // The oracle gets the words of the request's values together, whichever field they came
        // from. toString turns the number 7 into text just as it should arrive at the service.
        for (auto it = request.cbegin(); it != request.cend(); ++it)
            wanted << tokens(it.value().toString());
        const QList<Expected> expected = oracle(town, wanted);
        candidates += expected.size();
        service->geocode(request, { "*" }, wgs84.get());
        // Waits for the end of InProgress rather than for Completed, so a failed request stops the
        // wait at once and is reported by the next line.
        ASSERT_TRUE(serveUntil([&] { return service->geocodeStatus() != QmlEnums::GeocodeStatusInProgress; }));
        ASSERT_EQ(service->geocodeStatus(), QmlEnums::GeocodeStatusCompleted) << request.firstKey().toStdString();
        // Declared inside the loop so that the wrappers of one request are freed before the next
        // one starts.
        Owned owned;
        const QList<QmlLocatorGeocodeResult*> found = owned.take(service->geocodeResults());
        ASSERT_EQ(found.size(), expected.size()) << QJsonDocument::fromVariant(request).toJson().constData();
        for (int i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->address(), expected[i].address);
            EXPECT_EQ(found[i]->score(), expected[i].score) << expected[i].address.toStdString();
            // location() makes a point the caller must free, hence the unique_ptr per candidate.
            std::unique_ptr<QmlPoint> where(found[i]->location());
            EXPECT_NEAR(where->x(), expected[i].x, 1e-9) << expected[i].address.toStdString();
            EXPECT_NEAR(where->y(), expected[i].y, 1e-9) << expected[i].address.toStdString();
            const QVariantMap attributes = found[i]->attributes();
            EXPECT_FALSE(attributes.isEmpty());
            // Attribute values have to reach scripts as text, including those that are numbers in
            // the table.
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
                EXPECT_EQ(it.value().type(), QVariant::String) << it.key().toStdString();
        }
    }
    // The requests above add up to exactly 5, so this guards against an oracle that finds nothing
    // and thereby agrees with an empty answer.
    EXPECT_GE(candidates, 5) << "the table answers most requests";
    // Each geocode went InProgress and then Completed, one signal each.
    const QVariantList statuses = seen(service, "geocodeSeen");
    // Six requests on one locator give 12 entries, with InProgress at the even positions and
    // Completed at the odd ones.
    ASSERT_EQ(statuses.size(), 2 * requests.size());
    for (int i = 0; i < statuses.size(); ++i)
        EXPECT_EQ(statuses[i].toInt(), i % 2 ? QmlEnums::GeocodeStatusCompleted : QmlEnums::GeocodeStatusInProgress);
}

// A binding on findStatus sees InProgress; a second find before the answer
// is refused with the two debug lines and puts nothing on the wire; the
// candidates are the table's, and each read gives new wrappers over the same
// public candidates, which stay valid after the next find.
TEST_F(QmlServiceLocatorTest, findGoesInProgressRefusesASecondAndAnswersFromTheTable)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    auto* parameters = make<QmlLocatorFindParameters>(R"(LocatorFindParameters { text: "12 Main St" })");
    ASSERT_TRUE(parameters);
    // Half a second keeps the first find open long enough for the second call to meet it.
    arm("find", "slow", 0.5);
    service->find(parameters);
    // Read without letting events run in between: the status and the binding on it must change
    // inside the call itself.
    EXPECT_EQ(service->property("boundFindStatus").toInt(), int(QmlEnums::FindStatusInProgress));
    EXPECT_EQ(service->findStatus(), QmlEnums::FindStatusInProgress);
    // Emptied just before the second call, so the counts below belong to the refusal alone.
    lines.clear();
    service->find(parameters);
    EXPECT_EQ(linesWith(QStringLiteral("There is a find operation currently in progress.")), 1);
    EXPECT_EQ(linesWith(QStringLiteral("Please try again after the current operation completes.")), 1);
    ASSERT_TRUE(serveUntil([&] { return service->findStatus() == QmlEnums::FindStatusCompleted; }));
    EXPECT_EQ(requestsTo("find").size(), 1);
    // Two entries and not three or four: the refused find changed no status and raised no signal.
    EXPECT_EQ(seen(service, "findSeen"),
        (QVariantList { int(QmlEnums::FindStatusInProgress), int(QmlEnums::FindStatusCompleted) }));

    // On the wire: the parameters' map, no country or distance while unset,
    // ten places by default.
    const auto items = requestsTo("find").first();
    EXPECT_EQ(item(items, "text"), QStringLiteral("12 Main St"));
    EXPECT_EQ(item(items, "maxLocations"), QStringLiteral("10"));
    EXPECT_EQ(item(items, "sourceCountry"), QStringLiteral("<none>"));
    EXPECT_EQ(item(items, "distance"), QStringLiteral("<none>"));

    Owned owned;
    const QList<Expected> expected = oracle(town, tokens("12 Main St"));
    const QList<QmlLocatorGeocodeResult*> first = owned.take(service->findResults());
    const QList<QmlLocatorGeocodeResult*> second = owned.take(service->findResults());
    ASSERT_EQ(first.size(), expected.size());
    ASSERT_EQ(second.size(), expected.size());
    for (int i = 0; i < first.size(); ++i) {
        // The wrappers differ while the public objects behind them are the same, so a script may
        // delete or lose one wrapper without harm to the candidate.
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(first[i]->rtObject(), second[i]->rtObject());
        EXPECT_EQ(first[i]->address(), expected[i].address);
        EXPECT_EQ(first[i]->score(), expected[i].score);
        std::unique_ptr<QmlPoint> where(first[i]->location());
        EXPECT_NEAR(where->x(), expected[i].x, 1e-9);
    }

    // A later find with a country and a distance around a point replaces
    // the held list; the candidates read before stay whole.
    parameters->setText(QStringLiteral("Oak Ave"));
    parameters->setSourceCountry(QStringLiteral("NL"));
    parameters->setDistance(500);
    QmlPoint point(VexaRuntimeQt::Point(3, 3, VexaRuntimeQt::SpatialReference(4326)), nullptr);
    parameters->setLocation(&point);
    service->find(parameters);
    // Waiting for Completed works although the earlier find already ended that way, because find()
    // sets InProgress before it returns.
    ASSERT_TRUE(serveUntil([&] { return service->findStatus() == QmlEnums::FindStatusCompleted; }));
    const auto later = requestsTo("find").last();
    EXPECT_EQ(item(later, "sourceCountry"), QStringLiteral("NL"));
    EXPECT_EQ(item(later, "distance"), QStringLiteral("500"));
    const QList<QmlLocatorGeocodeResult*> oak = owned.take(service->findResults());
    // One house on the single street of that name, so the old pair of Main St candidates must have
    // been replaced and not added to.
    ASSERT_EQ(oak.size(), 1);
    EXPECT_EQ(oak[0]->address(), QStringLiteral("Oak Ave, Town"));
    EXPECT_EQ(first[0]->address(), expected[0].address) << "an earlier candidate stays valid";
}

// Geocode: numbers go as their text; a second geocode while one runs is
// refused; an error keeps the results of the call before.
TEST_F(QmlServiceLocatorTest, geocodeSendsNumbersAsTextAndAnErrorKeepsTheResults)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    // Called through the QML function so that House starts as a script number. It must go out as
    // "12", with no decimals.
    QMetaObject::invokeMethod(service, "geocodeWithNumber", Q_ARG(QVariant, QVariant::fromValue(wgs84.get())));
    lines.clear();
    // No events have run since the call above, so that geocode is still in progress and this one
    // must be turned away.
    service->geocode({ { "SingleLine", "1 Main St" } }, {}, wgs84.get());
    EXPECT_EQ(linesWith(QStringLiteral("There is a geocode operation currently in progress.")), 1);
    ASSERT_TRUE(serveUntil([&] { return service->geocodeStatus() == QmlEnums::GeocodeStatusCompleted; }));
    ASSERT_EQ(requestsTo("findAddressCandidates").size(), 1);
    const auto items = requestsTo("findAddressCandidates").first();
    EXPECT_EQ(item(items, "House"), QStringLiteral("12"));
    EXPECT_EQ(item(items, "Address"), QStringLiteral("Main St"));
    EXPECT_EQ(item(items, "outSR"), QStringLiteral("4326"));
    Owned owned;
    const QList<QmlLocatorGeocodeResult*> found = owned.take(service->geocodeResults());
    // The fields together hold 12, main, st and town. The Village row lacks town, which leaves one
    // candidate.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->address(), QStringLiteral("12 Main St, Town"));

    arm("candidates", "error");
    service->geocode({ { "SingleLine", "1 Main St" } }, {}, wgs84.get());
    ASSERT_TRUE(serveUntil([&] { return service->geocodeStatus() == QmlEnums::GeocodeStatusErrored; }));
    std::unique_ptr<QmlServiceError> error(service->geocodeError());
    EXPECT_EQ(error->code(), 500);
    EXPECT_EQ(error->message(), QStringLiteral("Geocoder failed"));
    const QList<QmlLocatorGeocodeResult*> kept = owned.take(service->geocodeResults());
    ASSERT_EQ(kept.size(), 1);
    // The very same public object as before the error, so the list was kept and not fetched or
    // built again.
    EXPECT_EQ(kept[0]->rtObject(), found[0]->rtObject());
    EXPECT_EQ(service->findStatus(), QmlEnums::FindStatusReady) << "the other operations are untouched";

    // Null arguments leave no one waiting: null find parameters and a null
    // point end their operation Errored at once, with no error signal and
    // no request; a null spatial reference asks in the service's own.
    int raised = 0;
    // Counts the general error signal, to show that null arguments are reported through the status
    // and the service error instead.
    QObject::connect(service, &QmlObject::error, [&] { ++raised; });
    service->find(nullptr);
    EXPECT_EQ(service->findStatus(), QmlEnums::FindStatusErrored);
    std::unique_ptr<QmlServiceError> findError(service->findError());
    EXPECT_EQ(findError->message(), QStringLiteral("The find parameters must not be null."));
    service->reverseGeocode(nullptr, 10, wgs84.get());
    EXPECT_EQ(service->reverseGeocodeStatus(), QmlEnums::ReverseGeocodeStatusErrored);
    EXPECT_EQ(raised, 0);
    // Two requests so far, the first geocode and the one answered with an error. The refused call
    // never reached the server.
    EXPECT_EQ(requestsTo("findAddressCandidates").size(), 2);
    EXPECT_TRUE(requestsTo("reverseGeocode").isEmpty());
    service->geocode({ { "SingleLine", "1 Main St" } }, {}, nullptr);
    ASSERT_TRUE(serveUntil([&] { return service->geocodeStatus() == QmlEnums::GeocodeStatusCompleted; }));
    ASSERT_EQ(requestsTo("findAddressCandidates").size(), 3);
    const QString outSR = item(requestsTo("findAddressCandidates").last(), "outSR");
    // Either form leaves the choice to the service, so the test accepts a parameter that is
    // missing as well as one sent empty.
    EXPECT_TRUE(outSR == QStringLiteral("<none>") || outSR.isEmpty()) << outSR.toStdString();
    for (const QVariant& result : service->geocodeResults())
        delete result.value<QObject*>();
}

// Batch: every entry as a map of texts, a non-map entry as an empty map, in
// order; reverse: the point, the distance and the out spatial reference.
// Neither is refused nor ever reads InProgress, and of two calls only the
// newest one's answer is stored.
TEST_F(QmlServiceLocatorTest, batchAndReverseSendTheirArgumentsAndKeepTheNewestAnswer)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    QMetaObject::invokeMethod(service, "batchOfThree", Q_ARG(QVariant, QVariant::fromValue(wgs84.get())));
    // The request has been made, yet the status still reads Ready, since a batch shows no
    // InProgress. A script has to wait for the signal of its end.
    EXPECT_EQ(service->batchGeocodeStatus(), QmlEnums::BatchGeocodeStatusReady);
    ASSERT_TRUE(serveUntil([&] { return service->batchGeocodeStatus() == QmlEnums::BatchGeocodeStatusCompleted; }));
    ASSERT_EQ(requestsTo("geocodeAddresses").size(), 1);
    // The addresses travel as one JSON text inside a form parameter, with a record per entry and
    // its fields under "attributes".
    const QJsonArray records
        = QJsonDocument::fromJson(item(requestsTo("geocodeAddresses").first(), "addresses").toUtf8())
              .object()
              .value("records")
              .toArray();
    ASSERT_EQ(records.size(), 3);
    const QJsonObject first = records[0].toObject().value("attributes").toObject();
    EXPECT_EQ(first.value("SingleLine"), QJsonValue("12 Main St"));
    QJsonObject second = records[1].toObject().value("attributes").toObject();
    // An id in the record is tolerated; apart from it the entry that was not a map must carry no
    // fields.
    second.remove("OBJECTID");
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(records[2].toObject().value("attributes").toObject().value("House"), QJsonValue("12.5"));

    std::unique_ptr<QmlBatchGeocodeResult> batch(service->batchGeocodeResult());
    ASSERT_TRUE(batch);
    QQmlListReference locations(batch.get(), "locations");
    // Three entries give three locations, also for the empty one, so that a result can be matched
    // to its address by position.
    ASSERT_EQ(locations.count(), 3);
    std::unique_ptr<QmlLocatorGeocodeResult> best(qobject_cast<QmlLocatorGeocodeResult*>(locations.at(0)));
    ASSERT_TRUE(best);
    // Town and Village tie at 75 for this text, and the first in table order is the expected one.
    EXPECT_EQ(best->address(), oracle(town, tokens("12 Main St")).first().address);
    // Past its end this list gives null, so callers must check the element before using it.
    EXPECT_EQ(locations.at(3), nullptr);

    // Two reverse geocodes at once: the second's answer is the one held.
    QmlPoint nearTown(VexaRuntimeQt::Point(0.5, 0.5), nullptr);
    QmlPoint nearVillage(VexaRuntimeQt::Point(10, 57), nullptr);
    // The delay holds the answers back long enough for both calls to be on their way together.
    arm("reverse", "slow", 0.3);
    service->reverseGeocode(&nearTown, 5, wgs84.get());
    service->reverseGeocode(&nearVillage, 5, wgs84.get());
    EXPECT_EQ(service->reverseGeocodeStatus(), QmlEnums::ReverseGeocodeStatusReady);
    ASSERT_TRUE(serveUntil(
        [&] { return requestsTo("reverseGeocode").size() == 2 && !seen(service, "reverseSeen").isEmpty(); }));
    // The condition is never true, so this simply lets events run for 300 ms. An answer to the
    // first call that was wrongly applied would add a second entry to the list checked next.
    serveUntil([] { return false; }, 300);
    EXPECT_EQ(seen(service, "reverseSeen"), QVariantList { int(QmlEnums::ReverseGeocodeStatusCompleted) });
    std::unique_ptr<QmlLocatorReverseGeocodeResult> reverse(service->reverseGeocodeResult());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(reverse->addressFields().value("City").toString(), QStringLiteral("Village"));
    // House 49 is the last of the Village range and stands at (10, 58), one unit from the point
    // asked for. The other call's point near (0, 0) could not have produced it.
    EXPECT_EQ(reverse->addressFields().value("AddNum").toString(), QStringLiteral("49"));
    const auto items = requestsTo("reverseGeocode").last();
    EXPECT_EQ(item(items, "location"), QStringLiteral("10,57"));
    EXPECT_EQ(item(items, "distance"), QStringLiteral("5"));
    EXPECT_EQ(item(items, "outSR"), QStringLiteral("4326"));

    // Nothing in reach: Errored, the earlier result kept; never InProgress.
    QmlPoint far(VexaRuntimeQt::Point(500, 500), nullptr);
    service->reverseGeocode(&far, 1, wgs84.get());
    ASSERT_TRUE(serveUntil([&] { return service->reverseGeocodeStatus() == QmlEnums::ReverseGeocodeStatusErrored; }));
    std::unique_ptr<QmlLocatorReverseGeocodeResult> still(service->reverseGeocodeResult());
    ASSERT_TRUE(still);
    EXPECT_EQ(still->rtObject(), reverse->rtObject());
    for (const char* name : { "reverseSeen", "batchSeen" })
        for (const QVariant& status : seen(service, name))
            EXPECT_NE(status.toInt(), 1) << name;
}

// A url write during a find or a batch ends it Errored with "Request
// cancelled" (one signal), later calls go to the new service, and the old
// one's late answer is never applied.
TEST_F(QmlServiceLocatorTest, aUrlWriteDuringAFindCancelsItAndTheLateAnswerIsDropped)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    auto* slow = make<QmlLocatorFindParameters>(R"(LocatorFindParameters { text: "12 Main St" })");
    auto* quick = make<QmlLocatorFindParameters>(R"(LocatorFindParameters { text: "Oak Ave" })");
    ASSERT_TRUE(slow && quick);
    arm("find", "slow", 0.6);
    service->find(slow);
    // Waits until the server has recorded the request, so that the url write cancels one that is
    // really under way and not one still queued.
    ASSERT_TRUE(serveUntil([&] { return requestsTo("find").size() == 1; }));
    QSignalSpy urlChanged(service, &QmlServiceLocator::urlChanged);
    // The same url as before: the write still emits its signal and cancels, and the value is not
    // compared first.
    service->setUrl(url());
    EXPECT_EQ(urlChanged.count(), 1);
    // Read right after the write with no events run, so the cancelled find must end inside the
    // setter.
    EXPECT_EQ(service->findStatus(), QmlEnums::FindStatusErrored);
    std::unique_ptr<QmlServiceError> cancelled(service->findError());
    EXPECT_EQ(cancelled->code(), -1);
    EXPECT_EQ(cancelled->message(), QStringLiteral("Request cancelled"));
    EXPECT_EQ(seen(service, "findSeen"),
        (QVariantList { int(QmlEnums::FindStatusInProgress), int(QmlEnums::FindStatusErrored) }));

    service->find(quick);
    ASSERT_TRUE(serveUntil([&] { return service->findStatus() == QmlEnums::FindStatusCompleted; }));
    // Past the old answer's time: it never reaches the held results.
    serveUntil([] { return false; }, 900);
    EXPECT_EQ(service->findStatus(), QmlEnums::FindStatusCompleted);
    Owned owned;
    const QList<QmlLocatorGeocodeResult*> held = owned.take(service->findResults());
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held[0]->address(), QStringLiteral("Oak Ave, Town"));
    // InProgress and Errored from the cancelled find, then InProgress and Completed from the
    // second. A fifth entry would mean the late answer had been applied.
    EXPECT_EQ(seen(service, "findSeen").size(), 4);

    // A batch on the wire ends the same way, and the next one is answered.
    arm("batch", "slow", 0.6);
    service->batchGeocode({ QVariantMap { { "SingleLine", "12 Main St" } } }, wgs84.get());
    ASSERT_TRUE(serveUntil([&] { return requestsTo("geocodeAddresses").size() == 1; }));
    service->setUrl(url());
    EXPECT_EQ(service->batchGeocodeStatus(), QmlEnums::BatchGeocodeStatusErrored);
    std::unique_ptr<QmlServiceError> batchCancelled(service->batchGeocodeError());
    EXPECT_EQ(batchCancelled->message(), QStringLiteral("Request cancelled"));
    service->batchGeocode({ QVariantMap { { "SingleLine", "Oak Ave" } } }, wgs84.get());
    // The status was left at Errored by the cancelled batch, so Completed can come only from an
    // answer that arrived afterwards.
    ASSERT_TRUE(serveUntil([&] { return service->batchGeocodeStatus() == QmlEnums::BatchGeocodeStatusCompleted; }));
    serveUntil([] { return false; }, 900);
    std::unique_ptr<QmlBatchGeocodeResult> batch(service->batchGeocodeResult());
    ASSERT_TRUE(batch);
    QQmlListReference locations(batch.get(), "locations");
    ASSERT_EQ(locations.count(), 1);
    std::unique_ptr<QmlLocatorGeocodeResult> oak(qobject_cast<QmlLocatorGeocodeResult*>(locations.at(0)));
    EXPECT_EQ(oak->address(), QStringLiteral("Oak Ave, Town")) << "not the cancelled batch's late answer";
    // A batch has no InProgress entry, so the cancelled one leaves just Errored in the list.
    EXPECT_EQ(seen(service, "batchSeen"),
        (QVariantList { int(QmlEnums::BatchGeocodeStatusErrored), int(QmlEnums::BatchGeocodeStatusCompleted) }));
}

// The description as the service gives it; a token-secured copy refuses a
// locator without credentials, which ends Errored.
TEST_F(QmlServiceLocatorTest, theDescriptionIsTheServicesAndASecuredServiceRefusesALocatorWithoutCredentials)
{
    QmlServiceLocator* service = locator(url());
    ASSERT_TRUE(service);
    std::unique_ptr<QmlLocatorServiceInfo> info(service->locatorServiceInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->serviceDescription(), QStringLiteral("Streets of the town"));
    EXPECT_EQ(info->locatorProperties(), (QVariantMap { { "MaxBatchSize", "1000" }, { "SuggestedBatchSize", "150" } }));
    // The lists are read by property name, as a script would, and the order of the fields is
    // checked along with their content.
    const std::pair<const char*, QStringList> lists[] = {
        { "addressFields", { "Address", "City" } },
        { "candidateFields", { "Score", "AddNum", "StName", "City" } },
        { "intersectionCandidateFields", { "Score" } },
    };
    for (const auto& [name, names] : lists) {
        QQmlListReference list(info.get(), name);
        ASSERT_EQ(list.count(), names.size()) << name;
        for (int i = 0; i < names.size(); ++i) {
            std::unique_ptr<QmlLocatorFieldInfo> field(qobject_cast<QmlLocatorFieldInfo*>(list.at(i)));
            ASSERT_TRUE(field);
            EXPECT_EQ(field->name(), names[i]);
            EXPECT_EQ(field->alias(), names[i] + " alias");
            EXPECT_EQ(field->type(), QStringLiteral("vexaFieldTypeString"));
            EXPECT_EQ(field->isRequired(), names[i] == "Address");
        }
    }
    std::unique_ptr<QmlLocatorFieldInfo> singleLine(info->singleLineAddressField());
    std::unique_ptr<QmlLocatorFieldInfo> again(info->singleLineAddressField());
    // Each read makes a new wrapper, so both have to be freed.
    EXPECT_NE(singleLine.get(), again.get());
    EXPECT_EQ(singleLine->name(), QStringLiteral("SingleLine"));
    EXPECT_EQ(singleLine->alias(), QStringLiteral("Full address"));
    std::unique_ptr<QmlSpatialReference> sr(info->spatialReference());
    EXPECT_EQ(sr->wkid(), 4326);

    // Registered over the same database as the open service, which leaves the missing credentials
    // as the only reason for a refusal.
    addService("SecureStreets", folder->filePath("town.sqlite"), true);
    QmlServiceLocator* secured = locator(url("/server/rest/services/SecureStreets/GeocodeServer"));
    ASSERT_TRUE(secured);
    secured->geocode({ { "SingleLine", "12 Main St" } }, {}, wgs84.get());
    ASSERT_TRUE(serveUntil([&] { return secured->geocodeStatus() == QmlEnums::GeocodeStatusErrored; }));
    // Without credentials the request goes without a token and is refused;
    // the locator never sees a candidate.
    EXPECT_TRUE(secured->geocodeResults().isEmpty());
    std::unique_ptr<QmlServiceError> error(secured->geocodeError());
    // -1 is what an untouched or cancelled operation reads, so another code shows that the refusal
    // came from an answer.
    EXPECT_NE(error->code(), -1);
    const auto sent = requestsTo("findAddressCandidates");
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(item(sent.first(), "token"), QStringLiteral("<none>"));
}

// 10^5 candidates, a batch answer with more locations than addresses,
// scores and coordinates of the wrong kind, and 10^4 addresses of 1 MB
// each: no crash, and what cannot be sent is refused before it is built.
TEST_F(QmlServiceLocatorTest, oddAnswersAndHugeRequestsEndWithoutHarm)
{
    // Each range is a separate Elm St holding house 5, so "5 Elm" matches all 100000 of them.
    QList<StreetRange> many;
    many.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        many.append({ QStringLiteral("Elm St"), QStringLiteral("Town"), 1, 9, double(i), 0, double(i), 8 });
    ASSERT_TRUE(writeTable(folder->filePath("many.sqlite"), many));
    addService("Many", folder->filePath("many.sqlite"));
    QmlServiceLocator* service = locator(url("/server/rest/services/Many/GeocodeServer"));
    ASSERT_TRUE(service);
    service->geocode({ { "SingleLine", "5 Elm" } }, {}, wgs84.get());
    // The limit is raised to 60 seconds, given the size of this answer.
    ASSERT_TRUE(serveUntil([&] { return service->geocodeStatus() != QmlEnums::GeocodeStatusInProgress; }, 60000));
    ASSERT_EQ(service->geocodeStatus(), QmlEnums::GeocodeStatusCompleted);
    {
        Owned owned;
        const QList<QmlLocatorGeocodeResult*> found = owned.take(service->geocodeResults());
        ASSERT_EQ(found.size(), 100000);
        EXPECT_EQ(found.last()->address(), QStringLiteral("5 Elm St, Town"));
    }

    // Not registered with addService: two fixed routes answer for this path, which allows replies
    // that a table of streets could not produce.
    const QString odd = QStringLiteral("/server/rest/services/Odd/GeocodeServer");
    // Every field has the wrong kind here. The one below has a plausible address but a score far
    // beyond the range of an int and a location given as a list.
    const QVariantMap wrongKinds { { "address", 5 }, { "score", "high" },
        { "location", QVariantMap { { "x", "east" }, { "y", QVariant() } } }, { "attributes", QVariantList { 1, 2 } } };
    const QVariantMap huge { { "address", "far" }, { "score", 1e300 }, { "location", QVariantList { 1, 2 } } };
    QVariantList locations;
    // Five locations answer two addresses, alternating the two forms with the oversized score
    // first, so a reader that trusts the number of addresses would run past its own list.
    for (int i = 0; i < 5; ++i)
        locations << (i % 2 ? wrongKinds : huge);
    server->addRoute({ { "method", "*" }, { "path", odd + "/geocodeAddresses" }, { "status", 200 },
        { "json",
            QVariantMap { { "spatialReference", QVariantMap { { "wkid", "x" } } }, { "locations", locations } } } });
    server->addRoute({ { "method", "*" }, { "path", odd + "/findAddressCandidates" }, { "status", 200 },
        { "json", QVariantMap { { "candidates", locations } } } });
    QmlServiceLocator* oddService = locator(url(odd));
    ASSERT_TRUE(oddService);
    oddService->batchGeocode(
        { QVariantMap { { "SingleLine", "a" } }, QVariantMap { { "SingleLine", "b" } } }, wgs84.get());
    oddService->geocode({ { "SingleLine", "a" } }, {}, wgs84.get());
    // The two operations need different conditions: a batch goes from Ready straight to its end,
    // while a geocode has already left Ready when the call returns.
    ASSERT_TRUE(serveUntil([&] {
        return oddService->batchGeocodeStatus() != QmlEnums::BatchGeocodeStatusReady
            && oddService->geocodeStatus() != QmlEnums::GeocodeStatusInProgress;
    }));
    // Whether such an answer counts as a result or as an error is left open. The elements are
    // examined only if a result is held.
    if (std::unique_ptr<QmlBatchGeocodeResult> batch { oddService->batchGeocodeResult() }) {
        QQmlListReference list(batch.get(), "locations");
        for (int i = 0; i < list.count(); ++i) {
            std::unique_ptr<QmlLocatorGeocodeResult> element(qobject_cast<QmlLocatorGeocodeResult*>(list.at(i)));
            ASSERT_TRUE(element);
            // Neither the text "high" nor 1e300 may come out as a negative score, which a careless
            // conversion to int could give.
            EXPECT_GE(element->score(), 0);
            std::unique_ptr<QmlPoint> where(element->location());
            element->attributes();
        }
    }
    Owned owned;
    for (QmlLocatorGeocodeResult* candidate : owned.take(oddService->geocodeResults())) {
        ASSERT_TRUE(candidate);
        candidate->attributes();
        std::unique_ptr<QmlPoint> where(candidate->location());
    }

    // 10^4 entries sharing one 1 MB text: the conversion stops at the bound
    // and the batch ends Errored with nothing on the wire.
    const QString megabyte(1 << 20, QLatin1Char('a'));
    QVariantList addresses;
    for (int i = 0; i < 10000; ++i)
        addresses << QVariantMap { { "SingleLine", megabyte } };
    server->clearRequests();
    service->batchGeocode(addresses, wgs84.get());
    // Already Errored when the call returns, with no events run: the refusal does not depend on an
    // answer.
    EXPECT_EQ(service->batchGeocodeStatus(), QmlEnums::BatchGeocodeStatusErrored);
    std::unique_ptr<QmlServiceError> error(service->batchGeocodeError());
    EXPECT_TRUE(error->message().startsWith(QStringLiteral("The addresses are too large to send")));
    // Gives a request that was sent after all some time to reach the server before the count is
    // checked.
    serveUntil([] { return false; }, 100);
    EXPECT_TRUE(requestsTo("geocodeAddresses").isEmpty());
}

// Credentials: a new wrapper on every read over the same public object;
// null is ignored; written ones sign the requests to a token-secured copy
// (the stand-in's token service answers the user's name and password), also
// after a url write; a credentials write during a geocode cancels it.
TEST_F(QmlServiceLocatorTest, credentialsSignTheRequestsAndSurviveAUrlWrite)
{
    addService("SecureStreets", folder->filePath("town.sqlite"), true);
    // The server's information names a token service of its own (the
    // portal stand-in's): no portal owns it, so its token is used as given.
    const QString root = server->httpsUrl().toString(QUrl::StripTrailingSlash);
    server->addRoute({ { "method", "GET" }, { "path", "/server/rest/info" }, { "status", 200 },
        { "json",
            QVariantMap { { "authInfo",
                QVariantMap { { "isTokenBasedSecurity", true },
                    { "tokenServicesUrl", root + "/sharing/rest/generateToken" } } } } } });
    // Unlike the other tests this one goes over https, which works because the suite added the
    // server's certificate to the default configuration.
    const QString secureUrl = root + QStringLiteral("/server/rest/services/SecureStreets/GeocodeServer");
    QmlServiceLocator* service = locator(secureUrl);
    ASSERT_TRUE(service);
    // A locator has credentials to read before any were written. The two wrappers are different
    // objects but compare as equal.
    std::unique_ptr<QmlUserCredentials> own(service->credentials());
    std::unique_ptr<QmlUserCredentials> ownAgain(service->credentials());
    ASSERT_TRUE(own && ownAgain);
    EXPECT_NE(own.get(), ownAgain.get());
    EXPECT_TRUE(own->equals(ownAgain.get()));

    QSignalSpy credentialsChanged(service, &QmlServiceLocator::credentialsChanged);
    // Kept to notice a swap: writing credentials or a url puts a new public object behind the
    // wrapper, and an ignored null must leave this one in place.
    const QObject* before = service->rtObject();
    lines.clear();
    service->setCredentials(nullptr);
    EXPECT_EQ(credentialsChanged.count(), 0);
    EXPECT_EQ(service->rtObject(), before);
    EXPECT_EQ(linesWith(QStringLiteral("propertyName=credentials")), 1);

    // Made by a script without a parent: the locator keeps it alive.
    QQmlComponent component(engine.get());
    component.setData(
        "import Terrix.Velkit.Runtime 1.0\nUserCredentials { userName: \"surveyor\"; password: \"s3cret pass\" }",
        QUrl("qrc:/credentials.qml"));
    auto* credentials = qobject_cast<QmlUserCredentials*>(component.create());
    ASSERT_TRUE(credentials) << qPrintable(component.errorString());
    // An object created from C++ would not be collected by the engine, so ownership is handed over
    // explicitly to reproduce one made by a script.
    QQmlEngine::setObjectOwnership(credentials, QQmlEngine::JavaScriptOwnership);
    service->setCredentials(credentials);
    EXPECT_EQ(credentialsChanged.count(), 1);
    // Becoming the parent is what keeps the object alive, since the engine does not collect an
    // object that has one.
    EXPECT_EQ(credentials->parent(), service);
    EXPECT_NE(service->rtObject(), before);
    EXPECT_EQ(service->url(), secureUrl);

    QString token;
    // The first round uses the credentials as just written; the second runs after the url write at
    // the end of the first and must find them still in place.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<QmlUserCredentials> read(service->credentials());
        ASSERT_TRUE(read) << round;
        // Compared with the object written above, which shows that the getter returns those
        // credentials and not a fresh empty set.
        EXPECT_TRUE(read->equals(credentials)) << round;
        server->clearRequests();
        service->geocode({ { "SingleLine", "12 Main St" } }, {}, wgs84.get());
        ASSERT_TRUE(serveUntil([&] { return service->geocodeStatus() != QmlEnums::GeocodeStatusInProgress; }));
        std::unique_ptr<QmlServiceError> failure(service->geocodeError());
        ASSERT_EQ(service->geocodeStatus(), QmlEnums::GeocodeStatusCompleted)
            << round << failure->message().toStdString();
        const auto sent = requestsTo("findAddressCandidates");
        ASSERT_FALSE(sent.isEmpty()) << round;
        // Takes the last request, so the check also holds if an attempt without a token came
        // before the signed one.
        const QString signedWith = item(sent.last(), "token");
        EXPECT_NE(signedWith, QStringLiteral("<none>")) << round;
        if (round == 1) {
            // Had the url write dropped the token along with the old public locator, the second
            // round would have had to fetch another one.
            EXPECT_EQ(signedWith, token) << "the token the credentials got before";
        }
        token = signedWith;
        Owned owned;
        // House 12 of Main St exists in Town and in Village, so a signed request gets both
        // candidates.
        EXPECT_EQ(owned.take(service->geocodeResults()).size(), 2) << round;
        // The same url again: a new public locator with the same credentials.
        service->setUrl(secureUrl);
    }

    arm("candidates", "slow", 0.5);
    server->clearRequests();
    service->geocode({ { "SingleLine", "12 Main St" } }, {}, wgs84.get());
    ASSERT_TRUE(serveUntil([&] { return requestsTo("findAddressCandidates").size() == 1; }));
    // The same object as before is written again. It still cancels the running geocode, and the
    // status is Errored as soon as the setter returns.
    service->setCredentials(credentials);
    EXPECT_EQ(service->geocodeStatus(), QmlEnums::GeocodeStatusErrored);
    std::unique_ptr<QmlServiceError> cancelled(service->geocodeError());
    EXPECT_EQ(cancelled->message(), QStringLiteral("Request cancelled"));
}

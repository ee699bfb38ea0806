// The service locator against the portal stand-in's geocoding service
// (tests/servers/portal/geocodeservice.py), and the locator base.

#include "Locator_signal_log.h"
#include "StandInControl.h"
#include "TestPortalServer.h"

#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "tasks/Locator.h"
#include "tasks/Locator_impl.h"
#include "tasks/ServiceLocator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMutex>
#include <QThread>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <stdexcept>

namespace service_locator_test {

using namespace locator_test;

using namespace VexaRuntimeQt;

const QString geocode_path = QStringLiteral("/server/rest/services/Streets/GeocodeServer");

// One server serves the whole suite, so state left on it by one test would reach the next; SetUp
// puts it back to a known service each time.
class ServiceLocatorTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { server = std::make_unique<TestPortalServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    // The request record is cleared last, so that a test begins with an empty one. Find depends on
    // this when it expects no request to have been made.
    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        // Each address has four words, which the expected scores count: three matching words give
        // 75, one gives 25. The rows differ in house number and position, so a test can tell which
        // one answered.
        QJsonArray rows;
        rows.append(QJsonObject { { "address", "1 Main St, Town" }, { "x", 1 }, { "y", 2 },
            { "fields", QJsonObject { { "Address", "1 Main St" }, { "City", "Town" } } } });
        rows.append(QJsonObject { { "address", "2 Main St, Town" }, { "x", 3 }, { "y", 4 },
            { "fields", QJsonObject { { "Address", "2 Main St" }, { "City", "Town" } } } });
        control(QJsonObject { { "forget", true } });
        control(QJsonObject { { "service",
            QJsonObject { { "name", "Streets" }, { "spatialReference", QJsonObject { { "wkid", 4326 } } }, { "rows", rows },
                { "description",
                    QJsonObject { { "serviceDescription", "Streets" }, { "spatialReference", QJsonObject { { "wkid", 4326 } } },
                        { "addressFields", QJsonArray { QJsonObject { { "name", "Address" }, { "type", "vexaFieldTypeString" } } } },
                        { "singleLineAddressField", QJsonObject { { "name", "SingleLine" } } } } } } } });
        server->clearRequests();
    }

    static void control(const QJsonObject& command)
    {
        StandInControl::send(server->httpUrl(QStringLiteral("/_server/geocodeservice")), "POST",
            QJsonDocument(command).toJson(QJsonDocument::Compact));
    }
    static void arm(const char* kind, const char* mode)
    {
        control(QJsonObject { { "switch", QJsonObject { { "kind", kind }, { "mode", mode } } } });
    }
    QString url() const { return server->httpUrl(geocode_path).toString(); }
    // The last request's path below the service and its items, decoded.
    static QList<QPair<QString, QString>> last_items(QString* path = nullptr)
    {
        // Kept in a local list because the reference taken below points into it.
        const QList<RecordedRequest> requests = server->requests();
        // With no request recorded the path stays as the caller left it and the items are empty,
        // so a comparison fails instead of reading past the list.
        if (requests.isEmpty())
            return {};
        const RecordedRequest& last = requests.last();
        if (path)
            *path = last.path;
        // A request without a query string has its parameters in the form body. The items keep the
        // order in which they were sent, which several tests compare. Percent escapes are decoded,
        // but QUrlQuery leaves a plus sign as it is.
        return QUrlQuery(last.query.isEmpty() ? QString::fromUtf8(last.body) : last.query).queryItems(QUrl::FullyDecoded);
    }

    // Held by pointer so that the server starts and stops with the suite, not with the program's
    // static objects.
    static inline std::unique_ptr<TestPortalServer> server;
};

TEST_F(ServiceLocatorTest, GeocodeOnTheWireAndItsResults)
{
    ServiceLocator locator(url(), nullptr);
    Signal_log log;
    log.watch(locator);
    // City is given first on purpose: QVariantMap sorts its keys, so Address is expected first on
    // the wire.
    const QList<LocatorGeocodeResult*> results = locator.geocodeAndWait(
        QVariantMap { { "City", "Town" }, { "Address", "1 Main" } }, {}, SpatialReference());
    QString path;
    const auto items = last_items(&path);
    EXPECT_EQ(path, geocode_path + QStringLiteral("/findAddressCandidates"));
    // An empty field list is sent as "*", and an empty spatial reference sends no outSR at all.
    // The address fields come before the fixed parameters.
    EXPECT_EQ(items, (QList<QPair<QString, QString>> { { "Address", "1 Main" }, { "City", "Town" }, { "outFields", "*" }, { "f", "json" } }));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0]->address(), QStringLiteral("1 Main St, Town"));
    EXPECT_EQ(results[0]->score(), 75); // 3 of the row's 4 tokens
    // The reply's spatial reference marks the candidates, unprojected.
    EXPECT_EQ(results[0]->location().spatialReference().wkid(), 4326);
    EXPECT_EQ(results[0]->location().x(), 1.0);
    // The synchronous form's signal lends the very pointers it returns.
    ASSERT_TRUE(wait_until([&] { return log.lists.size() == 1; }));
    // Compares pointers, not contents, and must come before the deletion below, after which the
    // logged list holds dead pointers.
    EXPECT_EQ(log.lists[0], results);
    qDeleteAll(results);

    locator.geocodeAndWait(QVariantMap { { "Address", "A" } }, { "Score", "City" }, SpatialReference(3857));
    // Named output fields keep the caller's order and are joined by commas. The spatial reference
    // goes as its bare wkid, between outFields and f.
    EXPECT_EQ(last_items(), (QList<QPair<QString, QString>> { { "Address", "A" }, { "outFields", "Score,City" }, { "outSR", "3857" }, { "f", "json" } }));
}

TEST_F(ServiceLocatorTest, BatchRecordIds)
{
    ServiceLocator locator(url(), nullptr);
    struct Case
    {
        QList<QVariantMap> addresses;
        QList<qint64> ids;
    };
    // A record with a numeric OBJECTID keeps it; the others are numbered from 0 by a count of
    // their own, not by position. In the second case the middle address is at index 1 yet gets 0,
    // because the record before it brought its own id 5. The text "seven" is no number, so that
    // record gets 0 as well.
    const QList<Case> cases {
        { { { { "Address", "1 Main" } }, { { "Address", "2 Main" } }, { { "Address", "x" }, { "OBJECTID", "7" } } }, { 0, 1, 7 } },
        { { { { "Address", "1 Main" }, { "OBJECTID", "5" } }, { { "Address", "2 Main" } }, { { "OBJECTID", "9" } } }, { 5, 0, 9 } },
        { { { { "OBJECTID", "seven" } } }, { 0 } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<BatchGeocodeResult> result(locator.batchGeocodeAndWait(c.addresses, SpatialReference()));
        ASSERT_TRUE(result);
        QString addresses;
        for (const auto& item : last_items())
            if (item.first == QLatin1String("addresses"))
                addresses = item.second;
        // Every step of this chain yields an empty value when the one before it is missing or
        // malformed, so a bad request shows up as a wrong id list.
        const QJsonArray records = QJsonDocument::fromJson(addresses.toUtf8()).object().value("records").toArray();
        QList<qint64> ids;
        for (const QJsonValue& record : records) {
            const QJsonValue id = record.toObject().value("attributes").toObject().value("OBJECTID");
            // The id must be a JSON number even though the caller gave it as text, such as "7".
            EXPECT_TRUE(id.isDouble());
            ids << qint64(id.toDouble());
        }
        EXPECT_EQ(ids, c.ids);
        // Compact JSON, keys sorted.
        EXPECT_FALSE(addresses.contains(QLatin1Char(' ')) && !addresses.contains(QStringLiteral("Main")));
        // One location is expected for each address, even for a record that holds nothing but an
        // OBJECTID.
        EXPECT_EQ(result->locations().size(), c.addresses.size());
        // The locations are freed one by one here, while the result that lists them is still
        // alive; the unique_ptr then frees the result itself.
        qDeleteAll(result->locations());
    }
}

TEST_F(ServiceLocatorTest, ReverseGeocodeSendsExactNumbers)
{
    ServiceLocator locator(url(), nullptr);
    struct Case
    {
        Point point;
        double distance;
        QString location;
        QString distance_text;
    };
    // The first latitude, -3.4567891, has eight significant digits; written with six it would
    // become -3.45679. Whole numbers must come out without a fraction, so 100 is sent as "100".
    const QList<Case> cases {
        { Point(12.345678, -3.4567891), 100, "12.345678,-3.4567891", "100" },
        // Six significant digits would move this point by tens of metres.
        { Point(-13581234.5, 4500000.25), 0.125, "-13581234.5,4500000.25", "0.125" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<LocatorReverseGeocodeResult> result(locator.reverseGeocodeAndWait(c.point, c.distance, SpatialReference()));
        QString path;
        const auto items = last_items(&path);
        EXPECT_EQ(path, geocode_path + QStringLiteral("/reverseGeocode"));
        // Stops the test before the two indexed reads below if fewer items were sent. Items after
        // the second are not checked.
        ASSERT_GE(items.size(), 2);
        EXPECT_EQ(items[0], (QPair<QString, QString> { "location", c.location }));
        EXPECT_EQ(items[1], (QPair<QString, QString> { "distance", c.distance_text }));
    }
    Signal_log log;
    log.watch(locator);
    // The point lies 0.1 from the first row at (1, 2) and about 2.76 from the second at (3, 4), so
    // the first row's address is expected.
    std::unique_ptr<LocatorReverseGeocodeResult> found(locator.reverseGeocodeAndWait(Point(1.1, 2), 1, SpatialReference()));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->addressFields().value(QStringLiteral("Address")), QStringLiteral("1 Main St"));
    ASSERT_TRUE(wait_until([&] { return log.names.size() == 1; }));
    EXPECT_EQ(log.names, QStringList { "reverseGeocodeComplete" });
}

TEST_F(ServiceLocatorTest, Find)
{
    ServiceLocator locator(url(), nullptr);
    Signal_log log;
    log.watch(locator);
    // Parameters without text are answered with an empty list at once: no request goes out and no
    // signal follows.
    EXPECT_TRUE(locator.findAndWait(LocatorFindParameters()).isEmpty());
    // Gives a queued signal the chance to arrive, without which the empty log below would prove
    // little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(log.names.isEmpty());

    LocatorFindParameters parameters;
    parameters.setText(QStringLiteral("Main"));
    // Both rows contain "Main", so the limit is what makes a single result certain.
    parameters.setMaxLocations(1);
    const QList<LocatorGeocodeResult*> found = locator.findAndWait(parameters);
    ASSERT_EQ(found.size(), 1);
    // One of the row's four words matches.
    EXPECT_EQ(found[0]->score(), 25);
    EXPECT_FALSE(found[0]->extent().isEmpty());
    qDeleteAll(found);

    // Locations holding a number besides two objects.
    parameters.setText(QStringLiteral("numbers"));
    // The route applies to requests whose form text is "numbers", so it replaces the reply for the
    // next call alone.
    server->addRoute(QJsonObject { { "method", "*" }, { "path", geocode_path + QStringLiteral("/find") },
        { "form", QJsonObject { { "text", "numbers" } } },
        { "json", QJsonObject { { "locations", QJsonArray { QJsonObject { { "name", "a" } }, 5, QJsonObject { { "name", "b" } } } } } } }
                         .toVariantMap());
    // The limit of 1 set above still holds, yet two results are expected: the locator takes the
    // reply as it stands and leaves the limit to the service.
    const QList<LocatorGeocodeResult*> two = locator.findAndWait(parameters);
    // Of the three entries the bare 5 is skipped, and reading goes on to the object after it.
    EXPECT_EQ(two.size(), 2);
    qDeleteAll(two);
}

// Odd candidates read as far as they go; a reply of 10^5 candidates is read
// whole in bounded time.
TEST_F(ServiceLocatorTest, HostileCandidateReplies)
{
    ServiceLocator locator(url(), nullptr);
    // Ties a prepared candidate list to one value of the Address field, so that both replies can
    // be set up on the same path. Nothing is captured, because the server is a static member.
    const auto route = [](const char* address, const QJsonArray& candidates) {
        server->addRoute(QJsonObject { { "method", "*" }, { "path", geocode_path + QStringLiteral("/findAddressCandidates") },
            { "form", QJsonObject { { "Address", address } } }, { "json", QJsonObject { { "candidates", candidates } } } }
                             .toVariantMap());
    };
    // Three entries give two results. The first has a location without usable coordinates and a
    // score that is no number, read as an empty point and 0. The second has a list for a location,
    // read as an empty point, but its score "77" is numeric text and is read as 77. The last is a
    // plain string and is dropped.
    route("odd", QJsonArray { QJsonObject { { "address", "no geometry" }, { "location", QJsonObject { { "x", "a" } } }, { "score", "text" } },
                     QJsonObject { { "address", "list" }, { "location", QJsonArray { 1, 2 } }, { "score", "77" } }, "plain" });
    const QList<LocatorGeocodeResult*> odd = locator.geocodeAndWait({ { "Address", "odd" } }, {}, SpatialReference());
    ASSERT_EQ(odd.size(), 2);
    EXPECT_TRUE(odd[0]->location().isEmpty());
    EXPECT_EQ(odd[0]->score(), 0);
    EXPECT_TRUE(odd[1]->location().isEmpty());
    EXPECT_EQ(odd[1]->score(), 77);
    qDeleteAll(odd);

    // Each score equals its index, so the last one being 99999 shows that the order was kept and
    // the end was reached.
    QJsonArray many;
    for (int i = 0; i < 100000; ++i)
        many.append(QJsonObject { { "address", "A" }, { "score", i } }); // small: the stand-in keeps routes of 4 MB
    route("many", many);
    // Used for the failure message below: its signal names tell whether the call ended in an
    // error.
    Signal_log log;
    log.watch(locator);
    QElapsedTimer timer;
    timer.start();
    const QList<LocatorGeocodeResult*> read = locator.geocodeAndWait({ { "Address", "many" } }, {}, SpatialReference());
    // The time includes the request and the transfer, so the bound is wide; it is there to catch
    // reading whose cost grows much faster than the number of candidates.
    EXPECT_LT(timer.elapsed(), 30000);
    ASSERT_EQ(read.size(), 100000) << log.names.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(read.last()->score(), 99999);
    qDeleteAll(read);
}

TEST_F(ServiceLocatorTest, FailuresSignalInOrder)
{
    ServiceLocator locator(url(), nullptr);
    struct Case
    {
        const char* kind;
        std::function<void()> call;
        QStringList names;
    };
    LocatorFindParameters find;
    find.setText(QStringLiteral("x"));
    // Each failure first emits geocodeError with the message and then the operation's own error.
    // Reading the service description has no error signal of its own, so it stops after the first.
    const QList<Case> cases {
        { "candidates", [&] { EXPECT_TRUE(locator.geocodeAndWait({ { "a", "b" } }, {}, {}).isEmpty()); },
            { "geocodeError(message:Geocoder failed)", "geocodeError" } },
        { "batch", [&] { EXPECT_FALSE(locator.batchGeocodeAndWait({ { { "a", "b" } } }, {})); },
            { "geocodeError(message:Geocoder failed)", "batchGeocodeError" } },
        { "find", [&] { EXPECT_TRUE(locator.findAndWait(find).isEmpty()); },
            { "geocodeError(message:Geocoder failed)", "findError" } },
        { "reverse", [&] { EXPECT_FALSE(locator.reverseGeocodeAndWait(Point(0, 0), 1, {})); },
            { "geocodeError(message:Geocoder failed)", "reverseGeocodeError" } },
        { "service", [&] { EXPECT_TRUE(locator.locatorServiceInfo().serviceDescription().isEmpty()); },
            { "geocodeError(message:Geocoder failed)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Signal_log log;
        log.watch(locator);
        arm(c.kind, "error");
        c.call();
        // Waits for at least the expected number of signals; the events processed next let a
        // surplus one arrive, which the exact comparison then catches.
        ASSERT_TRUE(wait_until([&] { return log.names.size() >= c.names.size(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(log.names, c.names);
        // Filled by the two-argument geocodeError alone, which every case is expected to emit.
        ASSERT_FALSE(log.errors.isEmpty());
        EXPECT_EQ(log.errors[0].code(), 500);
        // Cuts every connection that starts at the locator, so the next case's log is the sole
        // listener. The locator goes on emitting, since its links to its implementation start
        // elsewhere.
        QObject::disconnect(&locator, nullptr, nullptr, nullptr);
    }
    // A page that is no JSON fails the same way.
    Signal_log log;
    log.watch(locator);
    arm("candidates", "html");
    locator.geocodeAndWait({ { "a", "b" } }, {}, {});
    ASSERT_TRUE(wait_until([&] { return log.names.size() == 2; }));
    EXPECT_EQ(log.names[0], QStringLiteral("geocodeError(message:The service did not return a JSON object.)"));

    // The "service" kind was armed with an error in the table above, yet this reading succeeds:
    // neither that failure nor an empty description is kept as the locator's answer.
    const LocatorServiceInfo info = locator.locatorServiceInfo();
    EXPECT_EQ(info.serviceDescription(), QStringLiteral("Streets"));
    EXPECT_EQ(info.singleLineAddressField().name(), QStringLiteral("SingleLine"));
}

TEST_F(ServiceLocatorTest, BackgroundGeocodesCompleteInTheLocatorsThread)
{
    // Held by pointer so that the test can choose the moment of destruction further down.
    auto locator = std::make_unique<ServiceLocator>(url(), nullptr);
    Signal_log log;
    log.watch(*locator);
    // Both requests are started before either is awaited. They may finish in either order, which
    // is why the addresses are sorted before they are compared.
    locator->geocode(QVariantMap { { "Address", "1 Main" } }, {}, SpatialReference());
    locator->geocode(QVariantMap { { "Address", "2 Main" } }, {}, SpatialReference());
    ASSERT_TRUE(wait_until([&] { return log.lists.size() == 2; }));
    for (int i = 0; i < 2; ++i) {
        // The log's connections are direct, so this is the thread that emitted the signal, not one
        // the call was moved to.
        EXPECT_EQ(log.threads[i], QThread::currentThread());
        ASSERT_EQ(log.lists[i].size(), 1);
        // The results must belong to the receiving thread too, not to the worker that read them.
        EXPECT_EQ(log.lists[i][0]->thread(), QThread::currentThread());
    }
    QStringList addresses { log.lists[0][0]->address(), log.lists[1][0]->address() };
    addresses.sort();
    EXPECT_EQ(addresses, (QStringList { "1 Main St, Town", "2 Main St, Town" }));
    // In the background form the receiver of the signal frees the results.
    for (const auto& list : log.lists)
        qDeleteAll(list);

    // Destroying the locator waits until its background work has signalled:
    // its results, or the network error of a request the destruction ended.
    QMutex mutex;
    int emitted = 0;
    // Listens to the implementation itself, because a signal passed on through the locator's event
    // loop might not be delivered during destruction. The direct connection runs the handler in
    // the emitting thread, possibly a worker, hence the mutex.
    QObject::connect(locator->get_impl(), &Locator_impl::geocode_complete, locator->get_impl(),
        [&](const QList<LocatorGeocodeResult*>& results) {
            QMutexLocker lock(&mutex);
            ++emitted;
            qDeleteAll(results);
        },
        Qt::DirectConnection);
    QObject::connect(locator->get_impl(), qOverload<const QString&, const ServiceError&>(&Locator_impl::geocode_error),
        locator->get_impl(),
        [&](const QString&, const ServiceError&) {
            QMutexLocker lock(&mutex);
            ++emitted;
        },
        Qt::DirectConnection);
    // The handler above deletes the results, so the log must no longer receive them; it would
    // store dead pointers.
    QObject::disconnect(locator.get(), &Locator::geocodeComplete, nullptr, nullptr);
    QObject::disconnect(locator.get(), qOverload<const QString&, const ServiceError&>(&Locator::geocodeError), nullptr,
        nullptr);
    locator->geocode(QVariantMap { { "Address", "1 Main" } }, {}, SpatialReference());
    // Destroyed explicitly while the mutex and the counter still exist. Both are declared after
    // the locator and would otherwise go first, leaving the handlers with dead references.
    locator.reset();
    QMutexLocker lock(&mutex);
    // Exactly one outcome is expected, a result list or an error: zero would mean that the
    // destructor did not wait, two that the operation ended twice.
    EXPECT_EQ(emitted, 1);
}

// A locator deleted while its request drips (a byte now and then, never idle
// long enough to time out) ends the request rather than waiting for the
// server, whichever operation is on the wire.
TEST_F(ServiceLocatorTest, DeletionDuringADrippingReplyReturnsPromptly)
{
    const QString dripping = server->httpUrl(QStringLiteral("/drip/GeocodeServer")).toString();
    const std::function<void(ServiceLocator&)> operations[] = {
        [](ServiceLocator& locator) { locator.geocode(QVariantMap { { "Address", "1 Main" } }, {}, SpatialReference()); },
        [](ServiceLocator& locator) { locator.reverseGeocode(Point(1, 2), 10, SpatialReference()); },
        [](ServiceLocator& locator) {
            LocatorFindParameters parameters;
            parameters.setText(QStringLiteral("1 Main"));
            locator.find(parameters);
        },
    };
    for (const auto& start : operations) {
        // Without this the previous operation's request would end the wait below at once, and the
        // locator might be deleted before its own request was sent.
        server->clearRequests();
        auto locator = std::make_unique<ServiceLocator>(dripping, nullptr);
        start(*locator);
        // Makes sure that the request has reached the server, so that deletion meets a running
        // transfer and not a task still waiting to start.
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        // Starts after the wait, so that the destructor alone is timed.
        QElapsedTimer clock;
        clock.start();
        locator.reset();
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

// A locator over the implementation base, which does no work.
class Bare_locator : public Locator
{
public:
    Bare_locator()
        : Locator(new Locator_impl, nullptr)
    { }
};

// A Qt message handler is a plain function and cannot capture, so the list it fills is reached
// through this pointer. While it is null, messages are dropped.
QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (captured)
        captured->append(message);
}

TEST(LocatorBaseTest, LogsAndAnswersEmpty)
{
    Bare_locator locator;
    Signal_log log;
    log.watch(locator);
    QStringList messages;
    captured = &messages;
    // Installed after the locator and the log are set up, so the list holds what the five calls
    // print and nothing from construction.
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    EXPECT_TRUE(locator.locatorServiceInfo().addressFields().isEmpty());
    EXPECT_TRUE(locator.geocodeAndWait({}, {}, {}).isEmpty());
    EXPECT_FALSE(locator.batchGeocodeAndWait({}, {}));
    EXPECT_TRUE(locator.findAndWait(LocatorFindParameters()).isEmpty());
    EXPECT_FALSE(locator.reverseGeocodeAndWait(Point(), 0, {}));
    qInstallMessageHandler(previous);
    // The list is local to the test, so the pointer must not outlive it.
    captured = nullptr;
    QCoreApplication::processEvents();
    // Each synchronous call logs its own name once, in call order; an extra message from anywhere
    // else would fail the comparison too.
    EXPECT_EQ(messages,
        (QStringList { "Locator::locatorServiceInfo() called", "Locator::geocodeAndWait() called",
            "Locator::batchGeocodeAndWait() called", "Locator::findAndWait() called", "Locator::reverseGeocodeAndWait() called" }));
    EXPECT_TRUE(log.names.isEmpty());
}

TEST(LocatorBaseTest, SignalsAndMetaTypes)
{
    Bare_locator locator;
    QStringList names;
    const QMetaObject& meta = Locator::staticMetaObject;
    // Starting at methodOffset leaves out the signals inherited from QObject, such as destroyed.
    // The list follows the order of declaration, so moving a signal in the class changes it.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    // Signatures are in Qt's normalized form: const references are dropped, so const QString&
    // appears as QString. Type names keep their namespace as written in the declaration, and must
    // match the names registered below.
    EXPECT_EQ(names,
        (QStringList { "geocodeComplete(QList<VexaRuntimeQt::LocatorGeocodeResult*>)",
            "batchGeocodeComplete(VexaRuntimeQt::BatchGeocodeResult*)",
            "findComplete(QList<VexaRuntimeQt::LocatorGeocodeResult*>)",
            "reverseGeocodeComplete(VexaRuntimeQt::LocatorReverseGeocodeResult*)",
            "geocodeError(QString,VexaRuntimeQt::ServiceError)", "findError(VexaRuntimeQt::ServiceError)",
            "geocodeError(VexaRuntimeQt::ServiceError)", "reverseGeocodeError(VexaRuntimeQt::ServiceError)",
            "batchGeocodeError(VexaRuntimeQt::ServiceError)" }));
    // Looks the types up by name, as a queued connection does for its arguments. A name that was
    // not registered gives UnknownType, and such a call could not be queued.
    for (const char* type : { "QList<VexaRuntimeQt::LocatorGeocodeResult*>", "VexaRuntimeQt::LocatorReverseGeocodeResult*",
             "VexaRuntimeQt::BatchGeocodeResult*", "VexaRuntimeQt::ServiceError" })
        EXPECT_NE(QMetaType::type(type), int(QMetaType::UnknownType)) << type;
}

// A locator whose every operation fails inside, as an engine that throws.
class Throwing_locator_impl : public Locator_impl
{
public:
    // Overriding the synchronous forms is enough: the background ones run them in a worker, so the
    // exception is thrown there.
    QList<LocatorGeocodeResult*> geocodeAndWait(
        const QMap<QString, QString>&, const QStringList&, const SpatialReference&) override
    {
        throw std::runtime_error("geocoder failed");
    }
    BatchGeocodeResult* batchGeocodeAndWait(const QList<QMap<QString, QString>>&, const SpatialReference&) override
    {
        throw std::runtime_error("geocoder failed");
    }
    QList<LocatorGeocodeResult*> findAndWait(const LocatorFindParameters&) override
    {
        throw std::runtime_error("geocoder failed");
    }
    LocatorReverseGeocodeResult* reverseGeocodeAndWait(const Point&, double, const SpatialReference&) override
    {
        // Has no text to pass on, so the error is expected to carry the general message "The task
        // failed." instead.
        throw 42; // no std::exception
    }
};

class Throwing_locator : public Locator
{
public:
    Throwing_locator()
        : Locator(new Throwing_locator_impl, nullptr)
    { }
};

// A background operation whose worker throws ends with the operation's
// error, carrying the failure's text, and with nothing after it: the failure
// is not kept in a future nobody reads.
TEST(LocatorBaseTest, AWorkerThatThrowsEndsWithTheOperationsError)
{
    struct Case
    {
        std::function<void(Locator&)> start;
        QStringList names;
        QString message;
    };
    // The find case passes empty parameters and still reaches the worker, unlike ServiceLocator,
    // which answers them without a request: that check is not part of the base.
    const Case cases[] = {
        { [](Locator& l) {
             l.geocode({ { "Address", "1 Main" } }, {}, SpatialReference());
         },
            { "geocodeError(message:geocoder failed)", "geocodeError" }, "geocoder failed" },
        { [](Locator& l) {
             l.batchGeocode({ { { "Address", "1 Main" } } }, SpatialReference());
         },
            { "geocodeError(message:geocoder failed)", "batchGeocodeError" }, "geocoder failed" },
        { [](Locator& l) { l.find(LocatorFindParameters()); }, { "geocodeError(message:geocoder failed)", "findError" },
            "geocoder failed" },
        { [](Locator& l) { l.reverseGeocode(Point(1, 2), 10, SpatialReference()); },
            { "geocodeError(message:The task failed.)", "reverseGeocodeError" }, "The task failed." },
    };
    for (const Case& c : cases) {
        auto locator = std::make_unique<Throwing_locator>();
        Signal_log log;
        log.watch(*locator);
        c.start(*locator);
        ASSERT_TRUE(wait_until([&] { return log.names.size() >= c.names.size(); })) << c.message.toStdString();
        // Comparing after destruction means that a signal emitted late, while the locator was
        // going down, would show in the log.
        locator.reset(); // waits for the worker: it has ended
        EXPECT_EQ(log.names, c.names);
        ASSERT_EQ(log.errors.size(), 1);
        // Marks a failure inside the worker, in contrast to the 500 that a service error reply
        // brings.
        EXPECT_EQ(log.errors.first().code(), -1);
        EXPECT_EQ(log.errors.first().message(), c.message);
    }
}

} // namespace service_locator_test

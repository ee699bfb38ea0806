#include "features/DynamicLayerInfo.h"
#include "features/Feature.h"
#include "network/classify_error_response.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "geometry/Point.h"
#include "geometry/geometry_json.h"
#include "tasks/FindTask.h"
#include "tasks/IdentifyTask.h"
#include "tasks/Identify_result_impl.h"
#include "tasks/Identify_task_impl.h"
#include "tasks/Result_element.h"
#include "tasks/Result_reply_reader.h"

#include "../network/Peak_memory.h"
#include "Query_stand_in.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSequentialIterable>
#include <QTemporaryDir>

#include <functional>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <random>
#include <set>
#include <utility>

namespace identify_find_task_test {

using namespace VexaRuntimeQt;
using namespace query_stand_in;

const QString map_path = QStringLiteral("/server/rest/services/Query/MapServer");

// Gathers what a task's signals hand over, with one entry in lists for each request that
// succeeded. The log owns the results and deletes them, so it is passed by reference: a copy would
// delete the same results a second time.
template <typename Result>
struct Result_log
{
    QList<QList<Result*>> lists;
    QList<ServiceError> errors;
    ~Result_log()
    {
        for (const QList<Result*>& list : lists)
            qDeleteAll(list);
    }
    // Either outcome ends a wait, so an unexpected error shows in the assertions that follow
    // instead of holding the test up.
    bool ended() const { return !lists.isEmpty() || !errors.isEmpty(); }
};

void watch(IdentifyTask& task, Result_log<IdentifyResult>& log)
{
    // No receiver object is given, so the lambda runs directly in the thread that emits. It holds
    // the log by reference, which therefore has to exist whenever the task can still signal.
    QObject::connect(&task, &IdentifyTask::identifyTaskComplete,
        [&log](const QList<IdentifyResult*>& results) { log.lists.append(results); });
    QObject::connect(&task, &IdentifyTask::identifyTaskError, [&log](const ServiceError& e) { log.errors.append(e); });
}

void watch(FindTask& task, Result_log<FindResult>& log)
{
    QObject::connect(
        &task, &FindTask::findTaskComplete, [&log](const QList<FindResult*>& results) { log.lists.append(results); });
    QObject::connect(&task, &FindTask::findTaskError, [&log](const ServiceError& e) { log.errors.append(e); });
}

using IdentifyFindTaskTest = Query_stand_in_test;

TEST_F(IdentifyFindTaskTest, IdentifyItemsOnTheWire)
{
    IdentifyTask task;
    Result_log<IdentifyResult> log;
    watch(task, log);
    task.setUrl(server->httpUrl(map_path).toString());
    IdentifyParameters parameters;
    parameters.setGeometry(Point(1, 2));
    task.executeAsync(parameters);
    IdentifyParameters chosen;
    chosen.setGeometry(Point(1, 2));
    chosen.setLayerMode(LayerModeTopMostLayer);
    chosen.setLayers({ 1, 4 });
    chosen.setMapExtent(Envelope(1, 2, 3, 4, SpatialReference(4326)));
    chosen.setMapWidth(400);
    chosen.setMapHeight(300);
    // The second request starts while the first may still be running; one task serves both, and
    // neither replaces the other.
    task.executeAsync(chosen);
    // Lists and errors count alike here, because the test looks at what was sent and not at how
    // the service answered.
    ASSERT_TRUE(wait_until([&] { return log.lists.size() + log.errors.size() == 2; }));
    QList<RecordedRequest> requests = service_requests(*server);
    ASSERT_EQ(requests.size(), 2);
    // The requests may arrive in either order, so they are told apart by length: the one left at
    // its defaults has the shorter query.
    std::sort(requests.begin(), requests.end(),
        [](const RecordedRequest& a, const RecordedRequest& b) { return a.query.size() < b.query.size(); });
    EXPECT_TRUE(requests[0].path.endsWith(QStringLiteral("/MapServer/identify")));
    // The list is exact in content and order. Without a spatial reference there is no "sr" item at
    // all, rather than an empty one.
    EXPECT_EQ(item_keys(requests[0]),
        (QStringList { "geometryType", "geometry", "tolerance", "mapExtent", "imageDisplay", "layers", "returnGeometry",
            "returnZ", "returnM", "f" }));
    // Nothing set a tolerance on these parameters, so 5 is the default.
    EXPECT_EQ(item_value(requests[0], "tolerance"), QStringLiteral("5"));
    EXPECT_EQ(item_value(requests[0], "layers"), QStringLiteral("all"));
    // An unset map size is sent as 0,0. The third number is the screen's resolution, which differs
    // between machines, so only the start is compared.
    EXPECT_TRUE(item_value(requests[0], "imageDisplay").startsWith(QStringLiteral("0,0,")));
    // The mode gives the word before the colon and the ids follow it. The default request above
    // has no ids, so its item is the bare word "all".
    EXPECT_EQ(item_value(requests[1], "layers"), QStringLiteral("top:1,4"));
    EXPECT_EQ(item_value(requests[1], "mapExtent"), QStringLiteral("1.000000,2.000000,3.000000,4.000000"));
    EXPECT_EQ(item_value(requests[1], "sr"), QStringLiteral("4326"));
    EXPECT_FALSE(item_keys(requests[1]).contains("maxAllowableOffset"));
}

TEST(IdentifyUrlTest, PathsAndSpatialReferenceItems)
{
    IdentifyTask task;
    Identify_task_impl impl(nullptr);
    const IdentifyParameters parameters;
    // The operation is appended unless the path already ends in it, and that test minds the case:
    // "Identify" is taken for part of the service path and gets a second segment.
    for (const auto& [url, path] : std::vector<std::pair<QString, QString>> {
             { "http://127.0.0.1:1/MapServer", "/MapServer/identify" },
             { "http://127.0.0.1:1/MapServer/identify", "/MapServer/identify" },
             { "http://127.0.0.1:1/MapServer/Identify", "/MapServer/Identify/identify" } }) {
        impl.set_url(url);
        EXPECT_EQ(impl.identify_url(parameters).path(), path);
    }
    EXPECT_EQ(Identify_task_impl::spatial_reference_item(SpatialReference()), QString());
    EXPECT_EQ(Identify_task_impl::spatial_reference_item(SpatialReference(4326)), QStringLiteral("4326"));
    // Only a coordinate-system text: its JSON, not -1.
    SpatialReference text_only;
    text_only.fromJson(QStringLiteral(R"({"wkt":"GEOGCS[\"unnamed\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]"})"));
    const QString item = Identify_task_impl::spatial_reference_item(text_only);
    EXPECT_FALSE(item.isEmpty());
    EXPECT_NE(item, QStringLiteral("-1"));
    // Reading the text may itself turn up a well-known id, and then a number is a right answer.
    // Only when neither id is positive does the item have to be the JSON object.
    if (text_only.wkid() <= 0 && text_only.latestWkid() <= 0) {
        EXPECT_TRUE(item.startsWith(QLatin1Char('{'))) << item.toStdString();
    }
    impl.set_url(QStringLiteral("http://127.0.0.1:1/MapServer"));
    IdentifyParameters with_dynamic;
    with_dynamic.setLayers({ 3 });
    DynamicLayerInfo dynamic(3, nullptr);
    with_dynamic.setDynamicLayers({ &dynamic });
    const QUrl url = impl.identify_url(with_dynamic);
    // The query is compared decoded, so it does not matter which of the colon and other signs were
    // percent-encoded. The ids come with "all", the default mode.
    EXPECT_TRUE(url.query(QUrl::FullyDecoded).contains(QStringLiteral("layers=all:3")));
    EXPECT_TRUE(url.query(QUrl::FullyDecoded).contains(QStringLiteral("dynamicLayers=")));
}

TEST(IdentifyUrlTest, ImageDisplayUsesTheScreensResolution)
{
    // Run again in a child with QT_SCALE_FACTOR=1.5 on the offscreen platform
    // (logical 100 dots per inch): 100 x 1.5 = 150.
    if (qEnvironmentVariableIsEmpty("TF_IDENTIFY_SCALE_CHILD")) {
        // Qt reads the scale factor and the platform while the application object is being built,
        // so setting them in this running process would come too late.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TF_IDENTIFY_SCALE_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=IdentifyUrlTest.ImageDisplayUsesTheScreensResolution") });
        // ASSERT, because the exit code below means nothing until the child has ended; a child
        // that hangs is given up after a minute.
        ASSERT_TRUE(child.waitForFinished(60000));
        // A failed expectation in the child reaches the parent only as a nonzero exit code, so the
        // child's output is added to tell which one it was.
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        return;
    }
    Identify_task_impl impl(nullptr);
    IdentifyParameters parameters;
    parameters.setMapWidth(400);
    parameters.setMapHeight(300);
    const QUrl url = impl.identify_url(parameters);
    // 400 and 300 are the map size as set; only the 150 comes from the screen.
    EXPECT_TRUE(url.query(QUrl::FullyDecoded).contains(QStringLiteral("imageDisplay=400,300,150")))
        << url.query().toStdString();
}

TEST(IdentifyResultTest, ResultsOfElements)
{
    IdentifyResult fresh;
    // -1 marks a result that has read nothing. Once any JSON has been read a missing layerId is 0,
    // as the bare result below shows.
    EXPECT_EQ(fresh.layerId(), -1);
    IdentifyResult result;
    result.setJson(QStringLiteral(R"({"layerId":2,"layerName":"Points","value":12,"displayFieldName":"NAME",
        "attributes":{"NAME":"{8D5C0F3A-1B2C-4D5E-8F90-123456789ABC}","Q":"say \"hi\" {x}"},"geometry":{"x":1,"y":2}})"));
    EXPECT_EQ(result.layerId(), 2);
    EXPECT_EQ(result.value(), QVariant(12));
    ASSERT_NE(result.feature(), nullptr);
    // The feature sits two steps below the result in the QObject tree, so deleting the result
    // deletes the feature as well.
    EXPECT_EQ(result.feature()->parent()->parent(), &result);
    // A text that starts with a brace is not necessarily JSON; it has to come through unchanged.
    EXPECT_EQ(result.feature()->attributeValue(QStringLiteral("NAME")).toString(),
        QStringLiteral("{8D5C0F3A-1B2C-4D5E-8F90-123456789ABC}"));
    EXPECT_EQ(result.feature()->attributeValue(QStringLiteral("Q")).toString(), QStringLiteral("say \"hi\" {x}"));
    EXPECT_FALSE(result.feature()->geometry().isEmpty());
    IdentifyResult bare;
    bare.setJson(QStringLiteral("[1]"));
    EXPECT_EQ(bare.layerId(), 0);
    // Even an element that is no object gets a feature, with no attributes, instead of a null
    // pointer.
    ASSERT_NE(bare.feature(), nullptr);
    EXPECT_TRUE(bare.feature()->attributes().isEmpty());

    FindResult found;
    EXPECT_EQ(found.layerId(), -1);
    found.setJson(QStringLiteral(R"({"layerId":1,"foundFieldName":"NAME","value":42,
        "attributes":{"G":"{8D5C0F3A-1B2C-4D5E-8F90-123456789ABC}","J":"{\"a\":1}"}})"));
    // A find result holds its value as text, so the number 42 reads as "42", where the identify
    // result above kept the number 12.
    EXPECT_EQ(found.value(), QStringLiteral("42"));
    EXPECT_EQ(found.foundFieldName(), QStringLiteral("NAME"));
    // A GUID stays a text; a text holding a JSON object is read as it.
    EXPECT_EQ(found.feature()->attributeValue(QStringLiteral("G")).toString(),
        QStringLiteral("{8D5C0F3A-1B2C-4D5E-8F90-123456789ABC}"));
    EXPECT_NE(found.feature()->attributeValue(QStringLiteral("J")).toString(), QStringLiteral("{\"a\":1}"));
}

// However a text holding a JSON object is written (spaces, escapes, the
// brace itself escaped), find reads it as the object; braced texts that are
// no object stay texts.
TEST(IdentifyResultTest, FindReadsObjectTextsHoweverWritten)
{
    // Each text is a JSON string literal with its own quotes and escapes and goes into the
    // document unchanged, so the reader meets exactly this spelling. The flag says whether find
    // should take it for an object.
    const struct
    {
        const char* written;
        bool object;
    } cases[] = {
        { R"("{\"a\":1}")", true },
        { R"("{ \"a\" : 1 }")", true },
        { R"("{\n\"a\":1}")", true },
        { R"("\u007b\"a\":1}")", true },
        { R"("{}")", true },
        { R"("{8D5C0F3A-1B2C-4D5E-8F90-123456789ABC}")", false },
        { R"("{x}")", false },
        { R"("say \"{\"a\":1}\"")", false },
        { R"("{")", false },
    };
    for (const auto& test : cases) {
        FindResult found;
        found.setJson(QStringLiteral(R"({"layerId":1,"attributes":{"G":"{8D5C-GUID}","T":%1}})")
                          .arg(QString::fromUtf8(test.written)));
        // The text as sent, decoded by Qt's own reader.
        const QString sent
            = QJsonDocument::fromJson(QByteArray("[") + test.written + "]").array().at(0).toString();
        // An object leaves toString() empty. Were the sent text empty too, the comparison below
        // could not tell the two apart.
        ASSERT_FALSE(sent.isEmpty()) << test.written;
        const QVariant value = found.feature()->attributeValue(QStringLiteral("T"));
        // For {"a":1} the value's text is empty and differs from what was sent, so it was read as
        // an object; {x} comes back equal and stayed a text.
        EXPECT_EQ(value.toString() != sent, test.object) << test.written;
        // A GUID beside the tested text, read in the same element, must not be affected by how
        // that text was read.
        EXPECT_EQ(found.feature()->attributeValue(QStringLiteral("G")).toString(), QStringLiteral("{8D5C-GUID}"));
    }
}

// The walk over a reply's "results" gives what the reply read into a map
// would: null elements dropped, other non-objects as elements of no members,
// the last of repeated "results", none for an array that is no array or does
// not close.
TEST(IdentifyResultTest, ResultElementsOfAReply)
{
    // In the first row the null is dropped. The 7 and the inner array count as elements without
    // members, so they give 0 and the nested 9 is never seen; the text "x" is no number and gives
    // 0; 4.0 gives 4. That makes 3, 0, 0, 0, 4.
    const struct {
        const char* reply;
        std::vector<int> layer_ids;
    } cases[] = {
        { R"({"results":[{"layerId":3},null,7,[1,{"layerId":9}],{"layerId":"x"},{"layerId":4.0}]})", { 3, 0, 0, 0, 4 } },
        { R"({"results":[{"layerId":1}],"other":{"results":[]},"results":[{"layerId":2},{"layerId":5}]})", { 2, 5 } },
        { R"({"results":[{"layerId":1}],"results":{"layerId":2}})", {} },
        { R"({"results":[{"layerId":1},{"layerId":2)", {} },
        { R"({"results":[]})", {} },
        { R"([{"results":[{"layerId":1}]}])", {} },
        { "", {} },
    };
    for (const auto& test : cases) {
        std::vector<int> read;
        // The reply text is a temporary that is gone before the loop body runs, so the elements
        // have to hold what they read without leaning on it.
        for (const Result_element& element : read_result_elements(QString::fromUtf8(test.reply))) {
            IdentifyResult result;
            Result_element copy = element;
            result.get_impl()->read_element(copy);
            read.push_back(result.layerId());
        }
        EXPECT_EQ(read, test.layer_ids) << test.reply;
    }
}

// The count a reply may hand out: up to the limit every element, nulls not
// counted; one more gives none and says so, whatever follows it.
TEST(IdentifyResultTest, ResultElementsUpToTheLimit)
{
    // The limit is 3 throughout. Six entries with three nulls count as 3 and pass; a bare 7
    // counts, so as the fourth it ends the reading before the cut-off text matters. A repeated
    // "results" is counted afresh, so 2 and then 3 pass, but an array that ran over is not
    // forgiven by a shorter one after it.
    const struct
    {
        const char* reply;
        std::size_t read;
        bool over_limit;
    } cases[] = {
        { R"({"results":[{},{},{}]})", 3, false },
        { R"({"results":[{},null,{},null,{},null]})", 3, false },
        { R"({"results":[{},{},{},{}]})", 0, true },
        { R"({"results":[{},{},{},7,{"layerId":)", 0, true },
        { R"({"results":[{},{},{},{}],"results":[{}]})", 0, true },
        { R"({"results":[{},{}],"results":[{},{},{}]})", 3, false },
    };
    for (const auto& test : cases) {
        // Starts as the wrong answer, so a reader that leaves the flag untouched fails.
        bool over_limit = !test.over_limit;
        EXPECT_EQ(read_result_elements(QString::fromUtf8(test.reply), 3, &over_limit).size(), test.read) << test.reply;
        EXPECT_EQ(over_limit, test.over_limit) << test.reply;
    }
    // The text is fixed and names 250000, whatever limit a caller passed; the rows above use 3
    // only to keep the replies short.
    EXPECT_EQ(too_many_results_error().message(), QStringLiteral("The reply holds more than 250000 results."));
    EXPECT_EQ(too_many_results_error().code(), -1);
}

// The one walk a task makes over its reply tells the error the reply's own
// error walk tells (online_task_reply_error, the oracle), wherever the error
// stands and however far the results run past the limit or the text ends.
TEST(IdentifyResultTest, OneWalkTellsTheReplysErrorAndResults)
{
    // Results and error do not exclude each other: a reply with both hands over both. With five
    // results and a late error the elements are given up, yet the walk goes on to the error. In a
    // reply that breaks off, an error that came before the break still counts while the elements
    // do not.
    const struct
    {
        const char* reply;
        std::size_t read;
        bool over_limit;
    } cases[] = {
        { R"({"results":[{},{}]})", 2, false },
        { R"({"results":[{},{}],"error":{"code":498,"message":"Invalid token."}})", 2, false },
        { R"({"error":{"code":400,"message":"Bad."},"results":[{}]})", 1, false },
        { R"({"results":[{},{},{},{},{}],"error":{"code":500,"message":"Late."}})", 0, true },
        { R"({"results":[{},{},{},{},[1,{"a":[]}]]})", 0, true },
        { R"({"results":[{},{},{},{},{}],"next":)", 0, true },
        { R"({"error":{"code":403,"message":"Early."},"results":[{},{"layerId":)", 0, false },
        { R"({"results":[{},{"layerId":)", 0, false },
        { R"({"error":"not an object","results":[{}]})", 1, false },
        { R"([{"results":[{}]}])", 0, false },
        { "<html></html>", 0, false },
        { "", 0, false },
    };
    for (const auto& test : cases) {
        const QString reply = QString::fromUtf8(test.reply);
        const Result_reply read = read_result_reply(reply, 3);
        // The expected error comes from a separate walk over the same text, so the rows need to
        // state only the number of results and the flag.
        const ServiceError expected = online_task_reply_error(reply);
        EXPECT_EQ(read.error.code(), expected.code()) << test.reply;
        EXPECT_EQ(read.error.message(), expected.message()) << test.reply;
        EXPECT_EQ(read.error.isEmpty(), expected.isEmpty()) << test.reply;
        EXPECT_EQ(read.elements.size(), test.read) << test.reply;
        EXPECT_EQ(read.over_limit, test.over_limit) << test.reply;
    }
}

// A reply read in the walk that classifies it, from the bytes the network
// hands over, reads as its text did before: bytes that are no UTF-8 as
// U+FFFD, nothing past a NUL byte, the same error, results and code.
TEST(IdentifyResultTest, BodiesReadInTheClassifyingWalkReadAsTheirText)
{
    const struct
    {
        // The bodies with a NUL are built with their lengths, 50 and 28, because a plain literal
        // would end at that byte. In the first, the 27 bytes before the NUL are a whole reply and
        // are read, and the error after it is ignored. In the second the NUL falls inside a
        // string, so the text is broken and nothing is read.
        QByteArray body;
        // What classify_reply_body() returns, the same with and without a reader attached.
        int code;
        std::size_t read;
        // Two bytes that are no UTF-8 give two replacement characters, one each. The literals are
        // split before b because b is a hex digit and would otherwise be drawn into the escape.
        QString first_value;
    } cases[] = {
        { R"({"results":[{"value":"a"},{"value":"b"}]})", 3, 2, "a" },
        { "{\"results\":[{\"value\":\"a\xff\xfe" "b\"}]}", 3, 1, QString::fromUtf8("a\xef\xbf\xbd\xef\xbf\xbd" "b") },
        { QByteArray("{\"results\":[{\"value\":\"n\"}]}\0{\"error\":{\"code\":498}}", 50), 3, 1, "n" },
        { QByteArray("{\"results\":[{\"value\":\"n\0\"}]}", 28), 0, 0, QString() },
        { R"({"results":[{"value":"x"}],"error":{"code":498,"message":"Invalid token."}})", 2, 1, "x" },
        { R"({"results":[{"value":"x"}],"error":{"code":400,"details":["Unauthorized access"]}})", 1, 1, "x" },
        { R"({"error":"plain","results":[{"value":"x"}]})", 8, 1, "x" },
        { R"({"results":[{},{},{},{}]})", 3, 0, QString() },
        { R"({"results":[{"value":"x"},{"layerId":)", 0, 0, QString() },
        { R"({"results":[{"value":"x"}],"error":[1,)", 3, 1, "x" },
        { "{}", 0, 0, QString() },
        { R"([{"results":[{}]}])", 0, 0, QString() },
    };
    for (const auto& test : cases) {
        Result_reply_reader reader(3);
        EXPECT_EQ(classify_reply_body(test.body, &reader), test.code) << test.body.constData();
        // Classified again without a reader: reading the results along the way must not change the
        // verdict.
        EXPECT_EQ(classify_reply_body(test.body), test.code) << test.body.constData();
        // take() is given the body that was just walked and hands over what that walk gathered;
        // the next line reads the decoded text separately for comparison.
        const Result_reply read = reader.take(test.body);
        const Result_reply expected = read_result_reply(QString::fromUtf8(test.body), 3);
        EXPECT_EQ(read.error.code(), expected.error.code()) << test.body.constData();
        EXPECT_EQ(read.error.message(), expected.error.message()) << test.body.constData();
        EXPECT_EQ(read.over_limit, expected.over_limit) << test.body.constData();
        // ASSERT, because the first element is indexed below and a short list would be read past
        // its end.
        ASSERT_EQ(read.elements.size(), test.read) << test.body.constData();
        ASSERT_EQ(expected.elements.size(), test.read) << test.body.constData();
        if (test.read > 0) {
            EXPECT_EQ(read.elements[0].value.toString(), test.first_value) << test.body.constData();
            EXPECT_EQ(expected.elements[0].value.toString(), test.first_value) << test.body.constData();
        }
    }

    // A body the network layer made after the read (a failed token request)
    // is read then.
    Result_reply_reader reader;
    // The reader already holds the results of this body when take() comes with a different one. It
    // has to notice the change and read the new body, or "first" would be handed out as the answer
    // to a failed request.
    reader.read(R"({"results":[{"value":"first"}]})");
    const Result_reply other = reader.take(R"({"error":{"code":-1,"message":"Unable to generate token."}})");
    EXPECT_TRUE(other.elements.empty());
    EXPECT_EQ(other.error.message(), QStringLiteral("Unable to generate token."));
}

// A result's feature reads the element's attributes and geometry as sent:
// the kinds of the values stay (1.0 a double, 2 an integer), a value object
// or array is skipped, an empty geometry object sets none.
TEST(IdentifyResultTest, FeaturesKeepTheKindsSent)
{
    IdentifyResult result;
    result.setJson(QStringLiteral(R"({"layerId":1,"value":{"a":[1,null,2]},
        "attributes":{"D":1.0,"I":2,"B":true,"N":null,"O":{"x":1},"S":"{\"x\":1}"},"geometry":{}})"));
    const Feature* feature = result.feature();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->attributeValue(QStringLiteral("D")).userType(), int(QMetaType::Double));
    // An integer that fits 32 bits is an int and not a double, so the reader has to look at how
    // the number was written.
    EXPECT_EQ(feature->attributeValue(QStringLiteral("I")).userType(), int(QMetaType::Int));
    EXPECT_EQ(feature->attributeValue(QStringLiteral("B")), QVariant(true));
    EXPECT_FALSE(feature->attributes().contains(QStringLiteral("O")));
    // Identify leaves a text holding an object as text; only find, below, reads it as the object,
    // and the feature then drops the attribute.
    EXPECT_EQ(feature->attributeValue(QStringLiteral("S")).toString(), QStringLiteral("{\"x\":1}"));
    EXPECT_TRUE(feature->geometry().isEmpty());
    // Unlike an attribute, the result's own value may be an object. The null inside its array is
    // left out, so [1,null,2] becomes 1, 2.
    EXPECT_EQ(result.value(), QVariant(QVariantMap { { "a", QVariantList { 1, 2 } } }));

    FindResult found;
    // G opens with a brace and a space like J does, but no object follows, so it stays text. The
    // brace alone cannot decide, and in K it is even hidden behind an escape.
    found.setJson(QStringLiteral(R"({"attributes":{"G":"{ 8D5C}","E":"{}","J":"{ \"a\" : 1 }","K":"\u007b\"b\":2}"}})"));
    EXPECT_EQ(found.feature()->attributeValue(QStringLiteral("G")).toString(), QStringLiteral("{ 8D5C}"));
    // Texts holding objects are read as those objects, which a feature skips.
    EXPECT_FALSE(found.feature()->attributes().contains(QStringLiteral("E")));
    EXPECT_FALSE(found.feature()->attributes().contains(QStringLiteral("J")));
    EXPECT_FALSE(found.feature()->attributes().contains(QStringLiteral("K")));
}

TEST_F(IdentifyFindTaskTest, FindWireAndResults)
{
    // All three rows go into layer 1. Only the first has a geometry, so the others also cover
    // elements that come without one.
    load_rows(*server, 1,
        QJsonArray { QJsonObject { { "attributes", QJsonObject { { "NAME", "Main" }, { "NOTE", "{8D5C-GUID}" } } },
                         { "geometry", QJsonObject { { "x", 1 }, { "y", 2 } } } },
            QJsonObject { { "attributes", QJsonObject { { "NAME", "main st" } } } },
            QJsonObject { { "attributes", QJsonObject { { "NAME", "Mainz" } } } } });
    // The URL already names the operation; the path checked below shows that "/find" is not
    // appended twice.
    FindTask task(server->httpUrl(map_path + QStringLiteral("/find")).toString(), nullptr);
    Result_log<FindResult> log;
    watch(task, log);
    // Default parameters hold nothing to search for. The task answers with an error of its own,
    // and the server sees no request.
    task.executeAsync(FindParameters());
    ASSERT_TRUE(wait_until([&] { return log.ended(); }));
    ASSERT_EQ(log.errors.size(), 1);
    EXPECT_EQ(log.errors[0].code(), -1);
    EXPECT_EQ(log.errors[0].message(), QStringLiteral("No find parameters to execute the task."));
    EXPECT_EQ(log.errors[0].details(), QString());
    EXPECT_TRUE(service_requests(*server).isEmpty());

    FindParameters parameters;
    parameters.setSearchText(QStringLiteral("Main"));
    parameters.setLayerIds({ 0, 1 });
    parameters.setSearchFields({ QStringLiteral("NAME") });
    task.executeAsync(parameters);
    // ended() would be true at once here, because the log still holds the first error; the wait
    // has to be for a list.
    ASSERT_TRUE(wait_until([&] { return !log.lists.isEmpty(); }));
    const QList<RecordedRequest> requests = service_requests(*server);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].path.endsWith(QStringLiteral("/MapServer/find")));
    EXPECT_EQ(item_keys(requests[0]),
        (QStringList { "contains", "layers", "returnGeometry", "returnM", "returnZ", "searchFields", "searchText", "f" }));
    EXPECT_EQ(item_value(requests[0], "layers"), QStringLiteral("0,1"));
    // A find travels as a form body, not in the URL's query as identify does.
    EXPECT_EQ(requests[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const QList<FindResult*> results = log.lists[0];
    // "Main" finds "Main", "main st" and "Mainz", since by default the text may stand anywhere in
    // the field and its case is ignored.
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0]->value(), QStringLiteral("Main"));
    EXPECT_EQ(results[0]->feature()->attributeValue(QStringLiteral("NOTE")).toString(), QStringLiteral("{8D5C-GUID}"));
    for (const FindResult* result : results) {
        EXPECT_EQ(result->layerId(), 1);
        EXPECT_EQ(result->feature()->parent()->parent(), result);
        // Wherever the reply was read, the results have to belong to the receiver's thread;
        // without a parent they are the receiver's to delete.
        EXPECT_EQ(result->thread(), QThread::currentThread());
        EXPECT_EQ(result->parent(), nullptr);
    }
}

TEST_F(IdentifyFindTaskTest, IdentifyResultsAndErrors)
{
    load_rows(*server, 1,
        QJsonArray { QJsonObject { { "attributes", QJsonObject { { "NAME", "a" } } }, { "geometry", QJsonObject { { "x", 1 }, { "y", 1 } } } },
            QJsonObject { { "attributes", QJsonObject { { "NAME", "b" } } }, { "geometry", QJsonObject { { "x", 2 }, { "y", 1 } } } } });
    IdentifyTask task;
    Result_log<IdentifyResult> log;
    watch(task, log);
    task.setUrl(server->httpUrl(map_path).toString());
    IdentifyParameters parameters;
    // The rows lie at x = 1 and x = 2 and the point is halfway between. An extent of 100 on a
    // width of 100 makes a pixel one unit, so a tolerance of 1 reaches from 0.5 to 2.5 and takes
    // in both.
    parameters.setGeometry(Point(1.5, 1));
    parameters.setMapExtent(Envelope(0, 0, 100, 100));
    parameters.setMapWidth(100);
    parameters.setMapHeight(100);
    parameters.setTolerance(1);
    task.executeAsync(parameters);
    ASSERT_TRUE(wait_until([&] { return log.ended(); }));
    ASSERT_EQ(log.lists.size(), 1);
    ASSERT_EQ(log.lists[0].size(), 2);
    EXPECT_EQ(log.lists[0][0]->value().toString(), QStringLiteral("a"));
    EXPECT_EQ(log.lists[0][1]->value().toString(), QStringLiteral("b"));
    // Each result needs a feature of its own, as each deletes its own.
    EXPECT_NE(log.lists[0][0]->feature(), log.lists[0][1]->feature());

    StandInControl::send(server->httpUrl(QStringLiteral("/_server/mapservice")), "POST",
        R"({"switch":{"kind":"identify","mode":"html"}})");
    task.executeAsync(parameters);
    // The list of the first run is still in the log, so only a new error can end this wait.
    ASSERT_TRUE(wait_until([&] { return !log.errors.isEmpty(); }));
    EXPECT_EQ(log.errors[0].code(), -1);
}

TEST(IdentifyResultTest, MetaTypesAndLargeReplies)
{
    // The tasks come first because type() finds only registered names, and this test registers
    // nothing itself.
    const IdentifyTask identify;
    const FindTask find;
    const int list_type = QMetaType::type("QList<VexaRuntimeQt::IdentifyResult*>");
    ASSERT_NE(list_type, int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("QList<VexaRuntimeQt::FindResult*>"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("VexaRuntimeQt::ServiceError"), int(QMetaType::UnknownType));
    // Null pointers will do: the point is that the list can be walked as a sequence, and its
    // elements are never followed.
    const QVariant list = QVariant::fromValue(QList<IdentifyResult*> { nullptr, nullptr });
    EXPECT_TRUE(list.canConvert<QVariantList>());
    EXPECT_EQ(list.value<QSequentialIterable>().size(), 2);
}

TEST_F(IdentifyFindTaskTest, HundredThousandResultsInBoundedTime)
{
    QByteArray reply = R"({"results":[)";
    for (int i = 0; i < 100000; ++i) {
        if (i)
            reply += ',';
        // Every value starts like a GUID behind a brace, so the check for such texts runs 100000
        // times and its cost shows.
        reply += R"({"layerId":1,"layerName":"P","value":"{8D5C-)" + QByteArray::number(i)
            + R"(}","attributes":{"OBJECTID":)" + QByteArray::number(i) + "}}";
    }
    reply += "]}";
    // Served as a file: the stand-in keeps no control body of that size.
    QTemporaryDir folder;
    // The task appends "/identify" to its URL, so a file of that name under MapServer is what the
    // server sends back, whatever the query says.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("big/MapServer")));
    QFile file(folder.filePath(QStringLiteral("big/MapServer/identify")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reply);
    file.close();
    server->serveFiles(folder.path());
    IdentifyTask task;
    Result_log<IdentifyResult> log;
    watch(task, log);
    task.setUrl(server->httpUrl(QStringLiteral("/files/big/MapServer")).toString());
    IdentifyParameters parameters;
    parameters.setGeometry(Point(0, 0));
    task.executeAsync(parameters);
    // The time bound is the one built into wait_until(); the test keeps no clock.
    ASSERT_TRUE(wait_until([&] { return log.ended(); }));
    ASSERT_EQ(log.lists.size(), 1);
    ASSERT_EQ(log.lists[0].size(), 100000);
    // The last value shows that the order was kept to the end and that no element was lost or read
    // twice.
    EXPECT_EQ(log.lists[0].last()->value().toString(), QStringLiteral("{8D5C-99999}"));
}

// A reply of a million empty results (3 MB) ends, for find as for
// identify, with one clear error and no results, in memory bounded by the
// most results a reply may hand out rather than by the reply's count (it
// peaked at over 1 GB when every result was built).
TEST_F(IdentifyFindTaskTest, MillionEmptyResultsEndWithAnErrorInBoundedMemory)
{
    const int count = 1000000;
    QByteArray reply = R"({"results":[)";
    // Each "{}" with its comma takes 3 bytes and the frame around them 14, so the 16 spare bytes
    // suffice and the buffer is allocated once.
    reply.reserve(3 * count + 16);
    for (int i = 0; i < count; ++i)
        reply += i ? ",{}" : "{}";
    reply += "]}";
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("big/MapServer")));
    for (const char* operation : { "find", "identify" }) {
        // Opened anew for each operation; the destructor closes the file, and so flushes it,
        // before the server starts to serve the folder.
        QFile file(folder.filePath(QStringLiteral("big/MapServer/") + operation));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reply);
    }
    // The text is on disk by now. It is given back before the first mark is taken, so that it is
    // not part of what the steps use.
    reply.clear();
    reply.squeeze();
    server->serveFiles(folder.path());
    const QString url = server->httpUrl(QStringLiteral("/files/big/MapServer")).toString();
    const auto peak_of = [](const std::function<void()>& work) {
        // What an earlier step freed goes back first: the step's memory must
        // be fresh pages to show in the mark.
        malloc_trim(0);
        EXPECT_TRUE(Peak_memory::reset());
        // Read after the reset, so the difference returned is what the step added at its highest
        // point and not what the process held already.
        const qint64 before = Peak_memory::peak_bytes();
        work();
        return Peak_memory::peak_bytes() - before;
    };

    qint64 find_peak = 0;
    {
        Result_log<FindResult> log;
        find_peak = peak_of([&] {
            // The task lives inside the measured step, whereas the log stands outside it so that
            // its contents can be checked afterwards.
            FindTask task(url, nullptr);
            watch(task, log);
            FindParameters parameters;
            parameters.setSearchText(QStringLiteral("Main"));
            parameters.setLayerIds({ 0 });
            task.executeAsync(parameters);
            // ASSERT leaves only this lambda and not the test, so a wait that fails is caught
            // again by the ASSERT on the number of errors below.
            ASSERT_TRUE(wait_until([&] { return log.ended(); }));
        });
        // Exactly one error and no list: a reply that runs over the limit must not signal a second
        // time or hand out a partial list.
        ASSERT_EQ(log.errors.size(), 1);
        EXPECT_TRUE(log.lists.isEmpty());
        EXPECT_EQ(log.errors[0].code(), -1);
        EXPECT_EQ(log.errors[0].message(), QStringLiteral("The reply holds more than 250000 results."));
    }
    qint64 identify_peak = 0;
    {
        Result_log<IdentifyResult> log;
        identify_peak = peak_of([&] {
            IdentifyTask task;
            watch(task, log);
            task.setUrl(url);
            IdentifyParameters parameters;
            parameters.setGeometry(Point(0, 0));
            task.executeAsync(parameters);
            ASSERT_TRUE(wait_until([&] { return log.ended(); }));
        });
        ASSERT_EQ(log.errors.size(), 1);
        EXPECT_TRUE(log.lists.isEmpty());
        EXPECT_EQ(log.errors[0].message(), QStringLiteral("The reply holds more than 250000 results."));
    }
    const qint64 mib = 1024 * 1024;
    // The figures go into the test report as well as to the console, so they can be read even when
    // the limits are not checked.
    RecordProperty("find_peak_mib", int(find_peak / mib));
    RecordProperty("identify_peak_mib", int(identify_peak / mib));
    std::cout << "peak memory: find " << find_peak / mib << " MiB, identify " << identify_peak / mib << " MiB"
              << std::endl;
    // The limits hold only where the measurement can tell what one step used; elsewhere the
    // figures are printed and nothing more.
    if (Peak_memory::says_what_a_step_used) {
        // Spread over the 250000 elements that may be kept, 128 MiB is about 537 bytes for each.
        EXPECT_LT(find_peak, 128 * mib);
        EXPECT_LT(identify_peak, 128 * mib);
    }
}

TEST_F(IdentifyFindTaskTest, UrlAndCredentialsAreTakenWhenARequestStarts)
{
    IdentifyTask task;
    Result_log<IdentifyResult> log;
    watch(task, log);
    task.setUrl(server->httpUrl(map_path).toString());
    IdentifyParameters parameters;
    parameters.setGeometry(Point(0, 0));
    // Half a second of delay keeps the request running while the URL and the credentials change
    // below.
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/mapservice")), "POST",
        R"({"switch":{"kind":"identify","mode":"slow","delay":0.5}})");
    task.executeAsync(parameters);
    // Changed while the request runs: only the next request sees it.
    task.setUrl(server->httpUrl(QStringLiteral("/server/rest/services/Other/MapServer")).toString());
    UserCredentials other;
    task.setCredentials(&other);
    ASSERT_TRUE(wait_until([&] { return log.ended(); }));
    const QList<RecordedRequest> requests = service_requests(*server);
    // One request and the old path: the changes neither restarted the running request nor
    // redirected it, although url() already gives the new address.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, map_path + QStringLiteral("/identify"));
    EXPECT_EQ(task.url(), server->httpUrl(QStringLiteral("/server/rest/services/Other/MapServer")).toString());
}

// Oracles over the stand-in's store: the (layer, object id) pairs of 40 finds
// and 40 identifies equal what SQL selects on the same rows.
class Oracle_rows
{
public:
    explicit Oracle_rows(const TestPortalServer& server)
    {
        // The fixed seed gives the same rows in every run. The standard lays down mt19937's
        // output, and the plain remainders avoid the library distributions, whose results may
        // differ between implementations.
        std::mt19937 random(227);
        // The names hold signs that mean something on the way: % and _ in LIKE, the apostrophe in
        // SQL text, and &, # and = in a form body; "Zürich" adds a letter outside ASCII.
        const QStringList names { "Main", "main st", "O'Brien", "100%", "a_b", "Zürich", "Mainz", "x&y", "#1", "k=v" };
        for (int layer : { 0, 1, 2 }) {
            QJsonArray rows;
            for (int i = 0; i < 30; ++i) {
                const double x = double(random() % 1000) / 10.0;
                const double y = double(random() % 1000) / 10.0;
                QJsonObject geometry;
                if (layer == 1) {
                    geometry = QJsonObject { { "x", x }, { "y", y } };
                } else {
                    // Layer 0 gets closed triangles and layer 2 lines. Both have the same bounding
                    // box, 2.5 wide and 1.5 high from x, y, and that box is what the identify test
                    // compares.
                    const QString text = layer == 0
                        ? QStringLiteral(R"({"rings":[[[%1,%2],[%1,%4],[%3,%4],[%1,%2]]]})")
                        : QStringLiteral(R"({"paths":[[[%1,%2],[%3,%4]]]})");
                    geometry = QJsonDocument::fromJson(text.arg(x).arg(y).arg(x + 2.5).arg(y + 1.5).toUtf8()).object();
                }
                rows.append(QJsonObject {
                    { "attributes",
                        QJsonObject { { "NAME", names.at(int(random() % names.size())) },
                            { "NOTE", names.at(int(random() % names.size())) + QStringLiteral(" note") },
                            { "POP", int(random() % 100) } } },
                    { "geometry", geometry } });
            }
            load_rows(server, layer, rows);
        }
        // Asked for after the rows are loaded: the path of the store's database and, for each
        // layer, the SQL of a view over it.
        const QJsonObject summary = feature_control(server, QJsonObject { { "summary", "brief" } });
        database = summary.value("database").toString();
        for (int layer : { 0, 1, 2 })
            views[layer] = summary.value("views").toObject().value(QStringLiteral("Query/%1").arg(layer)).toString();
    }

    // The object ids SQL selects on one layer's view.
    QList<qint64> select(int layer, const QString& where) const
    {
        QProcess sqlite;
        // Opened read-only, since the server is working with the same database and the oracle must
        // not alter it.
        sqlite.start(QStringLiteral("sqlite3"), { QStringLiteral("-readonly"), database });
        sqlite.waitForStarted();
        // The view's own text runs first and has to define layer_view, because the view exists
        // only where that text has run and each call starts a new sqlite3.
        sqlite.write((views.value(layer) + QStringLiteral(";\nSELECT _oid FROM layer_view WHERE ") + where
                         + QStringLiteral(" ORDER BY _oid;\n"))
                         .toUtf8());
        // sqlite3 ends when its input does. With the channel left open, the wait below, which has
        // no time limit, would never return.
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(-1);
        QList<qint64> ids;
        for (const QByteArray& line : sqlite.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                ids.append(line.trimmed().toLongLong());
        return ids;
    }

    QString database;
    QMap<int, QString> views;
};

QString sql_text(const QString& text)
{
    // An apostrophe is doubled inside an SQL text: O'Brien becomes 'O''Brien'. replace() edits in
    // place, hence the copy of the argument.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

using Pairs = std::set<std::pair<int, qint64>>;

TEST_F(IdentifyFindTaskTest, FindsSelectWhatSqlSelects)
{
    const Oracle_rows rows(*server);
    FindTask task(server->httpUrl(map_path).toString(), nullptr);
    Result_log<FindResult> log;
    watch(task, log);
    std::mt19937 random(2270);
    int found = 0;
    // Most texts differ in case from the stored names or are parts of them; "note" stands only in
    // the NOTE column. "zürich" differs from its name in the Z alone, because SQLite folds the
    // case of ASCII letters only.
    const QStringList texts { "main", "MAIN ST", "O'Brien", "100%", "a_b", "zürich", "note", "x&y", "#1", "k=v", "in" };
    int agreed = 0;
    for (int i = 0; i < 40; ++i) {
        FindParameters parameters;
        const QString text = texts.at(int(random() % texts.size()));
        parameters.setSearchText(text);
        parameters.setContainsSearchText(random() % 2);
        const bool note_too = random() % 2;
        // About one find in three names no fields, so the service's own choice of fields is tested
        // as well.
        if (random() % 3)
            parameters.setSearchFields(note_too ? QStringList { "NAME", "NOTE" } : QStringList { "NAME" });
        QList<int> layers;
        for (int layer : { 0, 1, 2 })
            if (random() % 2)
                layers.append(layer);
        parameters.setLayerIds(layers);
        if (random() % 3 == 0)
            parameters.setLayerDefinitions({ { 1, QStringLiteral("POP < 50") } });
        task.executeAsync(parameters);
        // Each find is waited for before the next starts, so the last list belongs to this round.
        // A find without hits still delivers a list, an empty one.
        ASSERT_TRUE(wait_until([&] { return log.lists.size() == i + 1; })) << i;

        // Sets of layer and object id: the comparison is about which rows were selected, not in
        // what order they came.
        Pairs ours;
        for (const FindResult* result : log.lists.last())
            ours.insert({ result->layerId(), result->feature()->attributeValue(QStringLiteral("OBJECTID")).toLongLong() });
        // When no fields are named the service searches these three, so the oracle has to spell
        // them out.
        const QStringList fields = parameters.searchFields().isEmpty() ? QStringList { "NAME", "NOTE", "GlobalID" }
                                                                       : parameters.searchFields();
        QStringList tests;
        for (const QString& field : fields) {
            if (parameters.containsSearchText()) {
                // The backslash is escaped first; done last, it would double the ones just put
                // before % and _. "a_b" becomes "a\_b", since a bare _ would match any character
                // in that place.
                QString escaped = text;
                escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
                    .replace(QLatin1Char('_'), QStringLiteral("\\_"));
                tests.append(QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(field, sql_text(QLatin1Char('%') + escaped + QLatin1Char('%'))));
            } else {
                // Without "contains" the whole field has to be equal, still ignoring case: "MAIN
                // ST" selects "main st" but "main" does not.
                tests.append(QStringLiteral("%1 = %2 COLLATE NOCASE").arg(field, sql_text(text)));
            }
        }
        Pairs expected;
        // Naming no layers means all three, so the empty list is widened here.
        for (int layer : layers.isEmpty() ? QList<int> { 0, 1, 2 } : layers) {
            // The brackets hold the alternatives together. AND binds tighter than OR, so without
            // them the POP condition would apply to the last field only.
            QString where = QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            if (layer == 1 && parameters.layerDefinitions().contains(1))
                where += QStringLiteral(" AND (POP < 50)");
            for (const qint64 id : rows.select(layer, where))
                expected.insert({ layer, id });
        }
        EXPECT_EQ(ours, expected) << text.toStdString();
        agreed += ours == expected ? 1 : 0;
        found += int(ours.size());
    }
    // Counted as well as expected in each round, so that the test also states that all forty
    // rounds ran and agreed.
    EXPECT_EQ(agreed, 40);
    // The finds found something: the agreement is not that of empty sets.
    EXPECT_GT(found, 100);
}

TEST_F(IdentifyFindTaskTest, IdentifiesSelectTheBoxTestInSql)
{
    const Oracle_rows rows(*server);
    IdentifyTask task;
    task.setUrl(server->httpUrl(map_path).toString());
    Result_log<IdentifyResult> log;
    watch(task, log);
    std::mt19937 random(2271);
    int found = 0;
    int agreed = 0;
    for (int i = 0; i < 40; ++i) {
        IdentifyParameters parameters;
        const double x = double(random() % 1000) / 10.0;
        const double y = double(random() % 1000) / 10.0;
        // Half of the shapes are boxes 3 wide and 2 high, the rest are points.
        const bool envelope = random() % 2;
        if (envelope)
            parameters.setGeometry(Envelope(x, y, x + 3, y + 2));
        else
            parameters.setGeometry(Point(x, y));
        const int tolerance = int(random() % 16);
        const int width = 200 + int(random() % 800);
        parameters.setTolerance(tolerance);
        parameters.setMapExtent(Envelope(0, 0, 100, 100));
        parameters.setMapWidth(width);
        // The extent is square but the image is half as high as it is wide, so a pixel covers
        // twice as much in y as in x. The oracle below takes its distance from the width alone,
        // for both directions.
        parameters.setMapHeight(width / 2);
        const int mode = int(random() % 3);
        // The cast relies on the layer modes being numbered 0 to 2.
        parameters.setLayerMode(static_cast<LayerMode>(mode));
        task.executeAsync(parameters);
        ASSERT_TRUE(wait_until([&] { return log.lists.size() == i + 1; })) << i;

        Pairs ours;
        for (const IdentifyResult* result : log.lists.last())
            ours.insert({ result->layerId(), result->feature()->attributeValue(QStringLiteral("OBJECTID")).toLongLong() });
        // The tolerance is in pixels and the boxes are in map units: 8 pixels on an image 400 wide
        // over an extent of 100 make 2 units.
        const double distance = tolerance * 100.0 / width;
        // A point is a box without size, so one test serves both shapes.
        const double box[4] = { x, y, envelope ? x + 3 : x, envelope ? y + 2 : y };
        // Two boxes meet when each begins before the other ends, in x and in y, touching edges
        // included. Seventeen digits carry a double through text unchanged, so rounding cannot
        // move a row across the border.
        const QString where = QStringLiteral("_xmin <= %1 AND _xmax >= %2 AND _ymin <= %3 AND _ymax >= %4")
                                  .arg(box[2] + distance, 0, 'g', 17)
                                  .arg(box[0] - distance, 0, 'g', 17)
                                  .arg(box[3] + distance, 0, 'g', 17)
                                  .arg(box[1] - distance, 0, 'g', 17);
        // Layer 1 is hidden by default: "visible" leaves it out; "top" stops
        // at the first layer with a hit.
        const QList<int> layers = mode == LayerModeVisibleLayers ? QList<int> { 0, 2 } : QList<int> { 0, 1, 2 };
        Pairs expected;
        for (int layer : layers) {
            const QList<qint64> ids = rows.select(layer, where);
            for (const qint64 id : ids)
                expected.insert({ layer, id });
            // The layers are walked in rising order, which is what makes the first one with a hit
            // the topmost. A layer without hits does not stop the walk.
            if (mode == LayerModeTopMostLayer && !ids.isEmpty())
                break;
        }
        EXPECT_EQ(ours, expected) << i;
        agreed += ours == expected ? 1 : 0;
        found += int(ours.size());
    }
    EXPECT_EQ(agreed, 40);
    // Small shapes hit few of the rows, so the bar is much lower than for the finds; it only rules
    // out an agreement of empty sets.
    EXPECT_GT(found, 5);
}

} // namespace identify_find_task_test

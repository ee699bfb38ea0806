// The job model of geoprocessing services: status literals and texts, job
// pages read into resources, references read with the engine's pull parser.

#include "tasks/GPJobResource.h"
#include "tasks/Geoprocessor.h"
#include "tasks/Geoprocessor_impl.h"
#include "tasks/JobStatus.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QStringList>

using namespace VexaRuntimeQt;

TEST(JobStatusTest, TableOfLiteralsTextsAndQmlKeys)
{
    struct Row
    {
        int value;
        const char* literal;
        const char* text;
        const char* key;
    };
    // The functions below take plain ints, so the numbers are part of the contract. They follow
    // the alphabetical order of the literals; 6 is the row where text and key say NewJob while the
    // literal ends in New.
    const Row rows[] = {
        { 0, "vexaJobCancelled", "Cancelled", "JobStatusCancelled" },
        { 1, "vexaJobCancelling", "Cancelling", "JobStatusCancelling" },
        { 2, "vexaJobDeleted", "Deleted", "JobStatusDeleted" },
        { 3, "vexaJobDeleting", "Deleting", "JobStatusDeleting" },
        { 4, "vexaJobExecuting", "Executing", "JobStatusExecuting" },
        { 5, "vexaJobFailed", "Failed", "JobStatusFailed" },
        { 6, "vexaJobNew", "NewJob", "JobStatusNewJob" },
        { 7, "vexaJobSubmitted", "Submitted", "JobStatusSubmitted" },
        { 8, "vexaJobSucceeded", "Succeeded", "JobStatusSucceeded" },
        { 9, "vexaJobTimedOut", "TimedOut", "JobStatusTimedOut" },
        { 10, "vexaJobWaiting", "Waiting", "JobStatusWaiting" },
    };
    const QMetaEnum meta = QMetaEnum::fromType<JobStatus>();
    // The loop only proves that the rows exist in the enum. The count proves the reverse, that the
    // enum has no key without a row.
    ASSERT_EQ(meta.keyCount(), 11);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.literal);
        EXPECT_EQ(int(jobStatusFromText(QLatin1String(row.literal))), row.value);
        EXPECT_EQ(jobStatusText(row.value), QLatin1String(row.text));
        EXPECT_EQ(jobStatusLiteral(row.value), QLatin1String(row.literal));
        EXPECT_STREQ(meta.valueToKey(row.value), row.key);
    }
    // Literals match in their exact case; a text that matches none, the empty one included, reads
    // as Failed and so as a final status.
    EXPECT_EQ(jobStatusFromText(QStringLiteral("VEXAJOBSUCCEEDED")), JobStatus::JobStatusFailed);
    EXPECT_EQ(jobStatusFromText(QString()), JobStatus::JobStatusFailed);
    EXPECT_EQ(jobStatusFromText(QStringLiteral("vexaJobDone")), JobStatus::JobStatusFailed);
    // The other direction falls back differently: a number outside 0 to 10 gets the text of 10,
    // Waiting, and not that of Failed.
    EXPECT_EQ(jobStatusText(11), QStringLiteral("Waiting"));
    EXPECT_EQ(jobStatusText(-1), QStringLiteral("Waiting"));
    // Cancelled, Deleted, Failed, Succeeded and TimedOut end a job. Cancelling (1) and Deleting
    // (3) are still under way and must not be in the list.
    QList<int> finals;
    for (int status = 0; status <= 10; ++status) {
        if (jobStatusIsFinal(status))
            finals.append(status);
    }
    EXPECT_EQ(finals, (QList<int> { 0, 2, 5, 8, 9 }));
}

TEST(GPJobResourceTest, ReadsAPage)
{
    GPJobResource resource;
    EXPECT_TRUE(resource.isEmpty());
    resource.fromJson(QStringLiteral(
        R"({"jobId":"j1","jobStatus":"vexaJobSucceeded",
            "results":{"out_service_url":{"paramUrl":"results/out_service_url"}},
            "inputs":{"levels":"inputs/levels"},
            "messages":[{"type":"vexaJobMessageTypeError","description":"broke"},
                        {"type":"vexaJobMessageTypeInformative","description":"note"}, 3]})"));
    EXPECT_EQ(resource.jobId(), QStringLiteral("j1"));
    EXPECT_EQ(resource.jobStatus(), JobStatus::JobStatusSucceeded);
    ASSERT_EQ(resource.outputParameters().size(), 1);
    EXPECT_EQ(resource.outputParameters()[0].paramName(), QStringLiteral("out_service_url"));
    EXPECT_EQ(resource.outputParameters()[0].paramUrl(), QStringLiteral("results/out_service_url"));
    // An input given as a plain text is taken as the URL itself, while the output above carries it
    // in an object's paramUrl.
    ASSERT_EQ(resource.inputParameters().size(), 1);
    EXPECT_EQ(resource.inputParameters()[0].paramUrl(), QStringLiteral("inputs/levels"));
    // The bare 3 in the page is no object, yet it keeps its place in the list as a message with
    // empty fields.
    ASSERT_EQ(resource.messages().size(), 3);
    EXPECT_EQ(resource.messages()[0].type(), QStringLiteral("vexaJobMessageTypeError"));
    EXPECT_EQ(resource.messages()[1].description(), QStringLiteral("note"));
    EXPECT_TRUE(resource.messages()[2].type().isEmpty());

    // A page without messages clears them; without results keeps the old ones.
    resource.fromJson(QStringLiteral(R"({"jobId":"j1","jobStatus":"vexaJobExecuting"})"));
    EXPECT_TRUE(resource.messages().isEmpty());
    EXPECT_EQ(resource.outputParameters().size(), 1);
    EXPECT_EQ(resource.jobStatus(), JobStatus::JobStatusExecuting);

    // Not an object: no id, Failed.
    resource.fromJson(QStringLiteral("<html>busy</html>"));
    EXPECT_TRUE(resource.jobId().isEmpty());
    EXPECT_EQ(resource.jobStatus(), JobStatus::JobStatusFailed);
}

TEST(GPJobResourceTest, ReferenceShapes)
{
    struct Case
    {
        const char* json;
        QStringList names;
        QStringList urls;
    };
    // The argument is the references object itself, not a whole page. In these rows an object
    // counts when paramUrl is its first member; with "url" ahead of it the reference is dropped. A
    // text that breaks off gives nothing, not even the reference already begun.
    const Case cases[] = {
        { R"({"a":{"paramUrl":"results/a"},"b":{"paramUrl":"results/b","x":[1,{"y":2}]}})", { "a", "b" },
            { "results/a", "results/b" } },
        { R"({"a":"results/a"})", { "a" }, { "results/a" } },
        { R"({"a":{"url":"results/a","paramUrl":"x"}})", {}, {} },
        { R"({"a":{"paramUrlX":"results/a"}})", {}, {} },
        { R"({"a":5})", {}, {} },
        { R"({"a":["results/a"]})", {}, {} },
        { R"(["a"])", {}, {} },
        { R"({"a":{"paramUrl":"results/a")", {}, {} },
        { "", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const QList<GPJobParameter> references = GPJobResource::readJobParameters(QString::fromUtf8(c.json));
        QStringList names, urls;
        for (const GPJobParameter& reference : references) {
            names.append(reference.paramName());
            urls.append(reference.paramUrl());
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(urls, c.urls);
    }
}

TEST(GPJobResourceTest, EmptinessAndDeepCopies)
{
    GPJobResource resource;
    resource.setJobId(QStringLiteral("j"));
    EXPECT_FALSE(resource.isEmpty());
    GPJobResource copy(resource);
    copy.setJobId(QStringLiteral("k"));
    copy.setJobStatus(JobStatus::JobStatusCancelled);
    EXPECT_EQ(resource.jobId(), QStringLiteral("j"));
    GPJobResource assigned;
    // Assigned to an object that already exists, so this runs operator= where the copy above ran
    // the copy constructor; both have to detach.
    assigned = copy;
    assigned.setJobId(QStringLiteral("m"));
    EXPECT_EQ(copy.jobId(), QStringLiteral("k"));
    EXPECT_EQ(assigned.jobStatus(), JobStatus::JobStatusCancelled);
}

TEST(GPJobResourceTest, HugeAndDeepPagesInBoundedTime)
{
    QString messages;
    // The longest message, with m99999, takes 36 characters, so 48 for each leaves room for every
    // append without growing the buffer.
    messages.reserve(100000 * 48);
    for (int i = 0; i < 100000; ++i)
        messages += QStringLiteral(R"({"type":"t","description":"m%1"},)").arg(i);
    messages.chop(1);
    QString results;
    for (int i = 0; i < 10000; ++i)
        results += QStringLiteral(R"("r%1":{"paramUrl":"results/r%1"},)").arg(i);
    results.chop(1);
    // 100000 arrays inside one another: a reader that recursed for each level would need as many
    // stack frames.
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    QElapsedTimer timer;
    timer.start();
    GPJobResource resource;
    // The arg() overload with three texts fills the places in one pass and does not scan the large
    // inserted texts again for further place markers.
    resource.fromJson(QStringLiteral(R"({"jobId":"j","messages":[%1],"results":{%2},"inputs":{"x":%3}})")
                          .arg(messages, results, deep));
    EXPECT_EQ(resource.messages().size(), 100000);
    EXPECT_EQ(resource.outputParameters().size(), 10000);
    // The value of x is an array, so it gives no reference, but its whole depth has to be passed
    // to find the closing brace.
    EXPECT_TRUE(GPJobResource::readJobParameters(QStringLiteral("{\"x\":") + deep + QLatin1Char('}')).isEmpty());
    // Generous for a loaded machine; a quadratic reader would take minutes.
    EXPECT_LT(timer.elapsed(), 60000);
}

TEST(GeoprocessorTest, DeclaresTheNineSignalsInOrder)
{
    const QStringList public_names { "gpExecuteComplete", "gpServiceInfoComplete", "gpTaskInfoComplete",
        "gpJobStatusComplete", "gpResultComplete", "gpSubmitJobComplete", "gpSubmitJobAndGetResultComplete",
        "statusUpdated", "gpError" };
    const QStringList impl_names { "GP_execute_complete", "GP_service_info_complete", "GP_task_info_complete",
        "GP_job_status_complete", "GP_result_complete", "GP_submit_job_complete",
        "GP_submit_job_and_get_result_complete", "status_updated", "GP_error" };
    // Starting at methodOffset() leaves out what QObject declares, such as destroyed(), so the
    // lists hold each class's own signals.
    auto signals_of = [](const QMetaObject& meta) {
        QStringList names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                names.append(QString::fromLatin1(method.name()));
        }
        return names;
    };
    EXPECT_EQ(signals_of(Geoprocessor::staticMetaObject), public_names);
    EXPECT_EQ(signals_of(Geoprocessor_impl::staticMetaObject), impl_names);
    // moc lists signals ahead of slots and invokable methods, so the offset plus i is the i-th
    // signal on both sides. Equal parameter types are what lets a signal of one class be connected
    // straight to its counterpart in the other.
    for (int i = 0; i < 9; ++i) {
        const QMetaObject& a = Geoprocessor::staticMetaObject;
        const QMetaObject& b = Geoprocessor_impl::staticMetaObject;
        EXPECT_EQ(a.method(a.methodOffset() + i).parameterTypes(), b.method(b.methodOffset() + i).parameterTypes());
    }
}

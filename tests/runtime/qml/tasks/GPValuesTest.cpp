// The geoprocessing values as the tasks hand them to scripts: no QML type
// makes them, so they are built here around public values.

#include "tasks/QmlGPBoolean.h"
#include "tasks/QmlGPDouble.h"
#include "tasks/QmlGPJobParameter.h"
#include "tasks/QmlGPJobResource.h"
#include "tasks/QmlGPLong.h"
#include "tasks/QmlGPMapImage.h"
#include "tasks/QmlGPMessage.h"
#include "tasks/QmlGPParameterInfo.h"
#include "tasks/QmlGPString.h"
#include "geometry/QmlEnvelope.h"

#include "tasks/GPBoolean.h"
#include "tasks/GPDouble.h"
#include "tasks/GPJobResource.h"
#include "tasks/GPLong.h"
#include "tasks/GPMapImage.h"
#include "tasks/GPParameterInfo.h"
#include "tasks/GPString.h"

#include "tasks/QmlGPValueTypes.h"

#include <QQmlListReference>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

QStringList& warnings()
{
    static QStringList lines;
    return lines;
}

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings() << message;
}

} // namespace

TEST(QmlGPValuesTest, TypedParametersCompareBeforeTheyWrite)
{
    GPLong rtLong(QStringLiteral("count"));
    std::unique_ptr<QmlGPParameter> wrapper(QmlGPParameter::create(&rtLong, nullptr));
    auto* whole = qobject_cast<QmlGPLong*>(wrapper.get());
    ASSERT_NE(whole, nullptr);
    QSignalSpy value(whole, &QmlGPLong::valueChanged);
    whole->setValue(QStringLiteral("9007199254740993"));
    EXPECT_EQ(rtLong.value(), 9007199254740993LL);
    EXPECT_EQ(whole->value(), QStringLiteral("9007199254740993"));
    whole->setValue(QStringLiteral("abc"));
    EXPECT_EQ(whole->value(), QStringLiteral("0"));
    EXPECT_EQ(value.count(), 2);

    QSignalSpy name(whole, &QmlGPParameter::paramNameChanged);
    whole->setParamName(QStringLiteral("total"));
    whole->setParamName(QStringLiteral("total"));
    EXPECT_EQ(name.count(), 1);

    GPDouble rtDouble(QStringLiteral("ratio"));
    QmlGPDouble number(&rtDouble, nullptr);
    QSignalSpy doubles(&number, &QmlGPDouble::valueChanged);
    number.setValue(std::nan(""));
    number.setValue(std::nan(""));
    number.setValue(2.5);
    number.setValue(2.5);
    EXPECT_EQ(doubles.count(), 3);
}

TEST(QmlGPValuesTest, RequestParamsAndJson)
{
    GPBoolean rtBoolean(QStringLiteral("flag"));
    QmlGPBoolean boolean(&rtBoolean, nullptr);
    boolean.setValue(true);
    const QVariantMap request = boolean.generateRequestParams();
    EXPECT_EQ(request.size(), 3);
    EXPECT_EQ(request.value("paramName"), QStringLiteral("flag"));
    EXPECT_EQ(request.value("dataType"), QStringLiteral("GPBoolean"));
    EXPECT_EQ(request.value("value"), QVariant(true));
    EXPECT_EQ(boolean.json(), request);

    // A json write reads the kind's own value and announces it.
    GPString rtString(QStringLiteral("note"));
    QmlGPString text(&rtString, nullptr);
    QSignalSpy textValue(&text, &QmlGPString::valueChanged);
    text.setJson({ { "value", "hello" } });
    EXPECT_EQ(text.value(), QStringLiteral("hello"));
    EXPECT_EQ(textValue.count(), 1);

    // A wrapper whose public parameter is gone answers empty.
    auto owned = std::make_unique<GPLong>(QStringLiteral("gone"));
    std::unique_ptr<QmlGPParameter> orphan(QmlGPParameter::create(owned.get(), nullptr));
    owned.reset();
    EXPECT_TRUE(orphan->paramName().isEmpty());
    EXPECT_EQ(static_cast<QmlGPLong*>(orphan.get())->value(), QString());
    EXPECT_EQ(QmlGPParameter::create(nullptr, nullptr), nullptr);
}

TEST(QmlGPValuesTest, JobParameterListsHandOutCopiesAndADefaultPastTheEnd)
{
    GPJobResource resource;
    resource.fromJson(QStringLiteral(R"({"jobId":"j8","jobStatus":"vexaJobExecuting",
        "inputs":{"area":{"paramUrl":"inputs/area"},"depth":{"paramUrl":"inputs/depth"}}})"));
    QmlGPJobResource job(resource, nullptr);

    QQmlListProperty<QmlGPJobParameter> outputs = job.outputParameters();
    EXPECT_EQ(outputs.count(&outputs), 0);
    const std::unique_ptr<QmlGPJobParameter> pastEnd(outputs.at(&outputs, 0));
    ASSERT_NE(pastEnd, nullptr);
    EXPECT_TRUE(pastEnd->paramName().isEmpty());
    EXPECT_TRUE(pastEnd->paramURL().isEmpty());

    QQmlListProperty<QmlGPJobParameter> inputs = job.inputParameters();
    ASSERT_EQ(inputs.count(&inputs), 2);
    const std::unique_ptr<QmlGPJobParameter> depth(inputs.at(&inputs, 1));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->paramURL(), QStringLiteral("inputs/depth"));
    depth->setParamURL(QStringLiteral("elsewhere"));

    // The edit stays in the wrapper: the next read is a fresh copy.
    QQmlListProperty<QmlGPJobParameter> again = job.inputParameters();
    const std::unique_ptr<QmlGPJobParameter> reread(again.at(&again, 1));
    ASSERT_NE(reread, nullptr);
    EXPECT_NE(reread.get(), depth.get());
    EXPECT_EQ(reread->paramURL(), QStringLiteral("inputs/depth"));
    EXPECT_EQ(again.count(&again), 2);
    const std::unique_ptr<QmlGPJobParameter> beyond(inputs.at(&inputs, 2));
    ASSERT_NE(beyond, nullptr);
    EXPECT_TRUE(beyond->paramURL().isEmpty());
    EXPECT_EQ(job.jobStatus(), QmlEnums::JobStatusExecuting);
}

TEST(QmlGPValuesTest, MessagesAndJobResources)
{
    GPJobResource resource;
    resource.fromJson(QStringLiteral(R"({"jobId":"j7","jobStatus":"vexaJobSucceeded",
        "results":{"out":{"paramUrl":"results/out"}},"inputs":{"in":{"paramUrl":"inputs/in"}},
        "messages":[{"type":"vexaJobMessageTypeInformative","description":"Started"},
                    {"type":"vexaJobMessageTypeError","description":"Half done"}]})"));
    registerGPValueTypes("Terrix.Velkit.Runtime.GPValuesTest");
    QmlGPJobResource job(resource, nullptr);
    EXPECT_EQ(job.jobId(), QStringLiteral("j7"));
    EXPECT_EQ(job.jobStatus(), QmlEnums::JobStatusSucceeded);
    QQmlListReference messages(&job, "messages");
    ASSERT_EQ(messages.count(), 2);
    const std::unique_ptr<QObject> first(messages.at(1));
    const std::unique_ptr<QObject> second(messages.at(1));
    EXPECT_NE(first.get(), second.get());
    auto* message = qobject_cast<QmlGPMessage*>(first.get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->description(), QStringLiteral("Half done"));
    EXPECT_EQ(messages.at(2), nullptr);
    QQmlListReference outputs(&job, "outputParameters");
    ASSERT_EQ(outputs.count(), 1);
    const std::unique_ptr<QObject> output(outputs.at(0));
    EXPECT_EQ(qobject_cast<QmlGPJobParameter*>(output.get())->paramURL(), QStringLiteral("results/out"));

    std::vector<std::string> order;
    QObject::connect(message, &QmlGPMessage::typeChanged, [&order] { order.push_back("type"); });
    QObject::connect(message, &QmlGPMessage::descriptionChanged, [&order] { order.push_back("description"); });
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    EXPECT_TRUE(message->json().isEmpty());
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().first().contains(QStringLiteral("Conversion to JSON is not supported")))
        << warnings().first().toStdString();
    message->setJson({ { "type", "vexaJobMessageTypeWarning" }, { "description", "Careful" } });
    EXPECT_EQ(order, (std::vector<std::string> { "type", "description" }));
    EXPECT_EQ(message->type(), QStringLiteral("vexaJobMessageTypeWarning"));
    message->setDescription(QStringLiteral("Careful"));
    EXPECT_EQ(order.size(), 2u);
    message->setDescription(QStringLiteral("Done"));
    EXPECT_EQ(message->description(), QStringLiteral("Done"));
    EXPECT_EQ(message->type(), QStringLiteral("vexaJobMessageTypeWarning"));
}

TEST(QmlGPValuesTest, MapImagesAndParameterInfos)
{
    GPMapImage rtImage;
    QmlGPMapImage image(&rtImage, nullptr);
    QSignalSpy width(&image, &QmlGPMapImage::widthChanged);
    image.setWidth(256);
    image.setWidth(256);
    EXPECT_EQ(rtImage.width(), 256);
    EXPECT_EQ(width.count(), 1);
    QSignalSpy extent(&image, &QmlGPMapImage::extentChanged);
    QmlEnvelope box(Envelope(1, 2, 3, 4, SpatialReference(4326)), nullptr);
    image.setExtent(&box);
    EXPECT_DOUBLE_EQ(rtImage.extent().xMax(), 3);
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    image.setExtent(nullptr);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(rtImage.extent().isEmpty());
    EXPECT_EQ(extent.count(), 2);
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().first().contains(QStringLiteral("propertyName=extent"))) << warnings().first().toStdString();

    GPParameterInfo info;
    info.setName(QStringLiteral("Input_Features"));
    info.setDirection(1);
    info.setParameterType(2);
    info.setChoiceList({ QStringLiteral("a"), QStringLiteral("b") });
    info.setDataType(new GPString(QStringLiteral("kind")));
    QmlGPParameterInfo wrapper(info, nullptr);
    EXPECT_EQ(wrapper.name(), QStringLiteral("Input_Features"));
    EXPECT_EQ(wrapper.direction(), QmlEnums::ParamDirectionOutput);
    EXPECT_EQ(wrapper.parameterType(), QmlEnums::ParamTypeDerived);
    EXPECT_EQ(wrapper.choiceList().size(), 2);
    std::unique_ptr<QmlGPParameter> a(wrapper.dataType()), b(wrapper.dataType());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->dataType(), QStringLiteral("GPString"));
    EXPECT_EQ(wrapper.defaultValue(), nullptr);
}

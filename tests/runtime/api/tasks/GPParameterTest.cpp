// Geoprocessing values read from and written to the service's JSON through
// the factory and each kind.

#include "core/variant_to_json.h"
#include "tasks/GPBoolean.h"
#include "tasks/GPDataFile.h"
#include "tasks/GPDate.h"
#include "tasks/GPDouble.h"
#include "tasks/GPLinearUnit.h"
#include "tasks/GPLong.h"
#include "tasks/GPParameter.h"
#include "tasks/GPString.h"
#include "tasks/GP_parameter_impl.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QSequentialIterable>
#include <QVariant>

#include <cmath>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

// With a null parent no QObject owns the result, so the unique_ptr is what deletes it. A null
// pointer is how the factory refuses a text.
std::unique_ptr<GPParameter> read(const char* json)
{
    return std::unique_ptr<GPParameter>(GPParameter::fromJson(QString::fromUtf8(json), nullptr));
}

// A Qt message handler is a plain function without context, so the list it fills is reached
// through file-scope pointers.
QtMessageHandler previous_handler = nullptr;
QStringList* captured = nullptr;

// Keeps the text and drops the message type, so the "WARNING: " that BaseWarns expects has to
// stand in the message itself.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (captured)
        captured->append(message);
}

} // namespace

TEST(GPParameterTest, FactoryPicksTheKindByItsExactName)
{
    const char* names[] = { "GPLong", "GPBoolean", "GPDouble", "GPString", "GPDataFile", "GPDate", "GPLinearUnit" };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto parameter = read(QStringLiteral(R"({"paramName":"n","dataType":"%1"})").arg(QLatin1String(name)).toUtf8());
        ASSERT_TRUE(parameter);
        EXPECT_EQ(parameter->dataType(), QLatin1String(name));
        EXPECT_EQ(parameter->paramName(), QStringLiteral("n"));
        // dataType() could merely repeat the text that was read; the meta-object's class name,
        // namespace included, shows which class was built.
        EXPECT_EQ(QString::fromLatin1(parameter->metaObject()->className()),
            QStringLiteral("VexaRuntimeQt::") + QLatin1String(name));
    }
    // Refusal is a null pointer, not a parameter of some default kind: the valid value 5 does not
    // help a name in the wrong case.
    EXPECT_FALSE(read(R"({"paramName":"n","dataType":"gplong","value":5})"));
    EXPECT_FALSE(read(R"({"paramName":"n","dataType":"GPThing","value":5})"));
    EXPECT_FALSE(read(R"({"paramName":"n","value":5})"));
    EXPECT_FALSE(read("not json"));
}

TEST(GPParameterTest, SimpleValuesReadAndWrittenBack)
{
    auto number = read(R"({"paramName":"n","dataType":"GPLong","value":5})");
    EXPECT_EQ(static_cast<GPLong*>(number.get())->value(), 5);
    EXPECT_EQ(number->generateRequestParams(),
        (QVariantMap { { "paramName", "n" }, { "dataType", "GPLong" }, { "value", qint64(5) } }));

    // The unique_ptr is a temporary that lives to the end of the full expression, so the parameter
    // still exists when value() reads it.
    EXPECT_FALSE(static_cast<GPBoolean*>(read(R"({"dataType":"GPBoolean","value":false})").get())->value());
    EXPECT_TRUE(static_cast<GPBoolean*>(read(R"({"dataType":"GPBoolean","value":true})").get())->value());

    // 2014-01-01T00:00:00Z, beyond 32 bits.
    auto date = read(R"({"dataType":"GPDate","value":1388534400000})");
    EXPECT_EQ(static_cast<GPDate*>(date.get())->value(), QDateTime(QDate(2014, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(date->generateValueParams(), QVariant(qint64(1388534400000)));
    // All thirteen digits have to appear; a number printed with six significant digits, as
    // 1.38853e+12, would lose the day.
    EXPECT_EQ(variant_to_json(date->generateValueParams()), QStringLiteral("1388534400000"));

    // An object given for a string yields a text found among its members. "second" comes first
    // both as written (b, a, c) and by sorted key (a, b, c), where a holds an object and is passed
    // over.
    auto text = read(R"({"dataType":"GPString","value":{"b":"second","a":{"x":1},"c":"third"}})");
    EXPECT_EQ(static_cast<GPString*>(text.get())->value(), QStringLiteral("second"));
    auto size = read(R"({"dataType":"GPString","value":"12345"})");
    EXPECT_EQ(static_cast<GPString*>(size.get())->value(), QStringLiteral("12345"));

    auto real = read(R"({"dataType":"GPDouble","value":2.5})");
    EXPECT_EQ(static_cast<GPDouble*>(real.get())->value(), 2.5);
    // An unset double is NaN, not zero as for GPLong. NaN is unequal to itself, hence isnan()
    // rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(GPDouble(QStringLiteral("d")).value()));

    auto unit = read(R"({"dataType":"GPLinearUnit","value":{"distance":"far","units":"vexaMeters"}})");
    EXPECT_EQ(static_cast<GPLinearUnit*>(unit.get())->distance(), 0.0);
    EXPECT_EQ(unit->generateValueParams(), (QVariantMap { { "distance", 0.0 }, { "units", "vexaMeters" } }));
}

TEST(GPParameterTest, UnsetValuesStartNeutral)
{
    // Read before anything was set or read: the natural zero.
    EXPECT_FALSE(GPBoolean(QStringLiteral("b")).value());
    EXPECT_EQ(GPLong(QStringLiteral("l")).value(), 0);
    // An unset date is an invalid QDateTime; a stored 0 would read as the start of 1970 instead.
    EXPECT_FALSE(GPDate(QStringLiteral("d")).value().isValid());
    auto missing = read(R"({"dataType":"GPLong","value":null})");
    EXPECT_EQ(static_cast<GPLong*>(missing.get())->value(), 0);
}

TEST(GPParameterTest, DataFileUrl)
{
    GPDataFile file(QStringLiteral("f"));
    EXPECT_FALSE(file.generateValueParams().isValid());
    file.fromJson(QStringLiteral(R"({"url":"http://127.0.0.1/a.tpk"})"));
    // An empty url does not replace the one read before it, so the first still stands below.
    file.fromJson(QStringLiteral(R"({"url":""})"));
    EXPECT_EQ(file.url(), QUrl(QStringLiteral("http://127.0.0.1/a.tpk")));
    EXPECT_EQ(file.generateValueParams(), QVariant(QStringLiteral("http://127.0.0.1/a.tpk")));
}

TEST(GPParameterTest, ClonesAreIndependentAndOfTheSameKind)
{
    GPLong source(QStringLiteral("l"));
    source.setValue(7);
    std::unique_ptr<GPParameter> copy(source.clone(nullptr));
    ASSERT_TRUE(qobject_cast<GPLong*>(copy.get()));
    EXPECT_EQ(copy->paramName(), QStringLiteral("l"));
    static_cast<GPLong*>(copy.get())->setValue(9);
    EXPECT_EQ(source.value(), 7);
}

TEST(GPParameterTest, BaseWarns)
{
    QStringList messages;
    captured = &messages;
    previous_handler = qInstallMessageHandler(capture);
    GPParameter base(new GP_parameter_impl, nullptr);
    base.fromJson(QStringLiteral("{}"));
    const QVariant value = base.generateValueParams();
    // The handler goes back before captured is cleared and before messages goes out of scope,
    // since capture() writes through that pointer to this local list.
    qInstallMessageHandler(previous_handler);
    captured = nullptr;
    EXPECT_FALSE(value.isValid());
    // The handler was in place before the base was built, so the exact list also shows that
    // construction itself logs nothing.
    EXPECT_EQ(messages,
        (QStringList { "WARNING: GPParameter::fromJson() called.", "WARNING: GPParameter::generateValueParams() called." }));
}

TEST(GPParameterTest, MetaTypesAndSequentialIteration)
{
    GPParameter::registerMetaTypes();
    // Lookup by name knows only registered spellings; the one without the namespace is a name of
    // its own.
    EXPECT_NE(QMetaType::type("GPParameter*"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("QList<VexaRuntimeQt::GPParameter*>"), int(QMetaType::UnknownType));
    GPLong a(QStringLiteral("a"));
    GPString b(QStringLiteral("b"));
    const QVariant list = QVariant::fromValue(QList<GPParameter*> { &a, &b });
    ASSERT_TRUE(list.canConvert<QVariantList>());
    QStringList names;
    for (const QVariant& element : list.value<QSequentialIterable>())
        names.append(element.value<GPParameter*>()->paramName());
    EXPECT_EQ(names, (QStringList { "a", "b" }));
}

// Fields with the typed value rule, the domain factory and the domains'
// JSON signals, feature types with their domain and template caches.

#include "FeaturesFixture.h"

#include "features/QmlCodedValueDomain.h"
#include "features/QmlDomainFactory.h"
#include "features/QmlFeatureTemplate.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlInheritedDomain.h"
#include "features/QmlRangeDomain.h"

#include "features/CodedValueDomain.h"
#include "features/FeatureType.h"
#include "features/Field.h"

#include <QDateTime>
#include <QSignalSpy>

#include <memory>

namespace {

// Builds fields, domains and feature types from JSON and checks what their QML wrappers answer and
// emit. fieldOf makes the input for the field tests: with "vexaFieldTypeOID" and no domain it
// parses {"name":"f","type":"vexaFieldTypeOID"}, while a domain is inserted as raw text and so
// must be valid JSON itself. Domains read from a field are new wrappers that the test deletes;
// those of a feature type are cached and belong to the type.
VexaRuntimeQt::Field fieldOf(const QString& type, const QString& domain = QString())
{
    VexaRuntimeQt::Field field;
    // Both places are filled by one call of arg, so a percent sign with a digit inside the domain
    // text would not be replaced in turn.
    field.setJson(QStringLiteral(R"({"name":"f","type":"%1"%2})")
                      .arg(type, domain.isEmpty() ? QString() : QStringLiteral(R"(,"domain":)") + domain));
    return field;
}

} // namespace

TEST_F(FeaturesFixture, fieldTypeStringsAndValueTypes)
{
    // The position in this list is the numeric field type, so the order matters. It covers 0 to
    // 13, where 0 is the type without a name; 14 and -1 test the values just outside.
    const QStringList names { "", "vexaFieldTypeInteger", "vexaFieldTypeSmallInteger", "vexaFieldTypeDouble",
        "vexaFieldTypeSingle", "vexaFieldTypeDate", "vexaFieldTypeString", "vexaFieldTypeGeometry", "vexaFieldTypeOID",
        "vexaFieldTypeBlob", "vexaFieldTypeGlobalID", "vexaFieldTypeGUID", "vexaFieldTypeRaster", "vexaFieldTypeXML" };
    for (int type = 0; type < names.size(); ++type)
        EXPECT_EQ(QmlField::fieldTypeString(type), names[type]) << type;
    EXPECT_EQ(QmlField::fieldTypeString(14), QString());
    EXPECT_EQ(QmlField::fieldTypeString(-1), QString());

    QmlField declared;
    EXPECT_EQ(declared.fieldType(), QmlEnums::FieldTypeNoType);
    EXPECT_EQ(declared.fieldTypeString(), QString());
    EXPECT_TRUE(declared.name().isEmpty());
    EXPECT_EQ(declared.domain(), nullptr);
    EXPECT_EQ(QmlField(fieldOf("vexaFieldTypeOID"), nullptr).fieldTypeString(), QStringLiteral("vexaFieldTypeOID"));
}

TEST_F(FeaturesFixture, convertValueTypeTable)
{
    // The flag is the expected return value, and out is what the variant must hold afterwards.
    // Where the flag is false, out equals in: a value that is not converted stays untouched.
    struct Case
    {
        const char* type;
        QVariant in;
        bool converted;
        QVariant out;
    };
    // In UTC, so that the expected dates do not depend on the time zone of the machine.
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    // False has three reasons here: the value already has the right type (42), its text cannot be
    // read ("forty", "soon"), or the type has no conversion (the geometry type and "nothing"). The
    // OID value is 2^53 + 1, which a double cannot hold; a detour through double would end in 992
    // and not 993. Numbers for dates count milliseconds, so 1000 becomes one second after the
    // epoch.
    const Case cases[] = {
        { "vexaFieldTypeInteger", QVariant("42"), true, QVariant(42) },
        { "vexaFieldTypeInteger", QVariant(42), false, QVariant(42) },
        { "vexaFieldTypeInteger", QVariant("forty"), false, QVariant("forty") },
        { "vexaFieldTypeDouble", QVariant("2.5"), true, QVariant(2.5) },
        { "vexaFieldTypeString", QVariant(7), true, QVariant("7") },
        { "vexaFieldTypeOID", QVariant("9007199254740993"), true, QVariant(qint64(9007199254740993LL)) },
        { "vexaFieldTypeDate", QVariant(1.5e12), true,
            QVariant(QDateTime::fromString("2017-07-14T02:40:00Z", Qt::ISODate)) },
        { "vexaFieldTypeDate", QVariant(1000), true, QVariant(epoch.addSecs(1)) },
        { "vexaFieldTypeDate", QVariant("soon"), false, QVariant("soon") },
        { "vexaFieldTypeGeometry", QVariant("g"), false, QVariant("g") },
        { "nothing", QVariant(1), false, QVariant(1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.in.toString().toStdString());
        // convertValueType changes its argument in place, so it gets a copy of the constant table
        // entry.
        QVariant value = c.in;
        EXPECT_EQ(QmlField::convertValueType(value, fieldOf(c.type)), c.converted);
        EXPECT_EQ(value, c.out);
        // The type is compared separately because two variants can be equal across types, such as
        // a 32-bit and a 64-bit integer of the same value.
        EXPECT_EQ(value.userType(), c.out.userType());
    }
}

TEST_F(FeaturesFixture, domainFactoryByType)
{
    EXPECT_EQ(QmlDomainFactory::create(nullptr, nullptr), nullptr);
    const QmlField coded(
        fieldOf("vexaFieldTypeInteger",
            R"({"type":"codedValue","name":"d","codedValues":[{"code":1,"name":"one"},{"code":2,"name":"two"}]})"),
        nullptr);
    std::unique_ptr<QmlDomain> domain(coded.domain());
    // domain() answers the base type; the "type" entry of the JSON decides which wrapper class is
    // behind it, and the cast proves the choice.
    auto* codedDomain = qobject_cast<QmlCodedValueDomain*>(domain.get());
    ASSERT_TRUE(codedDomain);
    EXPECT_EQ(codedDomain->domainType(), QmlEnums::DomainTypeCodedValue);
    // A script that reads the domain leaves it to the collector. Here no script ever gets it, so
    // the unique_ptr deletes it.
    EXPECT_EQ(QQmlEngine::objectOwnership(codedDomain), QQmlEngine::JavaScriptOwnership);
    const QVariantList values = codedDomain->codedValues();
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].toMap().value("code").userType(), QMetaType::Int) << "integer codes stay integers";
    EXPECT_EQ(values[1].toMap(), (QVariantMap { { "code", 2 }, { "name", "two" } }));
    std::unique_ptr<QmlDomain> again(coded.domain());
    EXPECT_NE(again.get(), domain.get()) << "a new wrapper per read";

    const QmlField range(fieldOf("vexaFieldTypeDouble", R"({"type":"range","name":"r","range":[1,5]})"), nullptr);
    std::unique_ptr<QmlDomain> rangeDomain(range.domain());
    ASSERT_TRUE(qobject_cast<QmlRangeDomain*>(rangeDomain.get()));
    EXPECT_EQ(static_cast<QmlRangeDomain*>(rangeDomain.get())->maxValue(), 5);
    const QmlField inherited(fieldOf("vexaFieldTypeDouble", R"({"type":"inherited","name":"i"})"), nullptr);
    std::unique_ptr<QmlDomain> inheritedDomain(inherited.domain());
    EXPECT_TRUE(qobject_cast<QmlInheritedDomain*>(inheritedDomain.get()));
}

TEST_F(FeaturesFixture, domainJsonSignalsAndNames)
{
    QmlCodedValueDomain coded;
    QStringList order;
    QObject::connect(&coded, &QmlCodedValueDomain::codedValuesChanged, [&] { order << "codedValues"; });
    QObject::connect(&coded, &QmlDomain::domainNameChanged, [&] { order << "domainName"; });
    EXPECT_TRUE(coded.codedValues().isEmpty());
    coded.setJson(QVariantMap { { "type", "codedValue" }, { "name", "d" },
        { "codedValues", QVariantList { QVariantMap { { "code", "a" }, { "name", "A" } } } } });
    // The signal for the domain's own content comes before the one for the name; the range domain
    // below keeps the same order with min, max and then the name.
    EXPECT_EQ(order, (QStringList { "codedValues", "domainName" }));
    // This read fills the cache with one value. The next write brings two, so a cache that was
    // kept would still answer 1.
    ASSERT_EQ(coded.codedValues().size(), 1);
    coded.setJson(QVariantMap { { "type", "codedValue" }, { "name", "d" },
        { "codedValues",
            QVariantList { QVariantMap { { "code", "b" }, { "name", "B" } },
                QVariantMap { { "code", "c" }, { "name", "C" } } } } });
    EXPECT_EQ(coded.codedValues().size(), 2) << "a JSON write empties the cache";

    // Drops what the second setJson recorded, so that the list shows only the name writes.
    order.clear();
    coded.setDomainName("d");
    EXPECT_TRUE(order.isEmpty()) << "the same name emits nothing";
    coded.setDomainName("e");
    EXPECT_EQ(order, QStringList { "domainName" });
    EXPECT_EQ(coded.domainName(), QStringLiteral("e"));

    QmlRangeDomain range;
    order.clear();
    QObject::connect(&range, &QmlRangeDomain::minValueChanged, [&] { order << "min"; });
    QObject::connect(&range, &QmlRangeDomain::maxValueChanged, [&] { order << "max"; });
    QObject::connect(&range, &QmlDomain::domainNameChanged, [&] { order << "domainName"; });
    range.setJson(QVariantMap { { "type", "range" }, { "name", "r" }, { "range", QVariantList { 2, 8 } } });
    EXPECT_EQ(order, (QStringList { "min", "max", "domainName" }));
    EXPECT_EQ(range.minValue(), 2);

    QmlInheritedDomain inherited;
    QSignalSpy name(&inherited, &QmlDomain::domainNameChanged);
    inherited.setJson(QVariantMap { { "type", "inherited" }, { "name", "i" } });
    // An inherited domain has no content of its own to announce, so the name is its only signal
    // tested here.
    EXPECT_EQ(name.count(), 1);
}

TEST_F(FeaturesFixture, featureTypeDomainsLiveWithTheType)
{
    VexaRuntimeQt::FeatureType rtType;
    rtType.setJson(QStringLiteral(
        R"({"id":"7","name":"Trees","domains":{"kind":{"type":"codedValue","name":"k","codedValues":[{"code":1,"name":"oak"}]},"height":{"type":"range","name":"h","range":[0,90]}},
           "templates":[{"name":"Oak","description":"An oak","drawingTool":"vexaFeatureEditToolPoint","prototype":{"attributes":{"kind":1}}}]})"));
    auto* type = new QmlFeatureType(rtType, nullptr);
    // The collector runs further down. Ownership by C++ keeps it away from the type, which is left
    // to the unique_ptr alone.
    QQmlEngine::setObjectOwnership(type, QQmlEngine::CppOwnership);
    std::unique_ptr<QmlFeatureType> owner(type);
    EXPECT_EQ(type->featureTypeId(), QStringLiteral("7"));
    const QVariantMap domains = type->domains();
    // A QVariantMap sorts its keys, so "height" comes first although the JSON names "kind" first.
    ASSERT_EQ(domains.keys(), (QStringList { "height", "kind" }));
    // A QPointer becomes null when its object is deleted. That lets the test ask after the
    // collection whether the domain survived, and at the end whether it went.
    QPointer<QObject> kind = domains.value("kind").value<QObject*>();
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->parent(), type) << "the cache's wrappers are the type's children";
    EXPECT_EQ(type->domains().value("kind").value<QObject*>(), kind.data()) << "cached";

    // The collector takes what no script holds; the type's children stay.
    engine->newQObject(kind);
    collect();
    ASSERT_TRUE(kind);
    EXPECT_EQ(static_cast<QmlCodedValueDomain*>(kind.data())->codedValues().size(), 1);

    QQmlListProperty<QmlFeatureTemplate> templates = type->templates();
    ASSERT_EQ(templates.count(&templates), 1);
    // Unlike the domains, a template read from the list is deleted by the test.
    std::unique_ptr<QmlFeatureTemplate> first(templates.at(&templates, 0));
    EXPECT_EQ(first->name(), QStringLiteral("Oak"));
    EXPECT_FALSE(first->prototype().isEmpty());
    // The list has one entry, so 5 is out of range. The answer is an empty template and not null,
    // and it too must be deleted.
    std::unique_ptr<QmlFeatureTemplate> outside(templates.at(&templates, 5));
    EXPECT_TRUE(outside->name().isEmpty());

    // Deleting a QObject deletes its children, so the cached domain goes here without a delete of
    // its own.
    owner.reset();
    EXPECT_FALSE(kind) << "and go with it";
}

// Fields and their domains: type literals, conversions, the writer's keys,
// deep copies, the domain recogniser and each domain's JSON.

#include "features/CodedValueDomain.h"
#include "features/DomainType.h"
#include "features/Field.h"
#include "features/InheritedDomain.h"
#include "features/RangeDomain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace VexaRuntimeQt;

namespace FieldDomainTest {

// Gives each text a fresh Field, so nothing kept from an earlier read can reach the next case.
Field field_of(const QString& json)
{
    Field field;
    field.setJson(json);
    return field;
}

TEST(FieldDomainTest, TypeLiteralsAndUnknownOnesWrittenBackUnchanged)
{
    // The index is the expected type code. Code 0 goes with the empty literal and also serves for
    // literals that are not recognised.
    const char* literals[] = { "", "vexaFieldTypeInteger", "vexaFieldTypeSmallInteger", "vexaFieldTypeDouble",
        "vexaFieldTypeSingle", "vexaFieldTypeDate", "vexaFieldTypeString", "vexaFieldTypeGeometry", "vexaFieldTypeOID",
        "vexaFieldTypeBlob", "vexaFieldTypeGlobalID", "vexaFieldTypeGUID", "vexaFieldTypeRaster", "vexaFieldTypeXML" };
    for (int code = 0; code <= 13; ++code) {
        SCOPED_TRACE(code);
        const Field field = field_of(QStringLiteral("{\"type\":\"%1\"}").arg(QLatin1String(literals[code])));
        EXPECT_EQ(field.fieldType(), code);
        EXPECT_EQ(field.fieldTypeString(), QLatin1String(literals[code]));
    }
    // Matching is case-sensitive, so this literal gets code 0, yet its text is kept and written
    // back. The empty alias is written too, while "editable" and "length" are left out because
    // they are false and 0.
    const Field lower = field_of(QStringLiteral(R"({"type":"vexafieldtypeoid","name":"id"})"));
    EXPECT_EQ(lower.fieldType(), 0);
    EXPECT_EQ(lower.toJson(), QStringLiteral(R"({"alias":"","name":"id","type":"vexafieldtypeoid"})"));
}

TEST(FieldDomainTest, EditableAndLengthFollowQtsConversions)
{
    struct Case
    {
        const char* json;
        bool editable;
        int length;
    };
    // Text counts as true unless it is empty, "0" or "false" in any case. A length of 2.6 rounds
    // to 3, the text "7" is read as 7, and both "x" and a number too large for an int give 0.
    const Case cases[] = {
        { R"({"editable":1,"length":5})", true, 5 },
        { R"({"editable":true,"length":"7"})", true, 7 },
        { R"({"editable":"yes","length":2.6})", true, 3 },
        { R"({"editable":"FALSE","length":"x"})", false, 0 },
        { R"({"editable":"0","length":99999999999})", false, 0 },
        { R"({"editable":"","length":-4})", false, -4 },
        { R"({"editable":{}})", false, 0 },
        { "{}", false, 0 },
        { "not json", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Field field = field_of(QString::fromUtf8(c.json));
        EXPECT_EQ(field.isEditable(), c.editable);
        EXPECT_EQ(field.length(), c.length);
        const QString written = field.toJson();
        // Both keys are written only when they say something: "editable" when true, "length" when
        // above 0. A length of -4 is therefore held by the getter but missing from the JSON.
        EXPECT_EQ(written.contains(QLatin1String("\"editable\"")), c.editable);
        EXPECT_EQ(written.contains(QLatin1String("\"length\"")), c.length > 0);
    }
}

TEST(FieldDomainTest, WrittenKeysInOrderAndCopiesCloneTheDomain)
{
    const Field field = field_of(QStringLiteral(
        R"({"type":"vexaFieldTypeString","name":"kind","alias":"Kind","length":8,"editable":true,
            "domain":{"type":"codedValue","name":"Kinds","codedValues":[{"code":"A","name":"Alpha"}]}})"));
    // Compares the whole text, so it also fixes the alphabetical order of the keys, in the field
    // as well as in the domain nested inside it.
    EXPECT_EQ(field.toJson(),
        QStringLiteral(
            R"({"alias":"Kind","domain":{"codedValues":[{"code":"A","name":"Alpha"}],"name":"Kinds",)"
            R"("type":"codedValue"},"editable":true,"length":8,"name":"kind","type":"vexaFieldTypeString"})"));
    ASSERT_NE(field.domain(), nullptr);
    {
        Field copy(field);
        ASSERT_NE(copy.domain(), nullptr);
        EXPECT_NE(copy.domain(), field.domain());
        EXPECT_EQ(copy.domain()->type(), DomainTypeCodedValue);
        // Renames through the copy: if both fields pointed to one domain, the new name would show
        // in the original below.
        copy.domain()->setName(QStringLiteral("changed"));
    }
    EXPECT_EQ(field.domain()->name(), QStringLiteral("Kinds"));

    // A domain of no kind keeps the current one.
    Field kept(field);
    // An empty "codedValues" list does not make a domain even with "type" given, just as in the
    // recogniser's "E" case below, so there is nothing to replace "Kinds" with.
    kept.setJson(QStringLiteral(R"({"name":"kind","domain":{"type":"codedValue","codedValues":[]}})"));
    ASSERT_NE(kept.domain(), nullptr);
    EXPECT_EQ(kept.domain()->name(), QStringLiteral("Kinds"));
}

TEST(FieldDomainTest, TheRecogniserPrefersRangeThenCodedValuesThenInherited)
{
    // A type below 0 means that no domain is expected; the name is then not looked at.
    struct Case
    {
        const char* json;
        int type;
        const char* name;
    };
    // The members present decide before the "type" text does: "range" wins over "codedValues", and
    // coded values win over a type of "INHERITED". The word "Inherited" itself is matched in any
    // case. Two null bounds still make a range, but an object in place of the array does not.
    const Case cases[] = {
        { R"({"type":"Inherited","name":"D"})", DomainTypeInherited, "D" },
        { R"({"type":"INHERITED","name":"D","codedValues":[{"code":1,"name":"one"}]})", DomainTypeCodedValue, "D" },
        { R"({"type":"codedValue","name":"C","codedValues":[{"code":1,"name":"one"}],"range":[0,1]})", DomainTypeRange,
            "C" },
        { R"({"type":"range","name":"R","range":[null,null]})", DomainTypeRange, "R" },
        { R"({"type":"codedValue","name":"E","codedValues":[]})", -1, "" },
        { R"({"type":"","name":"N"})", -1, "" },
        { R"({"range":{}})", -1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without a parent nothing else deletes the result, so the smart pointer takes it over.
        std::unique_ptr<Domain> domain(domain_from_json(QString::fromUtf8(c.json), nullptr));
        if (c.type < 0) {
            EXPECT_EQ(domain, nullptr);
            // Leaves before the checks below, which would dereference the null domain.
            continue;
        }
        ASSERT_NE(domain, nullptr);
        EXPECT_EQ(domain->type(), c.type);
        EXPECT_EQ(domain->name(), QLatin1String(c.name));
    }
}

TEST(FieldDomainTest, CodedValuesKeepTheirKindsAndAreNotAppendedTwice)
{
    CodedValueDomain domain;
    // Of the seven entries four are kept. The bare number, the empty object and the null are
    // dropped, while an entry whose code is an object stays because it still has its members.
    const QString json = QStringLiteral(
        R"({"name":"K","codedValues":[{"code":"A","name":"a"},{"code":2,"name":"b"},{"code":2.6,"name":"c"},)"
        R"({"code":{},"name":"d"},5,{},null]})");
    domain.setJson(json);
    // The second read must replace the list; appending would give 8 values instead of 4.
    domain.setJson(json);
    const auto values = domain.codedValues();
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0].first.type(), QVariant::String);
    EXPECT_EQ(values[1].first, 2);
    // Checks the stored kind as well, because QVariant's comparison can convert between kinds and
    // would let a number of another type pass.
    EXPECT_EQ(values[1].first.type(), QVariant::Int);
    // Codes that are not whole numbers are brought to int: 2.6 rounds to 3, and the object given
    // as a code becomes 0.
    EXPECT_EQ(values[2].first, 3);
    EXPECT_EQ(values[3].first, 0);
    EXPECT_EQ(domain.toJson(),
        QStringLiteral(R"({"codedValues":[{"code":"A","name":"a"},{"code":2,"name":"b"},{"code":3,"name":"c"},)"
                       R"({"code":0,"name":"d"}],"name":"K","type":"codedValue"})"));
}

TEST(FieldDomainTest, RangeReadsOnlyTwoBoundsAndWritesWhatItReads)
{
    RangeDomain range;
    // NaN stands for a bound that is not set. It compares unequal even to itself, so std::isnan is
    // needed here in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(range.minValue()));
    EXPECT_TRUE(std::isnan(range.maxValue()));
    // Mended: the writer's form is the reader's, a NaN bound as null.
    EXPECT_EQ(range.toJson(), QStringLiteral(R"({"name":"","range":[null,null],"type":"range"})"));
    range.setJson(QStringLiteral(R"({"range":[5]})"));
    EXPECT_TRUE(std::isnan(range.minValue()));
    range.setJson(QStringLiteral(R"({"range":[0,100],"name":"ignored"})"));
    EXPECT_EQ(range.minValue(), 0);
    EXPECT_EQ(range.maxValue(), 100);
    // The range's own reader leaves the name alone. A range made by domain_from_json does carry
    // its name, as the "R" case above shows.
    EXPECT_TRUE(range.name().isEmpty());
    // An array of three bounds is ignored as a whole, so the maximum stays 100 and does not become
    // 2.
    range.setJson(QStringLiteral(R"({"range":[1,2,3]})"));
    EXPECT_EQ(range.maxValue(), 100);

    range.setName(QStringLiteral("R"));
    range.setJson(QStringLiteral(R"({"range":[null,2.5]})"));
    // Sends a half-open range through its own text: the null bound is read as NaN, written as null
    // and read as NaN again, while 2.5 is kept.
    RangeDomain back;
    back.setJson(range.toJson());
    EXPECT_TRUE(std::isnan(back.minValue()));
    EXPECT_EQ(back.maxValue(), 2.5);

    QObject owner;
    std::unique_ptr<Domain> clone(range.clone(nullptr));
    // The cast gives null unless the clone is a real RangeDomain, so this also shows that the
    // dynamic type is kept.
    auto* as_range = qobject_cast<RangeDomain*>(clone.get());
    ASSERT_NE(as_range, nullptr);
    EXPECT_EQ(as_range->maxValue(), 2.5);
    EXPECT_EQ(as_range->name(), QStringLiteral("R"));
    EXPECT_EQ(as_range->parent(), nullptr);
    as_range->setName(QStringLiteral("other"));
    EXPECT_EQ(range.name(), QStringLiteral("R"));
    // With a parent given, Qt's object tree deletes the clone when owner goes out of scope, so no
    // smart pointer may hold it as well.
    Domain* owned = range.clone(&owner);
    EXPECT_EQ(owned->parent(), &owner);
}

TEST(FieldDomainTest, InheritedAndBaseDomainsWriteTheirNames)
{
    InheritedDomain inherited(QStringLiteral("I"), nullptr);
    EXPECT_EQ(inherited.toJson(), QStringLiteral(R"({"name":"I","type":"inherited"})"));
    // The reader must not rename an inherited domain; its name comes from the constructor here.
    inherited.setJson(QStringLiteral(R"({"name":"other"})"));
    EXPECT_EQ(inherited.name(), QStringLiteral("I"));
    std::unique_ptr<Domain> clone(inherited.clone(nullptr));
    EXPECT_NE(qobject_cast<InheritedDomain*>(clone.get()), nullptr);
    CodedValueDomain coded;
    std::unique_ptr<Domain> coded_clone(coded.clone(nullptr));
    EXPECT_NE(qobject_cast<CodedValueDomain*>(coded_clone.get()), nullptr);
}

} // namespace FieldDomainTest

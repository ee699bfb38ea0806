/*
 * Takes feature types, their templates, their domains and the drawing tool names from JSON text to
 * objects and back. One shared text, type_json, feeds most of the type tests: setJson reads it,
 * the getters are compared with it, and toJson is read back through Qt's own parser and by a
 * second FeatureType. The copy test follows domain ownership with QPointer, which turns null when
 * the object it watches is destroyed. The template test calls setJson repeatedly on one object, so
 * its later checks depend on what the earlier reads left there.
 */
#include "features/CodedValueDomain.h"
#include "features/Domain.h"
#include "features/DrawingTool.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"

#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace feature_type_test {

using namespace VexaRuntimeQt;

// Parses with Qt alone, so written text is judged independently of the class's own reader. Text
// that is not a JSON object gives an empty map, and the checks on its keys then fail.
QVariantMap parsed(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).toVariant().toMap();
}

// The numeric id is expected back as the text "3", and the empty "NONE" object as a null domain
// held under its key. The attributes mix a number and a string so that both kinds are covered.
const QString type_json = QStringLiteral(R"({
  "id": 3, "name": "Main",
  "domains": {
    "KIND": {"type": "codedValue", "name": "Kinds", "codedValues": [{"name": "Big", "code": 1}, {"name": "Small", "code": 2}]},
    "SIZE": {"type": "range", "name": "Sizes", "range": [0, 10]},
    "NONE": {}
  },
  "templates": [
    {"name": "Big main", "description": "d", "drawingTool": "vexaFeatureEditToolCircle",
     "prototype": {"attributes": {"KIND": 1, "LABEL": "x"}}}
  ]
})");

TEST(FeatureTypeTest, DrawingToolsBothWays)
{
    // The position in this list is the expected enum value, so index 1 pairs with "Circle" and
    // index 7 with "None". Reordering either the list or the enum fails the test.
    const QStringList literals { "AutoCompletePolygon", "Circle", "DownArrow", "Ellipse", "Freehand", "LeftArrow",
        "Line", "None", "Point", "Polygon", "Rectangle", "RightArrow", "Text", "Triangle", "UpArrow" };
    for (int tool = 0; tool < literals.size(); ++tool) {
        const QString literal = QStringLiteral("vexaFeatureEditTool") + literals.at(tool);
        EXPECT_EQ(drawing_tool_to_text(tool), literal);
        EXPECT_EQ(drawing_tool_from_text(literal), tool);
    }
    // Only the full prefixed literal is recognised; a bare lower-case name falls back to no tool.
    // In the other direction, numbers outside the list, above or below, give the "None" literal.
    EXPECT_EQ(drawing_tool_from_text(QStringLiteral("circle")), DrawingToolNoTool);
    EXPECT_EQ(drawing_tool_to_text(99), QStringLiteral("vexaFeatureEditToolNone"));
    EXPECT_EQ(drawing_tool_to_text(-1), QStringLiteral("vexaFeatureEditToolNone"));
}

TEST(FeatureTypeTest, TypeReadsIdsDomainsAndTemplates)
{
    FeatureType type;
    type.setJson(type_json);
    EXPECT_EQ(type.featureTypeId(), QStringLiteral("3"));
    EXPECT_EQ(type.name(), QStringLiteral("Main"));
    const QMap<QString, Domain*> domains = type.domains();
    ASSERT_EQ(domains.size(), 3);
    // QMap::value also gives null for a key that is missing, so it is the size of 3 above that
    // shows "NONE" is really held.
    EXPECT_EQ(domains.value("NONE"), nullptr);
    ASSERT_NE(domains.value("KIND"), nullptr);
    EXPECT_EQ(domains.value("KIND")->name(), QStringLiteral("Kinds"));
    ASSERT_NE(domains.value("SIZE"), nullptr);
    ASSERT_EQ(type.templates().size(), 1);
    const FeatureTemplate feature_template = type.templates().first();
    EXPECT_EQ(feature_template.drawingTool(), DrawingToolCircle);
    EXPECT_EQ(feature_template.prototype().value("KIND").toInt(), 1);
    EXPECT_EQ(feature_template.prototype().value("LABEL").toString(), QStringLiteral("x"));
}

TEST(FeatureTypeTest, TypeJsonReadsBackEqual)
{
    FeatureType type;
    type.setJson(type_json);
    const QString json = type.toJson();
    const QVariantMap written = parsed(json);
    EXPECT_EQ(written.value("id"), QStringLiteral("3"));
    // The null domain is not written; the others with their values.
    const QVariantMap domains = written.value("domains").toMap();
    EXPECT_EQ(domains.keys(), (QStringList { "KIND", "SIZE" }));
    EXPECT_EQ(domains.value("KIND").toMap().value("codedValues").toList().size(), 2);
    EXPECT_EQ(domains.value("SIZE").toMap().value("range").toList().size(), 2);
    // The prototype getter returns the attributes directly, while the written form wraps them in
    // "attributes" again.
    EXPECT_EQ(written.value("templates").toList().first().toMap().value("prototype").toMap(),
        (QVariantMap { { "attributes", QVariantMap { { "KIND", 1 }, { "LABEL", "x" } } } }));

    FeatureType again;
    again.setJson(json);
    // The first write already dropped the null domain, so a second read and write must change
    // nothing more, down to the exact text.
    EXPECT_EQ(again.toJson(), json);
    ASSERT_NE(again.domains().value("KIND"), nullptr);
    EXPECT_EQ(again.domains().value("KIND")->type(), type.domains().value("KIND")->type());
    EXPECT_EQ(again.templates().first().prototype(), type.templates().first().prototype());
}

TEST(FeatureTypeTest, EmptyMembersAndNumbersAsIds)
{
    FeatureType type;
    type.setJson(QStringLiteral(R"({"id":"A","domains":{},"templates":[]})"));
    EXPECT_EQ(type.featureTypeId(), QStringLiteral("A"));
    EXPECT_TRUE(type.domains().isEmpty());
    EXPECT_TRUE(type.templates().isEmpty());
    // An array has no members to read, so the id "A" from the read before must be cleared and not
    // kept.
    type.setJson(QStringLiteral("[]"));
    EXPECT_EQ(type.featureTypeId(), QString());
}

TEST(FeatureTypeTest, CopiesCloneTheDomains)
{
    // Held by pointer so that the source can be destroyed at a chosen moment while the assigned
    // object lives on.
    auto source = std::make_unique<FeatureType>();
    source->setJson(type_json);
    QPointer<Domain> source_domain = source->domains().value("KIND");
    {
        FeatureType copy(*source);
        EXPECT_NE(copy.domains().value("KIND"), source_domain.data());
        EXPECT_EQ(copy.domains().value("KIND")->toJson(), source_domain->toJson());
        EXPECT_EQ(copy.domains().value("NONE"), nullptr);
    }
    // The copy ended with the block above. Had it shared the domain instead of cloning it, its
    // destructor would have taken the source's domain with it.
    EXPECT_FALSE(source_domain.isNull());
    FeatureType assigned;
    assigned = *source;
    QPointer<Domain> assigned_domain = assigned.domains().value("KIND");
    source.reset();
    // Destroying the source destroys its own domain, while the one made by the assignment has to
    // survive.
    EXPECT_TRUE(source_domain.isNull());
    EXPECT_FALSE(assigned_domain.isNull());
}

TEST(FeatureTypeTest, TemplateReadAndEmptiness)
{
    FeatureTemplate empty;
    empty.setJson(QStringLiteral("{}"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.drawingTool(), DrawingToolNoTool);

    FeatureTemplate feature_template;
    feature_template.setJson(QStringLiteral(
        R"({"name":"n","drawingTool":"circle","prototype":{"attributes":{"A":"1","B":2.5}}})"));
    EXPECT_EQ(feature_template.drawingTool(), DrawingToolNoTool);
    EXPECT_EQ(feature_template.prototype(), (QVariantMap { { "A", "1" }, { "B", 2.5 } }));
    // Without "prototype" the prototype held stays.
    feature_template.setJson(QStringLiteral(R"({"name":"m"})"));
    EXPECT_EQ(feature_template.prototype().size(), 2);
    EXPECT_FALSE(feature_template.isEmpty());
    const QVariantMap written = parsed(feature_template.toJson());
    // All four keys are written, even "description", which no read here ever supplied.
    EXPECT_EQ(written.keys(), (QStringList { "description", "drawingTool", "name", "prototype" }));
    EXPECT_EQ(written.value("drawingTool"), QStringLiteral("vexaFeatureEditToolNone"));

    FeatureTemplate copy(feature_template);
    // Replaces the original's two attributes by one after the copy was made; the copy must still
    // hold A and B.
    feature_template.setJson(QStringLiteral(R"({"prototype":{"attributes":{"C":1}}})"));
    EXPECT_EQ(copy.prototype().size(), 2);
    EXPECT_EQ(copy.name(), QStringLiteral("m"));
}

} // namespace feature_type_test

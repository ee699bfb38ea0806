/*
 * Checks how FindParameters turns its settings into the text map of a find request, how it reads
 * them from JSON, and who owns the dynamic layers it is given. The request test keeps changing one
 * object and looks at toVariantMap() after each change, so the order of its lines matters. The
 * reader test goes the other way, through setJson() and the getters.
 */
#include "features/DynamicLayerInfo.h"
#include "tasks/FindParameters.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace find_parameters_test {

using namespace VexaRuntimeQt;

TEST(FindParametersTest, EmptinessAndTheEmptyMap)
{
    FindParameters parameters;
    EXPECT_TRUE(parameters.isEmpty());
    EXPECT_TRUE(parameters.toVariantMap().isEmpty());
    // A changed flag alone makes isEmpty() false, but the map stays empty because no search text
    // has been given.
    parameters.setContainsSearchText(false);
    EXPECT_FALSE(parameters.isEmpty());
    EXPECT_TRUE(parameters.toVariantMap().isEmpty());
    FindParameters empty_text;
    empty_text.setSearchText(QStringLiteral(""));
    EXPECT_FALSE(empty_text.isEmpty());
    EXPECT_TRUE(empty_text.toVariantMap().isEmpty());
}

TEST(FindParametersTest, RequestMap)
{
    FindParameters parameters;
    parameters.setSearchText(QStringLiteral("Main"));
    // The whole map is compared, so an extra key fails too. Booleans travel as text, and "layers"
    // is present even before an id is set, while keys such as "sr" and "searchFields" appear only
    // once they have a value.
    EXPECT_EQ(parameters.toVariantMap(),
        (QVariantMap { { "contains", "true" }, { "layers", "" }, { "returnGeometry", "true" }, { "returnM", "false" },
            { "returnZ", "false" }, { "searchText", "Main" } }));

    // Offsets are written with six significant digits: 1234567.0 is rounded to 1.23457e+06, so the
    // last digit is lost.
    const struct
    {
        double offset;
        const char* text;
    } offsets[] = { { 2.5, "2.5" }, { 0.5, "0.5" }, { 1234567.0, "1.23457e+06" } };
    for (const auto& o : offsets) {
        parameters.setMaxAllowableOffset(o.offset);
        EXPECT_EQ(parameters.toVariantMap().value("maxAllowableOffset"), QString::fromLatin1(o.text));
    }
    // NaN means no offset. It removes the key again, although the loop has just left 1234567 in
    // the object.
    parameters.setMaxAllowableOffset(std::nan(""));
    EXPECT_FALSE(parameters.toVariantMap().contains("maxAllowableOffset"));
    // Zero is a real precision and must be sent; -1 takes the key out.
    parameters.setGeometryPrecision(0);
    EXPECT_EQ(parameters.toVariantMap().value("geometryPrecision"), QStringLiteral("0"));
    parameters.setGeometryPrecision(-1);
    EXPECT_FALSE(parameters.toVariantMap().contains("geometryPrecision"));
    // The ids are given as 3, 0 but come out as 0, 3, since QMap iterates in key order.
    parameters.setLayerDefinitions({ { 3, QStringLiteral("STATE = 'CA'") }, { 0, QStringLiteral("POP > 1000") } });
    EXPECT_EQ(parameters.toVariantMap().value("layerDefs"), QStringLiteral("0:POP > 1000;3:STATE = 'CA'"));
    parameters.setGeodatabaseVersion(QStringLiteral(""));
    EXPECT_EQ(parameters.toVariantMap().value("gdbVersion"), QStringLiteral(""));
    parameters.setGeodatabaseVersion(QString());
    EXPECT_FALSE(parameters.toVariantMap().contains("gdbVersion"));
    parameters.setLayerIds({ 0, 2 });
    parameters.setSearchFields({ QStringLiteral("NAME"), QStringLiteral("NOTE") });
    parameters.setOutputSpatialRef(SpatialReference(3857));
    EXPECT_EQ(parameters.toVariantMap().value("layers"), QStringLiteral("0,2"));
    EXPECT_EQ(parameters.toVariantMap().value("searchFields"), QStringLiteral("NAME,NOTE"));
    EXPECT_EQ(parameters.toVariantMap().value("sr"), QStringLiteral("3857"));
}

TEST(FindParametersTest, Reader)
{
    FindParameters parameters;
    // The id set here shows that reading appends to the list: 1 is kept, then "4" and "7" are
    // converted to numbers, giving 1, 4, 7.
    parameters.setLayerIds({ 1 });
    // Value forms are mixed on purpose of the checks below: ids as strings, a boolean as text, a
    // single field name without an array and a bare number for "sr". The version is read from
    // "geodatabaseVersion", while the request map writes it as "gdbVersion".
    parameters.setJson(QStringLiteral(R"({"layerDefs":"2:A = 1;5:B = 2","layers":["4","7"],"searchText":"x",
        "contains":"false","searchFields":"NAME","sr":4326,"geodatabaseVersion":"v"})"));
    EXPECT_EQ(parameters.layerDefinitions(), (QMap<int, QString> { { 2, "A = 1" }, { 5, "B = 2" } }));
    EXPECT_EQ(parameters.layerIds(), (QList<int> { 1, 4, 7 }));
    EXPECT_FALSE(parameters.containsSearchText());
    EXPECT_EQ(parameters.searchFields(), QStringList { "NAME" });
    EXPECT_EQ(parameters.outputSpatialRef().wkid(), 4326);
    EXPECT_EQ(parameters.geodatabaseVersion(), QStringLiteral("v"));

    // A part without ":" (and an empty text) adds nothing.
    FindParameters odd;
    odd.setJson(QStringLiteral(R"({"layerDefs":"no colon;;7:C = 3"})"));
    EXPECT_EQ(odd.layerDefinitions(), (QMap<int, QString> { { 7, "C = 3" } }));
    odd.setJson(QStringLiteral(R"({"layerDefs":""})"));
    // The one entry is still 7 from the previous read, so another setJson() call does not clear
    // the definitions.
    EXPECT_EQ(odd.layerDefinitions().size(), 1);
    // Text that does not parse leaves the default in place, which is true for this flag.
    odd.setJson(QStringLiteral("not json"));
    EXPECT_TRUE(odd.containsSearchText());

    // The request map's own texts read back: comma-joined lists, and an
    // expression that holds a colon.
    FindParameters written;
    written.setSearchText(QStringLiteral("x"));
    written.setLayerIds({ 0, 2 });
    written.setSearchFields({ "NAME", "NOTE" });
    // Only the first colon may separate id and expression: "3:TIME > '12:30'" gives 3 and TIME >
    // '12:30'. Splitting at each colon would cut the time in two.
    written.setLayerDefinitions({ { 3, "TIME > '12:30'" } });
    FindParameters read;
    // This text is typed by hand and not taken from toVariantMap(), so a change of separators in
    // the writer must be repeated here.
    read.setJson(QStringLiteral(R"({"layers":"0,2","searchFields":"NAME,NOTE","layerDefs":"3:TIME > '12:30'"})"));
    EXPECT_EQ(read.layerIds(), written.layerIds());
    EXPECT_EQ(read.searchFields(), written.searchFields());
    EXPECT_EQ(read.layerDefinitions(), written.layerDefinitions());
}

TEST(FindParametersTest, CopiesOwnClonesOfTheDynamicLayers)
{
    auto first = std::make_unique<DynamicLayerInfo>(1, nullptr);
    auto second = std::make_unique<DynamicLayerInfo>(2, nullptr);
    FindParameters source;
    source.setDynamicLayers({ first.get(), second.get() });
    // Declared outside the block so that it outlives the copy; a QPointer turns null when its
    // object is destroyed.
    QPointer<LayerInfo> clone;
    {
        const FindParameters copy(source);
        ASSERT_EQ(copy.dynamicLayers().size(), 2);
        clone = copy.dynamicLayers()[1];
        EXPECT_NE(clone.data(), second.get());
    }
    EXPECT_TRUE(clone.isNull());
    // The copy's destruction took its clones along but must leave the caller's layers alive.
    EXPECT_EQ(second->layerId(), 2);
    FindParameters moved(std::move(source));
    EXPECT_EQ(moved.dynamicLayers().size(), 2);
}

} // namespace find_parameters_test

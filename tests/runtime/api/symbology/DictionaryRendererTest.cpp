// The dictionary renderer over a symbol dictionary file that the sqlite3
// tool makes for the test (the engine tests' sample dictionary and table
// rule engine): renderer JSON read and written, the symbols it builds for
// features, and the text read back giving every feature the same symbol.

#include "Graphic_feature.h"

#include "symbology/DictionaryRenderer.h"
#include "symbology/MultiLayerSymbol.h"
#include "symbology/renderer_from_json.h"

#include "dictionary/sample_dictionary.h"

#include "common/environment/Runtime_environment.h"
#include "engine_init.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace VexaRuntimeQt;
using VexaRuntimeQt::test::Graphic_feature;

namespace DictionaryRendererTest {

// Fixture that puts one dictionary, mil2525c, on disk and registers its rule engine before the
// first test runs. Each test then makes its own renderers from JSON and shares nothing else.
class DictionaryRendererFile : public ::testing::Test
{
protected:
    // The runtime's symbols folder is process-wide: one folder for the suite,
    // kept to the end of the process.
    static void SetUpTestSuite()
    {
        Vexa_runtimecore::engine_init();
        // Static because QTemporaryDir deletes its folder when destroyed: a plain local would take
        // the dictionary away as soon as the setup returned.
        static QTemporaryDir resources;
        ASSERT_TRUE(resources.isValid());
        const auto environment = Vexa_runtimecore::Common::Runtime_environment::instance();
        environment->set_resource_folder(resources.path().toStdString());
        // The symbols folder is asked for after the resource folder has been set, so that the path
        // lies inside the temporary folder.
        const QString folder = QString::fromStdString(environment->symbols_folder()) + QStringLiteral("/mil2525c");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(sample_dictionary::make_database(
            (folder + QStringLiteral("/mil2525c.dat")).toStdString(), sample_dictionary::sample_sql()));
        // Registered under the same name that the tests give as dictionaryType.
        sample_dictionary::register_table_engine("mil2525c");
    }

    static std::unique_ptr<Renderer> from_json(const QString& json)
    {
        return std::unique_ptr<Renderer>(renderer_from_json(json, nullptr));
    }

    // A null kind leaves the attribute unset, which is a different case from an empty text. What
    // the symbol building prints to stderr is captured and dropped. Google Test allows one stderr
    // capture at a time, so a caller must not already be capturing.
    static QString symbol_json(const Renderer& renderer, const char* kind)
    {
        Graphic_feature feature;
        if (kind)
            feature.set("kind", Graphic_feature::Variant(kind));
        ::testing::internal::CaptureStderr();
        const QString json = renderer.symbol(&feature).toJson();
        ::testing::internal::GetCapturedStderr();
        return json;
    }
};

TEST_F(DictionaryRendererFile, BuildsMultiLayerSymbolsFromTheDictionary)
{
    const auto renderer = from_json(QStringLiteral(
        R"({"type":"dictionary","description":"units","dictionaryType":"mil2525c","symbolScaleFactor":2})"));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->rendererType(), 4);
    const QString json = renderer->toJson();
    EXPECT_NE(json.indexOf(QStringLiteral(R"("dictionaryType":"mil2525c")")), -1) << json.toStdString();

    Graphic_feature unit;
    unit.set("kind", Graphic_feature::Variant("unit"));
    ::testing::internal::CaptureStderr();
    const Symbol built = renderer->symbol(&unit);
    ::testing::internal::GetCapturedStderr();
    // Type 5 is the multi-layer symbol. The two names searched for next show that both a frame and
    // a marker layer came out of the dictionary.
    EXPECT_EQ(built.type(), 5);
    EXPECT_NE(built.toJson().indexOf(QStringLiteral("frame_mil2525c")), -1) << built.toJson().toStdString();
    EXPECT_NE(built.toJson().indexOf(QStringLiteral("marker_mil2525c")), -1) << built.toJson().toStdString();
    EXPECT_EQ(renderer->symbol(nullptr).type(), 5) << "without a feature: a new multi-layer symbol";
}

TEST_F(DictionaryRendererFile, TextReadBackGivesEveryFeatureTheSameSymbol)
{
    const auto renderer = from_json(
        QStringLiteral(R"({"type":"dictionary","dictionaryType":"mil2525c","labelsVisible":false,"maxLabelScale":5})"));
    ASSERT_NE(renderer, nullptr);
    const QString json = renderer->toJson();
    const auto again = from_json(json);
    ASSERT_NE(again, nullptr) << json.toStdString();
    // Writing what was read must give the same text, so labelsVisible false and maxLabelScale 5
    // cannot change on the way if the writer puts them out.
    EXPECT_EQ(again->toJson(), json);
    // The cast gives the null entry the type const char*; a bare nullptr would stop the compiler
    // from deducing one element type for the list.
    for (const char* kind : { "unit", "bare", "other", static_cast<const char*>(nullptr) })
        EXPECT_EQ(symbol_json(*again, kind), symbol_json(*renderer, kind)) << (kind ? kind : "no kind");
    // Two empty texts would also compare equal above, so one symbol is checked to have real JSON.
    EXPECT_FALSE(symbol_json(*again, "bare").isEmpty());
}

} // namespace DictionaryRendererTest

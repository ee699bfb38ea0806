// The dictionary renderer over dictionary files that the sqlite3 tool makes
// in the runtime's symbols folder, with a rule engine of the test's own:
// the factory's creator, renderer JSON, multi-part symbols whose parts
// share the cached base symbols, and graphics the renderer leaves alone.

#include "map_renderer/renderers/Dictionary_renderer.h"
#include "map_renderer/setup/initialize_map_renderer.h"

#include "../../cim_rasterizer/dictionary/sample_dictionary.h"
#include "cim_rasterizer/dictionary/rule_engine_registry.h"
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "common/environment/Runtime_environment.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/tables/Table.h"
#include "geometry/base/Geometry_type.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Dictionary_renderer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Rules = Vexa_runtimecore::Cim_rule_engine;
using namespace Vexa_runtimecore::Map_renderer;
using sample_dictionary::Strings;
using Vexa_runtimecore::Cim_rasterizer::Text_layer;

// The sample's table; a feature with an attribute "point" is drawn on a
// point.
class Point_rule_engine : public sample_dictionary::Table_rule_engine
{
public:
    // The outer names select a rule and the inner names list the components it draws, in part
    // order. "unit" names "missing", which has no usable component in the database, so the tests
    // can see how a failed lookup is handled. "bare" gives a single part and touches nothing that
    // fails.
    Point_rule_engine()
        : Table_rule_engine({ { "unit", { "frame", "marker", "missing" } }, { "bare", { "marker" } } })
    { }
    // The attribute's name decides and its value is not looked at, so "point" set to false would
    // still mean a point. The 0 for other features is what leads the renderer to the fixed scale
    // checked in the scale factor test.
    int geometry_type(const Rules::Attributes& attributes) override
    {
        for (const auto& attribute : attributes)
            if (attribute.first == "point")
                return Vexa_runtimecore::Geometry::Geometry_type::Point;
        return 0;
    }
};

// <symbols folder>/<name>/<name>.dat with the sample's rows, and a rule
// engine under the name.
void make_dictionary(const std::string& name)
{
    // Folder, file and rule engine carry the same name, because the dictionary type in the
    // renderer JSON is the one key by which all three are found.
    const std::string folder = Common::Runtime_environment::instance()->symbols_folder() + "/" + name;
    ::mkdir(folder.c_str(), 0700);
    // A fatal assertion returns from this helper and not from its caller. If the database cannot
    // be made, no rule engine is registered under the name, and suite setup goes on to the next
    // dictionary.
    ASSERT_TRUE(sample_dictionary::make_database(folder + "/" + name + ".dat", sample_dictionary::sample_sql()));
    Rules::register_rule_engine(name, [] { return std::make_shared<Point_rule_engine>(); });
}

// The dictionaries are made once for the suite and shared by its tests. Every test reads a
// renderer of its own, so settings such as the scale factor do not carry over from one test to the
// next.
class Dictionary_renderer_test : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The rasterizer is initialised before any renderer asks for a symbol, since the base
        // symbols are built from its model classes.
        Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
        // The order matters: mkdir makes one level at a time, and symbols_folder() is asked after
        // the resource folder is set, so that the dictionaries land in the scratch folder.
        const std::string resources = sample_dictionary::scratch_path("dictionary_renderer");
        ::mkdir(resources.c_str(), 0700);
        Common::Runtime_environment::instance()->set_resource_folder(resources);
        ::mkdir(Common::Runtime_environment::instance()->symbols_folder().c_str(), 0700);
        make_dictionary("mil2525c");
        make_dictionary("APP6B");
        // This one gets the same database rows and rule engine as the two above. When a renderer
        // refuses "other", the cause is therefore its name and not a lack of data.
        make_dictionary("other");
    }

    // This goes past the JSON factory, so the tests need no installed creator and may leave out
    // the "type" member. An exception from the reading reaches the test.
    static std::shared_ptr<Dictionary_renderer> read(const std::string& json)
    {
        auto renderer = std::make_shared<Dictionary_renderer>();
        renderer->from_json_text(json);
        return renderer;
    }
    // A new graphic is made on every call, so a test may change its attributes freely. "kind"
    // picks the "unit" rule, and "labels" brings in the text layers that the sharing test counts.
    static std::shared_ptr<Graphic> unit_graphic()
    {
        auto graphic = Graphic_2D::create();
        graphic->set_attribute("kind", Variant("unit"));
        graphic->set_attribute("labels", Variant(std::int32_t(1)));
        return graphic;
    }
    // Standard error is captured to keep the report about the missing component out of the test
    // output. Google Test allows one such capture at a time, so this must not be called while a
    // test holds its own. A null result means either no symbol or one that is not a CIM_symbol.
    static std::shared_ptr<CIM_symbol> symbol_of(const Renderer& renderer, const Graphic& graphic)
    {
        ::testing::internal::CaptureStderr();
        auto symbol = std::dynamic_pointer_cast<CIM_symbol>(renderer.symbol_for_graphic(&graphic));
        ::testing::internal::GetCapturedStderr();
        return symbol;
    }
};

// An empty result means that create() raised no Invalid_argument_exception. Other exceptions pass
// through and fail the test.
std::string invalid_type_message()
{
    try {
        Renderer::create(Renderer::dictionary);
    } catch (const Common::Invalid_argument_exception& error) {
        return error.message();
    }
    return {};
}

// The creator stays installed for the rest of the process.
TEST_F(Dictionary_renderer_test, the_factory_makes_the_kind_once_the_map_renderer_is_initialised)
{
    // Creators are kept per process. Had another test already initialised the map renderer, the
    // two failures expected first would not occur, so the body needs a process where nothing has
    // been installed yet.
    if (run_in_fresh_process())
        return;
    EXPECT_EQ(invalid_type_message(), "Invalid renderer type.");
    // A known type without a creator throws. That differs from "temporal" further down, which the
    // JSON factory answers with a null pointer even after initialisation.
    EXPECT_THROW(Renderer::create_from_json_text(R"({"type":"dictionary"})"), Common::Invalid_argument_exception);

    initialize_map_renderer();
    EXPECT_EQ(Renderer::create(Renderer::dictionary)->kind(), Renderer::dictionary);
    const auto renderer = Renderer::create_from_json_text(R"({"type":"dictionary","dictionaryType":"mil2525c"})");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(std::static_pointer_cast<Dictionary_renderer>(renderer)->dictionary_type(), "mil2525c");
    // The temporal kind comes with it, and never from renderer JSON.
    EXPECT_EQ(Renderer::create(Renderer::temporal)->kind(), Renderer::temporal);
    EXPECT_EQ(Renderer::create_from_json_text(R"({"type":"temporal"})"), nullptr);
}

TEST_F(Dictionary_renderer_test, json_is_read_and_written_back_in_its_order)
{
    // The input mixes the member order, adds an unknown member with nested content and gives one
    // scale as null, so that reading has to cope with all three in one pass.
    const auto renderer = read(R"({"type":"dictionary","field":"kind","dictionaryType":"mil2525c",)"
                               R"("symbolScaleFactor":1.5,"labelsVisible":false,"minLabelScale":1000,)"
                               R"("description":"units","unknown":{"a":[1]},"maxLabelScale":null})");
    EXPECT_EQ(renderer->field(), "kind");
    EXPECT_FALSE(renderer->labels_visible());
    // The output follows the writer's order and not the input's: "description" moves ahead of
    // "dictionaryType". The unknown member is dropped as a whole, and the null scale comes back as
    // 0.
    EXPECT_EQ(renderer->write_json(),
        R"({"type":"dictionary","description":"units","dictionaryType":"mil2525c","field":"kind",)"
        R"("symbolScaleFactor":1.5,"labelsVisible":false,"minLabelScale":1000,"maxLabelScale":0})");
    EXPECT_EQ(renderer->clone()->write_json(), renderer->write_json());
    // Any value but false keeps the labels.
    EXPECT_TRUE(read(R"({"dictionaryType":"mil2525c","labelsVisible":0})")->labels_visible());

    try {
        read("[1]");
        ADD_FAILURE() << "an array read as a renderer";
    } catch (const Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Invalid JSON. Current token is not a start object");
    }
}

TEST_F(Dictionary_renderer_test, the_type_check_ignores_case_and_other_types_leave_the_renderer_inert)
{
    // The name is kept as it was spelled in the JSON; it is not folded to one case when accepted.
    EXPECT_EQ(read(R"({"dictionaryType":"APP6B"})")->dictionary_type(), "APP6B");
    // "other" exists on disk and has a rule engine, while "absent" has neither. Both must end in
    // the same state: an empty type, empty JSON and no symbols, with no exception.
    for (const char* type : { "other", "absent" }) {
        SCOPED_TRACE(type);
        const auto renderer = read(std::string(R"({"dictionaryType":")") + type + "\"}");
        EXPECT_EQ(renderer->dictionary_type(), "");
        EXPECT_EQ(renderer->write_json(), "");
        // The same graphic gets two parts under "mil2525c", so the null here comes from the
        // refused type and not from the graphic.
        EXPECT_EQ(renderer->symbol_for_graphic(unit_graphic().get()), nullptr);
    }
}

TEST_F(Dictionary_renderer_test, graphics_get_parts_that_share_the_cached_base_symbols)
{
    const auto renderer = read(R"({"dictionaryType":"mil2525c"})");
    const auto graphic = unit_graphic();
    ::testing::internal::CaptureStderr();
    // This first request builds the base symbols and fills the cache. Its error output is kept,
    // because the exact text is compared below.
    const auto first = std::dynamic_pointer_cast<CIM_symbol>(renderer->symbol_for_graphic(graphic.get()));
    const std::string reported = ::testing::internal::GetCapturedStderr();
    // The missing component is reported once and left out.
    EXPECT_EQ(reported,
        "Dictionary_renderer::construct_cim_symbol_ FAILED to create_ SymbolX for id= missing, Inserted NULL\n");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind(), CIM_symbol::multi_part);
    // Three components were asked for and one failed, which leaves two. The check is fatal because
    // the lines below index into the parts.
    ASSERT_EQ(first->parts().size(), 2u);
    // A part's id is the component name joined to the dictionary type by an underscore: "frame"
    // under "mil2525c" becomes "frame_mil2525c".
    EXPECT_EQ(first->parts()[0].id, "frame_mil2525c");
    EXPECT_EQ(first->parts()[1].id, "marker_mil2525c");
    // The labels' texts travel as overrides of the first component.
    const auto& overrides = *first->parts()[0].overrides;
    // Overrides are looked up by primitive name, so "10" here has to equal the primitive_name of
    // the text layer checked at the end of this test.
    EXPECT_NE(overrides.find("10", Vexa_runtimecore::Cim_rasterizer::Overrides::text), nullptr);
    EXPECT_EQ(first->parts()[1].overrides->get_entry_count(), 0);

    ::testing::internal::CaptureStderr();
    // The request goes to a clone, yet nothing is reported this time. The failed lookup of
    // "missing" is therefore remembered along with the successful ones, and copies use the same
    // memory.
    const auto second = std::dynamic_pointer_cast<CIM_symbol>(renderer->clone()->symbol_for_graphic(graphic.get()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(second, nullptr);
    // The multi-part symbol is new for the second request, while the base symbols inside are the
    // same objects. What differs between graphics must therefore live in the parts, not in the
    // shared symbols.
    EXPECT_NE(second, first);
    ASSERT_EQ(second->parts().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(second->parts()[i].symbol, first->parts()[i].symbol);
    // The first base symbol took the text layers of rules 10 and 11 (rule
    // 99 has no row) once: the frame's fill, then the two labels.
    const auto& frame = *first->parts()[0].symbol;
    // This is checked after two requests on purpose. One fill and two labels make 3 layers; if the
    // labels were appended on every request, there would be 5 by now.
    ASSERT_EQ(frame.get_layer_count(), 3u);
    const auto* label = dynamic_cast<const Text_layer*>(frame.get_layer(1).get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->primitive_name, "10");
    // The shared layer keeps its placeholder. A graphic's own text goes into the overrides, so
    // drawing one graphic does not change the label of another.
    EXPECT_EQ(label->text, "Unit [Designation]");
    EXPECT_NE(label->get_text_placement(), nullptr);
    // The label layers go to the first component, so the marker keeps its single layer.
    EXPECT_EQ(first->parts()[1].symbol->get_layer_count(), 1u);
}

TEST_F(Dictionary_renderer_test, point_parts_take_the_scale_factor_and_others_scale_one)
{
    const auto renderer = read(R"({"dictionaryType":"mil2525c","symbolScaleFactor":2.5})");
    auto graphic = unit_graphic();
    const auto area = symbol_of(*renderer, *graphic);
    ASSERT_NE(area, nullptr);
    // Without a "point" attribute the engine returns 0, and the parts get mode 1 with factor 1
    // although the JSON asks for 2.5.
    for (const auto& part : area->parts()) {
        EXPECT_EQ(part.scale_mode, 1);
        EXPECT_EQ(part.scale_factor, 1.0f);
    }
    graphic->set_attribute("point", Variant(true));
    const auto point = symbol_of(*renderer, *graphic);
    ASSERT_NE(point, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(point->parts().empty());
    for (const auto& part : point->parts()) {
        EXPECT_EQ(part.scale_mode, 0);
        EXPECT_EQ(part.scale_factor, 2.5f);
    }
}

TEST_F(Dictionary_renderer_test, graphics_without_the_field_and_rows_get_no_symbol)
{
    // With a field set, a graphic must carry an attribute of that name to be drawn by the
    // dictionary.
    const auto renderer = read(R"({"dictionaryType":"mil2525c","field":"Designation"})");
    const auto graphic = unit_graphic();
    const auto own = create_symbol(Symbol_type::simple_marker);
    graphic->set_symbol(own);
    // Null tells the caller that the renderer has nothing to offer. The graphic's own symbol must
    // still be in place afterwards.
    EXPECT_EQ(renderer->symbol_for_graphic(graphic.get()), nullptr);
    EXPECT_EQ(graphic->symbol(), own);
    // The name must match exactly.
    graphic->set_attribute("designation", Variant("x"));
    EXPECT_EQ(renderer->symbol_for_graphic(graphic.get()), nullptr);
    graphic->set_attribute("Designation", Variant("x"));
    EXPECT_NE(symbol_of(*renderer, *graphic), nullptr);

    const Vexa_runtimecore::Geodatabase::Row_values row;
    // Two levels have to be told apart here: the returned pointer is valid, but the shared pointer
    // it points to is empty. Callers must test the inner one before drawing.
    const auto* symbol = renderer->symbol_for_row(row, {});
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(*symbol, nullptr);

    // The field matches by prefix in any case, so "desi" finds "Designation". "kind" does not
    // count, although the rule engine reads it, and an empty list is answered with true.
    EXPECT_TRUE(renderer->uses_field("desi"));
    EXPECT_FALSE(renderer->uses_field("kind"));
    EXPECT_TRUE(renderer->uses_any_field({}));
}

// Copies share the adapter's caches: drawing threads asking at once all
// get parts over the same base symbols.
TEST_F(Dictionary_renderer_test, copies_asked_from_several_threads_share_their_base_symbols)
{
    const auto renderer = read(R"({"dictionaryType":"mil2525c"})");
    auto graphic = unit_graphic();
    // Without labels and with the "bare" rule there is one part and no failing component, which
    // leaves a single pointer to compare.
    graphic->remove_attribute("labels");
    graphic->set_attribute("kind", Variant("bare"));
    // This is asked before the threads start, so the capture of standard error is over by then and
    // the base symbol is already cached for them to find.
    const auto reference = symbol_of(*renderer, *graphic);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->parts().size(), 1u);

    std::vector<std::thread> threads;
    // Each thread counts in its own element and the vector is not resized while they run, so the
    // counters need no lock.
    std::vector<int> shared(4, 0);
    for (std::size_t t = 0; t < shared.size(); ++t)
        threads.emplace_back([&, t, copy = renderer->clone()] {
            // The thread's index and its clone are captured by value, the clone being made on the
            // main thread. The graphic and the reference are shared by reference and are not
            // changed while the threads run.
            for (int i = 0; i < 50; ++i) {
                const auto symbol = std::dynamic_pointer_cast<CIM_symbol>(copy->symbol_for_graphic(graphic.get()));
                // Wrong results are left uncounted instead of being asserted inside the thread;
                // they show up as a total below 50 after the join.
                if (symbol && symbol->parts().size() == 1 && symbol->parts()[0].symbol == reference->parts()[0].symbol)
                    ++shared[t];
            }
        });
    // All threads must be joined before the counters are read and before the locals they refer to
    // go out of scope.
    for (auto& thread : threads)
        thread.join();
    for (const int count : shared)
        EXPECT_EQ(count, 50);
}

} // namespace Dictionary_renderer_test

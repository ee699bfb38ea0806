// Renderers over the engine renderers: wrapping by kind, the symbol each
// kind gives, class breaks and unique values with their tables of cases,
// what marks the engine renderer changed, and copies.

#include "Graphic_feature.h"

#include "symbology/ClassBreaksRenderer.h"
#include "symbology/DictionaryRenderer.h"
#include "symbology/MultiLayerSymbol.h"
#include "symbology/Renderer_impl.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"
#include "symbology/Symbol_impl.h"
#include "symbology/UniqueValueRenderer.h"
#include "symbology/renderer_from_engine.h"
#include "symbology/symbol_from_engine.h"

#include "core/Exception.h"

#include "engine_init.h"
#include "map_renderer/renderers/Class_breaks_renderer.h"
#include "map_renderer/renderers/Dictionary_renderer.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/renderers/Unique_value_renderer.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>

using namespace VexaRuntimeQt;
using VexaRuntimeQt::test::Graphic_feature;
namespace Engine = Vexa_runtimecore::Map_renderer;

namespace RendererTest {

// Stands for a bound or number that is not set. NaN compares unequal to itself, so the tests check
// for it with std::isnan instead of EXPECT_EQ.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// typeid on a reference to a polymorphic object gives the class the object really has, so a clone
// held as a Renderer can still be checked for its derived class.
const std::type_info& class_of(const Renderer& renderer)
{
    return typeid(renderer);
}

// Gives the address of the engine symbol behind a public one, or null when there is no
// implementation. Equal addresses prove that two public symbols share one engine symbol; equal
// sizes would not.
const Engine::Symbol* engine_of(const Symbol& symbol)
{
    return symbol.get_impl() ? symbol.get_impl()->engine() : nullptr;
}

// The size serves as a tag: a test gives each symbol its own size and reads it back to learn which
// one a renderer picked.
SimpleMarkerSymbol marker(int size)
{
    return SimpleMarkerSymbol(QColor(255, 0, 0), size, SimpleMarkerSymbolStyleCircle);
}

TEST(RendererFromEngine, WrapsEachKindAndSharesTheEngineRenderer)
{
    struct Case
    {
        // Kept so that the wrapper can be checked to hold this very object, not a copy.
        std::shared_ptr<Engine::Renderer> engine;
        // A reference, because std::type_info cannot be copied. The objects typeid refers to live
        // until the program ends.
        const std::type_info& public_class;
        int type;
    };
    const Case cases[] = {
        { std::make_shared<Engine::Simple_renderer>(), typeid(SimpleRenderer), 1 },
        { std::make_shared<Engine::Unique_value_renderer>(), typeid(UniqueValueRenderer), 2 },
        { std::make_shared<Engine::Class_breaks_renderer>(), typeid(ClassBreaksRenderer), 3 },
        { std::make_shared<Engine::Dictionary_renderer>(), typeid(DictionaryRenderer), 4 },
    };
    for (const Case& c : cases) {
        // Owns the renderer made in this pass and deletes it at the end of the loop body, so no
        // explicit delete is needed.
        QObject parent;
        Renderer* renderer = renderer_from_engine(c.engine, &parent);
        // Stops the test before the pointer is dereferenced below.
        ASSERT_NE(renderer, nullptr) << c.type;
        EXPECT_EQ(typeid(*renderer), c.public_class);
        EXPECT_EQ(renderer->parent(), &parent);
        EXPECT_EQ(renderer->get_impl()->parent(), renderer) << "the implementation goes with it";
        EXPECT_EQ(renderer->get_impl()->engine_renderer(), c.engine);
        EXPECT_EQ(renderer->rendererType(), c.type);
        EXPECT_EQ(renderer->type(), c.type);
    }
    EXPECT_EQ(renderer_from_engine(nullptr, nullptr), nullptr);
    Vexa_runtimecore::engine_init();
    const auto temporal = Engine::Renderer::create(Engine::Renderer::temporal);
    // The dereference also shows that the engine did make a renderer, so the null expected next
    // comes from kind 5 having no public class, not from a null argument.
    ASSERT_EQ(temporal->kind(), 5);
    EXPECT_EQ(renderer_from_engine(temporal, nullptr), nullptr);
}

TEST(RendererTypes, EachClassAnswersItsOwnCode)
{
    EXPECT_EQ(SimpleRenderer().rendererType(), 1);
    EXPECT_EQ(UniqueValueRenderer().rendererType(), 2);
    EXPECT_EQ(ClassBreaksRenderer().rendererType(), 3);
    EXPECT_EQ(DictionaryRenderer().rendererType(), 4);
    // A base renderer reports what its engine renderer is.
    const Renderer none(new Renderer_impl(), nullptr);
    // With no engine renderer behind it, a base renderer answers with neutral values: type 0, an
    // empty symbol and an empty string. QString's comparison treats a null and an empty string as
    // equal, so either would pass for toJson.
    EXPECT_EQ(none.rendererType(), 0);
    EXPECT_TRUE(none.symbol(nullptr).isEmpty());
    EXPECT_EQ(none.toJson(), QString());
    // The object is a plain Renderer, yet it answers 3, because the code is taken from the class
    // breaks renderer it holds.
    const Renderer breaks(new Renderer_impl(std::make_shared<Engine::Class_breaks_renderer>()), nullptr);
    EXPECT_EQ(breaks.rendererType(), 3);
    // Cloned without a parent, so the unique_ptr is the sole owner. The copy keeps the class
    // Renderer and the type 3, but holds an engine renderer of its own.
    std::unique_ptr<Renderer> copy(breaks.clone());
    EXPECT_EQ(class_of(*copy), typeid(Renderer));
    EXPECT_EQ(copy->rendererType(), 3);
    EXPECT_NE(copy->get_impl()->engine_renderer(), breaks.get_impl()->engine_renderer());
}

TEST(RendererSymbols, EachKindWithoutAFeature)
{
    const SimpleRenderer simple;
    const Symbol engine_default = simple.symbol(nullptr);
    EXPECT_FALSE(engine_default.isEmpty()) << "the engine's default symbol";
    EXPECT_EQ(engine_default.type(), 7);
    // An empty symbol passed to the constructor does not replace the engine's default: the type is
    // still 7, as for the renderer built without arguments.
    const SimpleRenderer with_empty(Symbol(), nullptr);
    EXPECT_EQ(with_empty.symbol(nullptr).type(), 7);
    SimpleMarkerSymbol given = marker(5);
    const SimpleRenderer with_symbol(given, nullptr);
    EXPECT_EQ(engine_of(with_symbol.symbol(nullptr)), engine_of(given)) << "shared, not copied";

    // Without a feature there is no value to place in a break, so the result is the default
    // symbol, or an empty one while none is set. The break from 0 to 10 (size 4) is passed over
    // for the default (size 3).
    ClassBreaksRenderer breaks;
    EXPECT_TRUE(breaks.symbol(nullptr).isEmpty());
    breaks.setDefaultSymbol(marker(3));
    breaks.addBreak(0, 10, marker(4));
    EXPECT_EQ(SimpleMarkerSymbol(breaks.symbol(nullptr)).size(), 3);

    const DictionaryRenderer dictionary;
    const Symbol built = dictionary.symbol(nullptr);
    EXPECT_EQ(built.type(), 5);
    EXPECT_FALSE(built.isEmpty());
    EXPECT_EQ(dictionary.toJson(), QString()) << "no dictionary, nothing written";
    // A feature with an attribute changes nothing while no dictionary is set: the symbol is again
    // of type 5.
    Graphic_feature feature;
    feature.set("kind", Graphic_feature::Variant("unit"));
    EXPECT_EQ(dictionary.symbol(&feature).type(), 5);

    UniqueValueRenderer values;
    values.setDefaultSymbol(marker(6));
    EXPECT_EQ(SimpleMarkerSymbol(values.symbol(nullptr)).size(), 6);
    // No attribute names are set and this entry holds no values, so zero names meet zero values
    // and the entry matches. It then wins over the default, giving size 9 instead of 6.
    UniqueValueInfo no_values;
    no_values.setSymbol(marker(9));
    values.addValue(no_values);
    EXPECT_EQ(SimpleMarkerSymbol(values.symbol(nullptr)).size(), 9) << "an entry without values matches no feature";
}

TEST(RendererSymbols, SimpleRendererGivesItsSymbolToEveryFeature)
{
    SimpleMarkerSymbol given = marker(5);
    const SimpleRenderer renderer(given, nullptr);
    // The feature carries no attributes, since a simple renderer needs none to choose its symbol.
    Graphic_feature feature;
    EXPECT_EQ(engine_of(renderer.symbol(&feature)), engine_of(given));
}

TEST(ClassBreaks, AddingBreaksFollowsTheEngineRules)
{
    ClassBreaksRenderer renderer;
    // Caught by hand because the message is checked too. ADD_FAILURE runs only if addBreak
    // returns, which would mean that equal bounds had been accepted.
    try {
        renderer.addBreak(10, 10, marker(1));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid range");
    }
    EXPECT_THROW(renderer.addBreak(11, 10, marker(1)), Exception);
    // A refused break leaves nothing behind in the list.
    EXPECT_TRUE(renderer.classBreaks().isEmpty());

    // A NaN minimum is accepted, unlike equal or reversed bounds. The maxima go in as 5, 30, 10
    // and come back as 5, 10, 30, so the list is ordered by maximum and not by order of adding.
    renderer.addBreak(nan, 5, marker(1));
    renderer.addBreak(20, 30, marker(2));
    renderer.addBreak(0, 10, marker(3));
    renderer.addBreak(1, 30, marker(4)); // the maximum 30 is present: dropped
    const QList<ClassBreakInfo> breaks = renderer.classBreaks();
    ASSERT_EQ(breaks.size(), 3);
    EXPECT_TRUE(std::isnan(breaks[0].minValue()));
    EXPECT_EQ(breaks[0].maxValue(), 5);
    EXPECT_EQ(breaks[1].minValue(), 0);
    EXPECT_EQ(breaks[1].maxValue(), 10);
    EXPECT_EQ(breaks[2].minValue(), 20);
    EXPECT_EQ(breaks[2].maxValue(), 30);
    // Size 2 belongs to the break from 20 to 30. Size 4 here would mean that the later break from
    // 1 to 30 had replaced it.
    EXPECT_EQ(SimpleMarkerSymbol(breaks[2].symbol()).size(), 2) << "the first break of a maximum stays";
    // indexOf gives -1 when the text is not found: the minimum is not written under this name even
    // though the break has one, 20.
    EXPECT_EQ(breaks[2].toJson().indexOf(QStringLiteral("classMinValue")), -1);

    // Adding a break from an info takes over the range and the symbol but not the label or
    // description, which read back empty. The maximum of 50 is the largest, so this break is the
    // last in the list.
    ClassBreakInfo labelled(40, 50, marker(5));
    labelled.setLabel(QStringLiteral("labelled"));
    labelled.setDescription(QStringLiteral("described"));
    renderer.addBreak(labelled);
    EXPECT_EQ(renderer.classBreaks().last().label(), QString());
    EXPECT_EQ(renderer.classBreaks().last().description(), QString());
    EXPECT_EQ(SimpleMarkerSymbol(renderer.classBreaks().last().symbol()).size(), 5);
}

TEST(ClassBreaks, RemoveBreakTakesEveryBreakSharingABound)
{
    ClassBreaksRenderer renderer;
    renderer.addBreak(0, 10, marker(1));
    renderer.addBreak(10, 20, marker(2));
    renderer.addBreak(0, 30, marker(3));
    renderer.addBreak(30, 40, marker(4));
    // The range 0 to 20 equals none of the breaks, yet it removes three: 0 to 10 and 0 to 30 share
    // the minimum 0, and 10 to 20 shares the maximum 20. Only 30 to 40 shares neither. The empty
    // symbol shows that symbols are not compared.
    renderer.removeBreak(ClassBreakInfo(0, 20, Symbol()));
    const QList<ClassBreakInfo> left = renderer.classBreaks();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].maxValue(), 40);
    renderer.removeAll();
    EXPECT_TRUE(renderer.classBreaks().isEmpty());
}

TEST(ClassBreaks, OverlapsAsATable)
{
    struct Case
    {
        // Minimum and maximum of each break, in the order they are added.
        std::vector<std::pair<double, double>> breaks;
        bool overlaps;
    };
    // Breaks that merely touch, such as 0 to 10 and 10 to 20, do not overlap. A minimum below the
    // previous maximum does: 5 is less than 10, and 15 is less than 20. A NaN minimum sets no
    // lower bound of its own and so causes no overlap. One break or none cannot overlap.
    const Case cases[] = {
        { { { 0, 10 }, { 10, 20 } }, false },
        { { { 0, 10 }, { 5, 20 } }, true },
        { { { 0, 10 }, { 0, 20 } }, true },
        { { { 0, 10 }, { 10, 20 }, { 20, 30 } }, false },
        { { { 0, 10 }, { 10, 20 }, { 15, 30 } }, true },
        { { { nan, 10 }, { nan, 20 } }, false },
        { { { 0, 10 } }, false },
        { {}, false },
    };
    for (const Case& c : cases) {
        ClassBreaksRenderer renderer;
        // Empty symbols are enough, since overlap depends on the bounds alone.
        for (const auto& [minimum, maximum] : c.breaks)
            renderer.addBreak(minimum, maximum, Symbol());
        EXPECT_EQ(renderer.hasOverlaps(), c.overlaps) << c.breaks.size() << " breaks, overlapping: " << c.overlaps;
    }
}

TEST(ClassBreaks, SettersIgnoreWhatTheEngineCannotUse)
{
    ClassBreaksRenderer renderer;
    renderer.setAttributeName(QStringLiteral("pop"));
    // An empty name is ignored and does not clear the stored one, so this setter cannot be used to
    // reset the attribute. The empty symbol below is treated the same way.
    renderer.setAttributeName(QString());
    EXPECT_EQ(renderer.attributeName(), QStringLiteral("pop"));
    renderer.setDefaultSymbol(marker(2));
    renderer.setDefaultSymbol(Symbol());
    EXPECT_EQ(SimpleMarkerSymbol(renderer.defaultSymbol()).size(), 2);
    // A usable value is stored first, so that a refused one can be seen to leave it at 2 instead
    // of falling back to some default.
    renderer.setNormalizationType(2);
    for (int bad : { -1, 4, 99 }) {
        renderer.setNormalizationType(bad);
        EXPECT_EQ(renderer.normalizationType(), 2) << bad;
    }
    EXPECT_FALSE(renderer.toJson().isEmpty()) << "the writer can still name the type";
    // Both numbers read as NaN until they are set, which keeps "not set" apart from a real zero.
    EXPECT_TRUE(std::isnan(renderer.minimumValue()));
    EXPECT_TRUE(std::isnan(renderer.normalizationTotal()));
    renderer.setMinimumValue(-5);
    renderer.setNormalizationField(QStringLiteral("area"));
    renderer.setNormalizationTotal(1000);
    EXPECT_EQ(renderer.minimumValue(), -5);
    EXPECT_EQ(renderer.normalizationField(), QStringLiteral("area"));
    EXPECT_EQ(renderer.normalizationTotal(), 1000);

    // Unique value renderers follow the same rule: an empty symbol does not clear the default.
    UniqueValueRenderer values;
    values.setDefaultSymbol(marker(3));
    values.setDefaultSymbol(Symbol());
    EXPECT_EQ(SimpleMarkerSymbol(values.defaultSymbol()).size(), 3);
}

TEST(RendererChanges, StoringSettersMarkTheEngineRendererChanged)
{
    using Edit = std::function<void()>;
    ClassBreaksRenderer breaks;
    UniqueValueRenderer values;
    // Holding the shared pointers keeps both engine renderers alive while the table stores raw
    // pointers to them.
    const auto engine_breaks = breaks.get_impl()->engine_renderer();
    const auto engine_values = values.get_impl()->engine_renderer();
    UniqueValueInfo info;
    info.setValues({ 1 });
    struct Case
    {
        const char* name;
        Engine::Renderer* engine;
        Edit edit;
        // Whether the edit is expected to leave the engine renderer marked as changed.
        bool marks;
    };
    // The rows run in order on the same two renderers and some lean on the row before: "same
    // attribute name" needs "a" stored already, and "remove value" needs the entry from "value".
    // Ignored input and labels do not mark the renderer. A default symbol marks a class breaks
    // renderer but not a unique value renderer.
    const Case cases[] = {
        { "attribute name", engine_breaks.get(), [&] { breaks.setAttributeName(QStringLiteral("a")); }, true },
        { "same attribute name", engine_breaks.get(), [&] { breaks.setAttributeName(QStringLiteral("a")); }, false },
        { "empty attribute name", engine_breaks.get(), [&] { breaks.setAttributeName(QString()); }, false },
        { "default symbol", engine_breaks.get(), [&] { breaks.setDefaultSymbol(marker(1)); }, true },
        { "minimum", engine_breaks.get(), [&] { breaks.setMinimumValue(1); }, true },
        { "normalization", engine_breaks.get(), [&] { breaks.setNormalizationType(1); }, true },
        { "bad normalization", engine_breaks.get(), [&] { breaks.setNormalizationType(7); }, false },
        { "normalization field", engine_breaks.get(), [&] { breaks.setNormalizationField(QStringLiteral("f")); },
            true },
        { "normalization total", engine_breaks.get(), [&] { breaks.setNormalizationTotal(3); }, true },
        { "break", engine_breaks.get(), [&] { breaks.addBreak(0, 1, Symbol()); }, true },
        { "class breaks label", engine_breaks.get(), [&] { breaks.setDefaultLabel(QStringLiteral("x")); }, false },
        { "names", engine_values.get(), [&] { values.setAttributeNames({ QStringLiteral("a") }); }, true },
        { "value", engine_values.get(), [&] { values.addValue(info); }, true },
        { "remove value", engine_values.get(), [&] { values.removeValue(info); }, true },
        { "unique value label", engine_values.get(), [&] { values.setDefaultLabel(QStringLiteral("x")); }, false },
        { "unique value default symbol", engine_values.get(), [&] { values.setDefaultSymbol(marker(1)); }, false },
    };
    for (const Case& c : cases) {
        // Cleared before each edit, or a mark left by an earlier row would hide a setter that does
        // not mark.
        c.engine->set_changed(false);
        c.edit();
        EXPECT_EQ(c.engine->changed(), c.marks) << c.name;
    }
}

TEST(RendererSymbols, DefaultSymbolsAreSharedAndUniqueValuesCopies)
{
    ClassBreaksRenderer breaks;
    breaks.setDefaultSymbol(marker(2));
    // This wraps the same engine symbol that the renderer holds, so setting the size to 11 also
    // changes what symbol() gives, without calling setDefaultSymbol again.
    SimpleMarkerSymbol shared(breaks.defaultSymbol());
    shared.setSize(11);
    EXPECT_EQ(SimpleMarkerSymbol(breaks.symbol(nullptr)).size(), 11);

    UniqueValueRenderer values;
    values.setAttributeNames({ QStringLiteral("kind") });
    UniqueValueInfo info;
    info.setValues({ QStringLiteral("a") });
    info.setSymbol(marker(4));
    values.addValue(info);
    // The entries come out as copies. Size 12 goes to the copy, and both the symbol drawn for the
    // feature and a fresh list still show 4. To change an entry, it has to be removed and added
    // again.
    SimpleMarkerSymbol copy(values.uniqueValues().first().symbol());
    copy.setSize(12);
    Graphic_feature feature;
    feature.set("kind", Graphic_feature::Variant("a"));
    EXPECT_EQ(SimpleMarkerSymbol(values.symbol(&feature)).size(), 4);
    EXPECT_EQ(SimpleMarkerSymbol(values.uniqueValues().first().symbol()).size(), 4);
}

TEST(UniqueValues, MatchByTheFeatureValueType)
{
    using V = Graphic_feature::Variant;
    struct Case
    {
        // Passed to the entry as text, also for numbers and booleans, so each row tests how that
        // text compares with a typed feature value.
        const char* entry;
        V value;
        bool matches;
    };
    // The text "1" matches the number 1 as a 32-bit integer, a 64-bit integer or a double, and the
    // string "1". The integer 1 does not match "1.5". Strings must be equal in full: case and a
    // trailing space both count. The last row pairs empty text with no value at all.
    const Case cases[] = {
        { "1", V(std::int32_t(1)), true },
        { "1", V(std::int64_t(1)), true },
        { "1", V(1.0), true },
        { "1", V("1"), true },
        { "1", V(std::int32_t(2)), false },
        { "1.5", V(1.5), true },
        { "1.5", V(1.5f), true },
        { "1.5", V(std::int32_t(1)), false },
        { "abc", V("abc"), true },
        { "abc", V("ABC"), false },
        { "abc", V("abc "), false },
        { "true", V(true), true },
        { "false", V(true), false },
        { "", V(), true },
    };
    for (const Case& c : cases) {
        UniqueValueRenderer renderer;
        renderer.setAttributeNames({ QStringLiteral("field") });
        // Size 1 means that the entry did not match and the default was used; size 2 means that it
        // matched.
        renderer.setDefaultSymbol(marker(1));
        UniqueValueInfo info;
        info.setValues({ QString::fromUtf8(c.entry) });
        info.setSymbol(marker(2));
        renderer.addValue(info);
        Graphic_feature feature;
        // For the empty variant the attribute is left out of the feature altogether, so the last
        // row shows that an entry with empty text matches a feature lacking the field.
        if (!c.value.empty())
            feature.set("field", c.value);
        EXPECT_EQ(SimpleMarkerSymbol(renderer.symbol(&feature)).size(), c.matches ? 2 : 1)
            << c.entry << " against " << c.value.to_string();
    }
}

TEST(UniqueValues, ValueCountsKeysAndRemoval)
{
    UniqueValueRenderer renderer;
    renderer.setAttributeNames({ QStringLiteral("a"), QStringLiteral("b") });
    renderer.setDefaultSymbol(marker(1));
    UniqueValueInfo one_value;
    // One value whose text contains a comma gives the same key, x,y, as the two values x and y.
    // The key decides whether an entry can be added, but a match also needs as many values as
    // there are names: here one against two, so the default of size 1 is given.
    one_value.setValues({ QStringLiteral("x,y") });
    one_value.setSymbol(marker(2));
    renderer.addValue(one_value);
    Graphic_feature feature;
    feature.set("a", Graphic_feature::Variant("x")).set("b", Graphic_feature::Variant("y"));
    EXPECT_EQ(SimpleMarkerSymbol(renderer.symbol(&feature)).size(), 1)
        << "an entry of one value never matches two names, whatever its key";

    UniqueValueInfo two_values;
    two_values.setValues({ QStringLiteral("x"), QStringLiteral("y") });
    two_values.setSymbol(marker(3));
    two_values.setLabel(QStringLiteral("first"));
    renderer.addValue(two_values);
    EXPECT_EQ(renderer.uniqueValues().size(), 1) << "the key x,y is taken";
    // Removing the entry frees the key, so the same two_values that was dropped a moment ago can
    // now be added.
    renderer.removeValue(one_value);
    renderer.addValue(two_values);
    // Same values but another label and symbol. The entry already there stays as it was, with
    // label "first" and size 3, so adding again is no way to update an entry.
    UniqueValueInfo repeated = two_values;
    repeated.setLabel(QStringLiteral("second"));
    repeated.setSymbol(marker(4));
    renderer.addValue(repeated);
    ASSERT_EQ(renderer.uniqueValues().size(), 1);
    EXPECT_EQ(renderer.uniqueValues().first().label(), QStringLiteral("first"));
    EXPECT_EQ(SimpleMarkerSymbol(renderer.symbol(&feature)).size(), 3);

    // Has the values of the stored entry but another label and no symbol. It still removes that
    // entry, since removal goes by the values.
    UniqueValueInfo by_values;
    by_values.setValues({ QStringLiteral("x"), QStringLiteral("y") });
    by_values.setLabel(QStringLiteral("other label"));
    renderer.removeValue(by_values);
    EXPECT_TRUE(renderer.uniqueValues().isEmpty());
    // The second add is dropped because its key x,y is taken, so removeAll clears a list of one.
    renderer.addValue(two_values);
    renderer.addValue(one_value);
    renderer.removeAll();
    EXPECT_TRUE(renderer.uniqueValues().isEmpty());
}

TEST(UniqueValues, EmptyNamesMatchOnlyAnEntryWithoutValues)
{
    UniqueValueRenderer renderer;
    renderer.setDefaultSymbol(marker(1));
    UniqueValueInfo empty_text;
    // One empty text still counts as one value, and the renderer has no attribute names, so one
    // value against zero names gives no match. Both lookups below fall back to the default of size
    // 1, with a feature and without.
    empty_text.setValues({ QString() });
    empty_text.setSymbol(marker(2));
    renderer.addValue(empty_text);
    Graphic_feature feature;
    EXPECT_EQ(SimpleMarkerSymbol(renderer.symbol(&feature)).size(), 1);
    EXPECT_EQ(SimpleMarkerSymbol(renderer.symbol(nullptr)).size(), 1);
}

TEST(RendererCopies, CloneCopiesTheEngineRenderer)
{
    ClassBreaksRenderer renderer;
    renderer.setAttributeName(QStringLiteral("pop"));
    renderer.addBreak(0, 10, marker(2));
    // Declared after the renderer and so destroyed before it. It deletes the copy, which must
    // therefore not be deleted by hand.
    QObject parent;
    Renderer* copy = renderer.clone(&parent);
    // Must come before the static_cast below, which checks nothing at run time and is valid only
    // for an object of this class.
    ASSERT_EQ(class_of(*copy), typeid(ClassBreaksRenderer));
    EXPECT_EQ(copy->parent(), &parent);
    auto* breaks = static_cast<ClassBreaksRenderer*>(copy);
    EXPECT_EQ(breaks->attributeName(), QStringLiteral("pop"));
    EXPECT_EQ(breaks->classBreaks().size(), 1);
    // Changed on the copy alone. The original still answers "pop", so the two do not share an
    // engine renderer.
    breaks->setAttributeName(QStringLiteral("area"));
    EXPECT_EQ(renderer.attributeName(), QStringLiteral("pop"));
    // The copied engine renderer keeps its derived class, and copying does not create a background
    // fill symbol where none was set.
    auto* engine = dynamic_cast<Engine::Class_breaks_renderer*>(copy->get_impl()->engine_renderer().get());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->background_fill_symbol(), nullptr);

    // The element type is spelled out because three different pointer types cannot be deduced as
    // one list. The sources belong to parent, while the clones are made without one and belong to
    // the unique_ptr.
    for (Renderer* source : std::initializer_list<Renderer*> {
             new SimpleRenderer(&parent), new UniqueValueRenderer(&parent), new DictionaryRenderer(&parent) }) {
        std::unique_ptr<Renderer> cloned(source->clone());
        EXPECT_EQ(class_of(*cloned), class_of(*source));
        EXPECT_EQ(cloned->parent(), nullptr);
    }
}

} // namespace RendererTest

namespace RendererTest {

TEST(RendererBadInput, ManyUniqueValuesAndUnboundedBreaks)
{
    UniqueValueRenderer values;
    values.setAttributeNames({ QStringLiteral("code") });
    // One symbol given to all the entries, so that the loop does not build a new marker for each
    // of them.
    const SimpleMarkerSymbol shared = marker(2);
    for (int i = 0; i < 100000; ++i) {
        UniqueValueInfo info;
        info.setValues({ i });
        info.setSymbol(shared);
        values.addValue(info);
    }
    Graphic_feature feature;
    // The codes run from 0 to 99999, so this finds the last entry added, and 100000 is the first
    // code without one.
    feature.set("code", Graphic_feature::Variant(std::int32_t(99999)));
    EXPECT_EQ(SimpleMarkerSymbol(values.symbol(&feature)).size(), 2);
    feature.set("code", Graphic_feature::Variant(std::int32_t(100000)));
    EXPECT_TRUE(values.symbol(&feature).isEmpty()) << "no default symbol";
    EXPECT_EQ(values.uniqueValues().size(), 100000);

    const double inf = std::numeric_limits<double>::infinity();
    ClassBreaksRenderer breaks;
    breaks.setAttributeName(QStringLiteral("v"));
    // Infinite bounds are valid as long as the minimum is below the maximum. Infinity to infinity
    // is refused further down, just as 10 to 10 is, and adds nothing.
    breaks.addBreak(-inf, 0, marker(1));
    breaks.addBreak(0, 10, marker(2));
    breaks.addBreak(10, inf, marker(3));
    // A break with both bounds NaN is accepted and counts as the fourth in the list, but it causes
    // no overlap and is not picked for the values below.
    breaks.addBreak(nan, nan, marker(4));
    EXPECT_THROW(breaks.addBreak(inf, inf, marker(5)), Exception);
    EXPECT_EQ(breaks.classBreaks().size(), 4);
    EXPECT_FALSE(breaks.hasOverlaps());
    struct Case
    {
        double value;
        int size;
    };
    // The maximum belongs to its break: 10 lies on the bound between 0 to 10 and 10 to infinity
    // and gets size 2, from the lower one. Infinity itself falls in the last break, size 3.
    for (const Case c : { Case { 1e300, 3 }, Case { -1e300, 1 }, Case { 5, 2 }, Case { 10, 2 }, Case { inf, 3 } }) {
        Graphic_feature value;
        value.set("v", Graphic_feature::Variant(c.value));
        EXPECT_EQ(SimpleMarkerSymbol(breaks.symbol(&value)).size(), c.size) << c.value;
    }
    // Infinite and NaN bounds must not make the writer throw. What it writes for them is not
    // checked here.
    EXPECT_NO_THROW(breaks.toJson());
}

} // namespace RendererTest

namespace RendererTest {

// An engine marker that counts how often any of its kind is copied.
class Counted_marker : public Engine::Simple_marker_symbol
{
public:
    std::shared_ptr<Engine::Symbol> clone() const override
    {
        // Counted here, then the copying is left to the base class, so the symbol otherwise
        // behaves like a normal marker.
        ++copies;
        return Simple_marker_symbol::clone();
    }
    // Static, so one number covers all the markers. It is not reset between tests by itself; a
    // test has to set it to 0.
    static inline int copies = 0;
};

TEST(UniqueValues, AFeatureCopiesOnlyTheSymbolOfItsOwnEntry)
{
    UniqueValueRenderer renderer;
    renderer.setAttributeNames({ QStringLiteral("code") });
    for (int i = 0; i < 500; ++i) {
        UniqueValueInfo info;
        info.setValues({ i });
        // Each entry gets an engine marker of its own, so copying too many entries would show in
        // the count.
        info.setSymbol(symbol_from_engine(std::make_shared<Counted_marker>()));
        renderer.addValue(info);
    }
    // Reset after the entries are in place, so that copies made while adding them are left out.
    Counted_marker::copies = 0;
    Graphic_feature feature;
    // Entry 250 sits in the middle of 500. A lookup that copied entries on its way there would
    // count far more than one.
    feature.set("code", Graphic_feature::Variant(std::int32_t(250)));
    EXPECT_FALSE(renderer.symbol(&feature).isEmpty());
    EXPECT_EQ(Counted_marker::copies, 1);
    feature.set("code", Graphic_feature::Variant(std::int32_t(9999)));
    EXPECT_TRUE(renderer.symbol(&feature).isEmpty());
    EXPECT_EQ(Counted_marker::copies, 1) << "no entry, no copy";
    // Called only for its effect on the counter, so the result is dropped: 1 copy from the lookup
    // plus 500 for the entries makes 501. This is why looking up a feature's symbol must not go
    // through this list.
    renderer.uniqueValues();
    EXPECT_EQ(Counted_marker::copies, 501) << "the entries list copies every symbol";
}

} // namespace RendererTest

// The label engine's command queue as the label layer and a data source see
// it: views coalescing, ids before registration, classes bound to sources,
// re-reads of changed features, cancelling, the layer settings and the
// simplification tolerance from the size ratio.

#include "labeling/engine/Label_engine_2D_.h"

#include "engine_fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace label_engine_test {

using namespace labeling_engine_fixtures;

// The engine is created over the layer and is declared after it. Members are destroyed in reverse
// order, so the fixture lets go of the engine while the layer still exists.
struct Engine_fixture : ::testing::Test
{
    Recording_layer layer;
    std::shared_ptr<Label_engine_2D_> engine = Label_engine_2D_::create(layer);
    std::shared_ptr<Recording_source> source = std::make_shared<Recording_source>();

    // A visible source with one point class bound to it.
    std::int32_t bind_point_class(std::shared_ptr<Label_class_> c = make_class())
    {
        // These calls just queue commands: nothing is registered, shown or read until process()
        // runs. The id is needed at once to make the source visible and to bind the class.
        const std::int32_t id = engine->add_data_source(source);
        engine->set_data_source_visible(id, true);
        return engine->add_label_class(c, id);
    }
    // The key uses the source's id, which add_data_source assigns. Call this after the source has
    // been added, or the feature carries the wrong source.
    void add_point(std::int64_t id, double x, double y, const std::string& text = "A")
    {
        source->features.push_back({ { source->id, id }, { { Point_2D(x, y) } }, text, 4 });
    }
};

TEST_F(Engine_fixture, views_coalesce_and_an_empty_view_refreshes_with_the_current_one)
{
    bind_point_class();
    add_point(1, 5, 5);
    // Drains the registration commands first, so the queries counted below come from the views.
    engine->process();
    const auto first = view_of(0, 0, 10, 10);
    const auto second = view_of(0, 0, 20, 20);
    engine->set_view(first);
    engine->set_view(second);
    engine->process();
    // Two views were set before the pass and one query came out, for the later view. The earlier
    // one is dropped unread.
    ASSERT_EQ(source->queries.size(), 1u);
    EXPECT_EQ(source->queries[0].view, second);
    // A view is new when it differs from the one the engine now works with. Null is not a view at
    // all and so is not new.
    EXPECT_FALSE(engine->is_new_view(second));
    EXPECT_TRUE(engine->is_new_view(first));
    EXPECT_FALSE(engine->is_new_view(nullptr));

    // A null view asks for a refresh: the source is queried again with the view already in use.
    engine->set_view(nullptr);
    EXPECT_TRUE(engine->has_pending_commands());
    engine->process();
    ASSERT_EQ(source->queries.size(), 2u);
    EXPECT_EQ(source->queries[1].view, second);

    const auto third = view_of(0, 0, 30, 30);
    engine->set_view(third);
    // Neither the null view nor the empty one may displace the real view waiting in the queue. The
    // three commands end in a single query for the third view.
    engine->set_view(nullptr);
    engine->set_view(view_of(0, 0, 0, 0)); // reports itself empty
    engine->process();
    ASSERT_EQ(source->queries.size(), 3u);
    EXPECT_EQ(source->queries[2].view, third);
}

TEST_F(Engine_fixture, ids_come_before_registration_and_invalid_classes_are_refused)
{
    auto other = std::make_shared<Recording_source>();
    const std::int32_t a = engine->add_data_source(source);
    const std::int32_t b = engine->add_data_source(other);
    // Ids count up from 0 and are written into the sources right away, before the queue has run.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(source->id, 0);
    EXPECT_EQ(other->id, 1);
    engine->process();
    EXPECT_FALSE(engine->has_pending_commands());

    auto no_expression = make_class(1, "");
    auto unusable = make_class();
    std::static_pointer_cast<Test_symbol>(unusable->symbol())->usable = false;
    // A class without an expression, one with an unusable symbol and a null class are refused with
    // -1 at the call itself. Nothing is queued and the layer hears nothing.
    EXPECT_EQ(engine->add_label_class(no_expression, a), -1);
    EXPECT_EQ(engine->add_label_class(unusable, a), -1);
    EXPECT_EQ(engine->add_label_class(nullptr), -1);
    EXPECT_FALSE(engine->has_pending_commands());
    EXPECT_TRUE(layer.calls.empty());

    auto good = make_class();
    // An accepted class is reported under its own id.
    EXPECT_EQ(engine->add_label_class(good, a), good->id());
    EXPECT_TRUE(engine->has_pending_commands());
    const auto factory = engine->create_label_class_factory();
    ASSERT_NE(factory, nullptr);
    // No source is given here: a class may stand alone and take labels added directly.
    EXPECT_GE(engine->add_label_class(factory->create(std::make_shared<Test_symbol>(), "[NAME]")), 0);
}

TEST_F(Engine_fixture, removing_a_source_removes_its_classes_and_their_graphics)
{
    auto c1 = make_class();
    auto c2 = make_class();
    const std::int32_t id = engine->add_data_source(source);
    engine->set_data_source_visible(id, true);
    engine->add_label_class(c1, id);
    engine->add_label_class(c2, id);
    const auto sourceless = make_class();
    // This class belongs to no source. The expected calls below do not mention it, so it must
    // survive the removal.
    engine->add_label_class(sourceless);
    add_point(1, 5, 5);
    engine->set_view(view_of(0, 0, 10, 10));
    engine->process();
    // One feature makes one family, however many classes label it. The two classes give it two
    // label families.
    ASSERT_EQ(engine->families().size(), 1u);
    // Both classes of the source label the feature; give their records graphics.
    std::int32_t graphic = 7;
    // A removal reaches the layer as a "remove" call for records that have a graphic. The ids 7
    // and 8 follow the order in which the classes were added.
    for (const auto& label : engine->families().list()[0]->label_families)
        label->records()[0].graphic_id = graphic++;

    layer.calls.clear();
    engine->remove_data_source(id);
    engine->process();
    // The classes go one after the other in the order they were added, and the graphics of a class
    // are removed between its two notices.
    const std::vector<std::string> expected { "removing " + std::to_string(c1->id()), "remove 7",
        "removed " + std::to_string(c1->id()), "removing " + std::to_string(c2->id()), "remove 8",
        "removed " + std::to_string(c2->id()) };
    EXPECT_EQ(layer.calls, expected);
    // With both label families gone, the feature's family goes as well.
    EXPECT_EQ(engine->families().size(), 0u);

    // The source is forgotten: its classes and visibility commands do nothing.
    layer.calls.clear();
    engine->set_data_source_visible(id, true);
    engine->remove_data_source(id);
    engine->process();
    EXPECT_TRUE(layer.calls.empty());
}

TEST_F(Engine_fixture, a_view_update_drops_labels_the_source_no_longer_reports)
{
    const std::int32_t class_id = bind_point_class();
    add_point(1, 5, 5);
    add_point(2, 6, 6);
    add_point(3, 7, 7, ""); // no text: no label
    engine->set_view(view_of(0, 0, 10, 10));
    engine->process();
    // Three features were reported and two families exist, since the one without text gets no
    // label.
    EXPECT_EQ(engine->families().size(), 2u);
    const auto sourceless = make_class();
    engine->add_label_class(sourceless);
    // These labels use source id 9, which no data source here has. Of the three only the first is
    // taken: class id -1 and an empty text are both ignored.
    engine->add_point_label({ 9, 1 }, 50, 50, 4, sourceless->id(), "kept");
    engine->add_point_label({ 9, 2 }, 50, 50, 4, -1, "ignored");
    engine->add_point_label({ 9, 3 }, 50, 50, 4, sourceless->id(), "");

    // Feature 1 disappears from the source without a notification. The engine has to notice by
    // comparing what the next view's query reports with what it holds.
    source->features.erase(source->features.begin());
    engine->set_view(view_of(0, 0, 11, 11));
    engine->process();
    // Feature 1 is gone; the sourceless point outside the view stays.
    ASSERT_EQ(engine->families().size(), 2u);
    EXPECT_EQ(engine->families().list()[0]->key.feature_id, 2);
    // This feature 1 is the direct label of source 9, not the erased feature 1 of the data source.
    // Keys are compared with their source id.
    EXPECT_EQ(engine->families().list()[1]->key.feature_id, 1);
    EXPECT_NE(engine->families().list()[1]->find_label_family(sourceless->id()), nullptr);
    EXPECT_NE(engine->families().list()[0]->find_label_family(class_id), nullptr);
}

TEST_F(Engine_fixture, changed_features_queue_one_reread_with_unique_keys)
{
    bind_point_class();
    add_point(1, 5, 5);
    add_point(2, 6, 6);
    engine->set_view(view_of(0, 0, 10, 10));
    engine->process();
    source->queries.clear();

    // A busy service repeats its notification; the pending keys stay bounded.
    const std::vector<Feature_key> keys { { source->id, 2 }, { source->id, 1 } };
    for (int i = 0; i < 100000; ++i)
        engine->features_changed(keys, source->id);
    // The 200000 reported keys come down to the two distinct ones.
    EXPECT_EQ(engine->pending_rereads(source->id), 2u);
    source->features[0].text = "B";
    source->features.pop_back(); // feature 2 is gone from the source
    // The source changed after the notifications, and the re-read sees its present state: text "B"
    // and no feature 2.
    engine->process();
    EXPECT_EQ(engine->pending_rereads(source->id), 0u);
    ASSERT_EQ(source->queries.size(), 1u);
    const std::vector<Feature_key> sorted { { source->id, 1 }, { source->id, 2 } };
    // The keys were reported as 2, 1 and reach the source sorted, in one query.
    EXPECT_EQ(source->queries[0].keys, sorted);
    // Feature 2 was asked for and not handed out, so its label is dropped.
    ASSERT_EQ(engine->families().size(), 1u);
    EXPECT_EQ(engine->families().list()[0]->label_families[0]->text(), "B");
    EXPECT_FALSE(engine->has_pending_commands());
}

TEST_F(Engine_fixture, cancel_returns_the_previous_flag_and_stops_a_pass_between_features)
{
    bind_point_class();
    for (int i = 1; i <= 3; ++i)
        add_point(i, i, i);
    engine->process();
    // The first call finds the flag clear and sets it. The second finds it set.
    EXPECT_FALSE(engine->cancel());
    EXPECT_TRUE(engine->cancel());
    // Setting a view clears the flag left by the calls above. Otherwise this pass would stop
    // before its first feature.
    engine->set_view(view_of(0, 0, 10, 10));
    int handed_out = 0;
    // The callback cancels while the second feature is being handed out. The first feature keeps
    // its label, and features 2 and 3 get none in this pass.
    source->on_feature = [&] {
        if (++handed_out == 2)
            engine->cancel();
    };
    engine->process();
    EXPECT_EQ(engine->families().size(), 1u);
    // The next view command clears the flag and reads everything.
    source->on_feature = nullptr;
    engine->set_view(view_of(0, 0, 12, 12));
    engine->process();
    EXPECT_EQ(engine->families().size(), 3u);
    // The flag was last set inside the cancelled pass, so false here shows that the later view
    // cleared it.
    EXPECT_FALSE(engine->cancel());
}

TEST_F(Engine_fixture, settings_reach_the_layer_only_while_the_switch_is_on)
{
    EXPECT_TRUE(engine->layer_switch());
    EXPECT_EQ(engine->setting_a(), 18);
    EXPECT_EQ(engine->setting_b(), 0);
    EXPECT_EQ(engine->setting_c(), 0);
    engine->set_layer_switch(true); // unchanged: nothing sent
    // Setting b reaches the layer as "move 3" without a call to process(). The repeated value
    // sends nothing.
    engine->set_setting_b(3);
    engine->set_setting_b(3);
    // Switching off sends zeros for all three settings but keeps the stored values. Setting a,
    // changed to 5 meanwhile, is held back.
    engine->set_layer_switch(false);
    engine->set_setting_a(5);
    // Switching on sends the stored values again, with the 5 set while the switch was off and the
    // 3 from before.
    engine->set_layer_switch(true);
    const std::vector<std::string> expected { "move 3", "fade 0", "move 0", "rotate 0", "fade 5", "move 3",
        "rotate 0" };
    EXPECT_EQ(layer.calls, expected);
    EXPECT_EQ(engine->setting_a(), 5);
}

TEST_F(Engine_fixture, a_three_d_source_arrives_without_z)
{
    struct Source_3d : Label_data_source<3>
    {
        void begin_query(const std::shared_ptr<Label_class_>&, const std::shared_ptr<const Extent>&,
            const std::vector<Feature_key>&, const std::shared_ptr<Feature_recognizer>& recognizer) override
        {
            // The source announces the key it still has before it hands out the record.
            recognizer->recognize({ id, 4 });
            // Resetting the flag here lets a later query hand out the feature again.
            done = false;
        }
        bool next_feature(Feature_data<3>& record) override
        {
            // False ends the query, so the single feature is handed out once.
            if (done)
                return false;
            done = true;
            // Clearing first makes the part added below the sole part of the record.
            record.clear_parts();
            record.set_key({ id, 4 });
            record.set_text("Z");
            record.add_part({ { 1, 2, 30 }, { 3, 4, 40 } });
            return true;
        }
        bool done = false;
    };
    auto source_3d = std::make_shared<Source_3d>();
    const std::int32_t id = engine->add_data_source_3d(source_3d);
    EXPECT_EQ(source_3d->id, id);
    engine->set_data_source_visible(id, true);
    engine->add_label_class(make_class(12), id);
    engine->set_view(view_of(0, 0, 10, 10));
    engine->process();
    ASSERT_EQ(engine->families().size(), 1u);
    const auto& points = engine->families().list()[0]->working_parts.at(0).points();
    // The z values 30 and 40 are dropped, while the order of the points is kept.
    const std::vector<Point_2D> expected { { 1, 2 }, { 3, 4 } };
    EXPECT_EQ(points, expected);
}

// t = simplification / (scale / unit size) * label height (12 here): the
// middle point of a line bent by 1 goes when t exceeds 1.
TEST_F(Engine_fixture, the_simplification_tolerance_follows_the_size_ratio)
{
    struct Case
    {
        double simplification;
        double unit_size;
        std::size_t points;
    };
    // With scale 1000 and unit size 2 the ratio is 500. A simplification of 50 gives 50 / 500 * 12
    // = 1.2, and the middle point goes; 40 gives 0.96, and it stays. With unit size 0 there is no
    // usable ratio, and the point goes as it would with a ratio of 1: 0.1 * 12 = 1.2.
    const Case cases[] = { { 50, 2, 2 }, { 40, 2, 3 }, { 0, 2, 3 }, { 0.1, 0, 2 } };
    for (const Case& c : cases) {
        // A fresh layer, engine, class and source for each case keep features from an earlier
        // tolerance out of the count.
        Recording_layer own_layer;
        auto own = Label_engine_2D_::create(own_layer);
        auto line_class = make_class(12);
        line_class->set_simplification(c.simplification);
        auto feed = std::make_shared<Recording_source>();
        const std::int32_t id = own->add_data_source(feed);
        own->set_data_source_visible(id, true);
        own->add_label_class(line_class, id);
        feed->features.push_back({ { id, 1 }, { { { 0, 0 }, { 50, 1 }, { 100, 0 } } }, "A", 0 });
        own->set_view(std::make_shared<Test_extent>(Envelope_2D(0, 0, 100, 100), 1000, 0, c.unit_size));
        own->process();
        ASSERT_EQ(own->families().size(), 1u);
        EXPECT_EQ(own->families().list()[0]->working_parts[0].points().size(), c.points)
            << c.simplification << " at unit size " << c.unit_size;
    }
}

TEST_F(Engine_fixture, updating_a_class_with_another_expression_reads_its_labels_anew)
{
    auto c = make_class();
    const std::int32_t class_id = bind_point_class(c);
    add_point(1, 5, 5);
    engine->set_view(view_of(0, 0, 10, 10));
    engine->process();
    layer.calls.clear();
    source->queries.clear();

    auto renamed = make_class(1, "[OTHER]");
    // The new class takes the place of the old one under class_id, so callers keep their id. The
    // call with -1 matches no class and leaves no trace in the calls below.
    engine->update_label_class(class_id, renamed);
    engine->update_label_class(-1, renamed);
    engine->process();
    // Another expression makes the old texts useless, so the class's labels are removed between
    // the "changing" and "changed" notices. No "remove" call appears, since no record was given a
    // graphic.
    const std::vector<std::string> expected { "changing " + std::to_string(class_id),
        "removing " + std::to_string(class_id), "removed " + std::to_string(class_id),
        "changed " + std::to_string(class_id) };
    EXPECT_EQ(layer.calls, expected);
    // No new view was set: the update itself causes one query, under the unchanged id.
    ASSERT_EQ(source->queries.size(), 1u);
    EXPECT_EQ(source->queries[0].label_class_id, class_id);
    ASSERT_EQ(engine->families().size(), 1u);
    EXPECT_NE(engine->families().list()[0]->find_label_family(class_id), nullptr);
}

TEST_F(Engine_fixture, a_class_outside_the_scale_range_of_the_view_is_not_queried)
{
    const std::int32_t class_id = bind_point_class();
    add_point(1, 5, 5);
    engine->set_view(view_of(0, 0, 10, 10, 1000));
    engine->process();
    ASSERT_EQ(engine->families().size(), 1u);
    source->queries.clear();
    // Shown only between scales 10 and 500 now: neither the refresh nor a
    // new view at 2000 queries it.
    engine->set_label_class_scale_range(class_id, 500, 10);
    engine->process();
    // Leaving the scale range stops the queries but does not drop the labels already read.
    EXPECT_EQ(engine->families().size(), 1u);
    engine->set_view(view_of(0, 0, 10, 10, 2000));
    engine->process();
    EXPECT_TRUE(source->queries.empty());
    engine->set_view(view_of(0, 0, 10, 10, 100));
    engine->process();
    // The view at scale 100 is back inside the range, so the class is read again.
    EXPECT_EQ(source->queries.size(), 1u);
}

TEST_F(Engine_fixture, a_disabled_engine_reads_no_views_and_narrowing_keeps_the_base_range)
{
    const std::int32_t class_id = bind_point_class();
    add_point(1, 5, 5);
    engine->set_enabled(false);
    engine->set_view(view_of(0, 0, 10, 10));
    engine->process();
    // The view was processed while the engine was disabled, and the source was not asked.
    EXPECT_TRUE(source->queries.empty());
    engine->set_enabled(true);
    engine->set_view(view_of(0, 0, 11, 11));
    engine->process();
    EXPECT_EQ(source->queries.size(), 1u);

    // The class shows scales 10 to 500; a source narrowed to 20-2000 leaves
    // 20-500, and narrowing starts from the class's own range each time.
    engine->set_label_class_scale_range(class_id, 500, 10);
    engine->narrow_data_source_scale_range(source->id, 2000, 20);
    engine->process();
    source->queries.clear();
    for (const double scale : { 15.0, 300.0 }) {
        engine->set_view(view_of(0, 0, 10, 10, scale));
        engine->process();
    }
    // Scale 15 is below the narrowed limit of 20, so only the view at 300 leads to a query.
    ASSERT_EQ(source->queries.size(), 1u);
    EXPECT_EQ(source->queries[0].view->scale(), 300);
    // Back to the class's own range: 15 is shown, by the new view and by the
    // refresh the changed range asks for.
    engine->narrow_data_source_scale_range(source->id, 0, 0);
    engine->set_view(view_of(0, 0, 10, 10, 15));
    engine->process();
    // The query at scale 300 is still in the list, so the two new ones are at indices 1 and 2.
    ASSERT_EQ(source->queries.size(), 3u);
    EXPECT_EQ(source->queries[1].view->scale(), 15);
    EXPECT_EQ(source->queries[2].view->scale(), 15);
}

// The layer's drawing thread hands over views, cancels and reports changed
// features while a pass runs; nothing is lost and the queue drains.
TEST_F(Engine_fixture, views_and_notifications_from_other_threads_meet_a_running_pass)
{
    bind_point_class();
    // The features lie at x 0 to 19 and y 0 to 10, inside every view this test sets, so the final
    // count does not depend on which view came last.
    for (int i = 1; i <= 200; ++i)
        add_point(i, i % 20, i / 20);
    // Atomic, because this thread writes the flag while the drawing thread reads it.
    std::atomic<bool> stop { false };
    std::thread drawing([&] {
        for (int i = 0; !stop; ++i) {
            engine->set_view(view_of(0, 0, 30 + i % 7, 30));
            engine->cancel();
            engine->features_changed({ { source->id, 1 + i % 200 } }, source->id);
            // The answer changes from moment to moment and is not checked. The call is there to
            // run against the pass.
            engine->has_pending_commands();
            std::this_thread::yield();
        }
    });
    // Nothing is asserted about these passes, because a cancel may cut short any of them.
    for (int pass = 0; pass < 50; ++pass)
        engine->process();
    stop = true;
    // The thread must be joined before the last view is set. A late cancel could otherwise stop
    // the final pass, while a leftover flag is cleared by set_view.
    drawing.join();
    engine->set_view(view_of(0, 0, 40, 40));
    engine->process();
    EXPECT_FALSE(engine->has_pending_commands());
    EXPECT_EQ(engine->families().size(), 200u);
}

// What services may send: huge parts, many parts at one point, NaN and
// infinite coordinates, empty texts.
TEST_F(Engine_fixture, bad_features_are_taken_without_harm)
{
    auto line_class = make_class(12);
    line_class->set_simplification(1);
    const std::int32_t id = engine->add_data_source(source);
    engine->set_data_source_visible(id, true);
    engine->add_label_class(line_class, id);
    std::vector<Point_2D> long_line;
    // A million points on one straight line: the simplification has to bring them down to the two
    // ends.
    for (int i = 0; i < 1000000; ++i)
        long_line.emplace_back(i, 0);
    std::vector<std::vector<Point_2D>> star;
    // 100000 separate two-point parts start at the same point. They must not be merged or dropped
    // for sharing it.
    for (int i = 0; i < 100000; ++i)
        star.push_back({ { 0, 0 }, { double(i), 1 } });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Feature 3 mixes a part with a NaN and an infinite coordinate with an ordinary part, and
    // feature 4 has a good line but no text.
    source->features = {
        { { id, 1 }, { long_line }, "long", 0 },
        { { id, 2 }, star, "star", 0 },
        { { id, 3 }, { { { 0, 0 }, { nan, 1 }, { 2, inf } }, { { 1, 1 }, { 2, 2 } } }, "odd", 0 },
        { { id, 4 }, { { { 0, 0 }, { 1, 1 } } }, "", 0 },
    };
    engine->set_view(view_of(0, 0, 100, 100));
    engine->process();
    const Feature_families& families = engine->families();
    ASSERT_EQ(families.size(), 3u);
    // Without a text the feature gets no family at all, rather than an empty one.
    EXPECT_EQ(families.find({ id, 4 }), nullptr);
    EXPECT_EQ(families.find({ id, 2 })->working_parts.size(), 100000u);
    // One class labels the feature, and its label family holds one record for each part.
    EXPECT_EQ(families.find({ id, 2 })->label_families[0]->records().size(), 100000u);
    const Feature_family& odd = *families.find({ id, 3 });
    ASSERT_EQ(odd.working_parts.size(), 2u);
    // The part with the NaN and the infinity keeps its three points, and the ordinary part beside
    // it is kept as well.
    EXPECT_EQ(odd.working_parts[0].points().size(), 3u);
    EXPECT_EQ(families.find({ id, 1 })->working_parts[0].points().size(), 2u);
}

} // namespace label_engine_test

/*
 * Gives tests of the label engine neighbours that live in memory and whose answers follow from
 * plain public fields. A test fills the features of a Recording_source and gets its label classes
 * from make_class and its views from view_of. begin_query picks the features by key and puts them
 * in a queue, and next_feature then copies them one by one into the engine's record.
 * Recording_layer keeps calls as strings, so a test can compare their order. The queue holds
 * pointers into the feature list, so that list must not change between begin_query and the last
 * next_feature.
 */
#pragma once

// Stand-ins of the label engine's neighbours: a view over one box, a label
// symbol that measures 10 units per byte, a label layer and a data source
// that record what the engine asks of them.

#include "common/json/JSON_parser.h"
#include "labeling/classes/Extent.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/classes/Label_symbol_interface.h"
#include "labeling/engine/Feature_data.h"
#include "labeling/engine/Label_data_source.h"
#include "labeling/engine/Label_layer_interface.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace labeling_engine_fixtures {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;

class Test_extent : public Extent
{
public:
    // A wrap width of 0 means a world that does not wrap around. Unit size and rotation are handed
    // back as given; no other answer of this class depends on them.
    Test_extent(
        Envelope_2D box_, double scale_ = 1000, double wrap_width = 0, double unit_size = 1, double rotation_ = 0)
        : box(box_)
        , view_scale(scale_)
        , wrap(wrap_width)
        , unit(unit_size)
        , turn(rotation_)
    { }

    bool equals(const Extent& other) const override
    {
        // A view of another class gives a null cast and so counts as different. Box, scale and
        // wrap width decide; unit size and rotation take no part.
        const auto* o = dynamic_cast<const Test_extent*>(&other);
        return o && o->box.equals(box) && o->view_scale == view_scale && o->wrap == wrap;
    }
    bool contains_corners(const Point_2D& p, const Point_2D& q) const override
    {
        // The box is parallel to the axes, so two opposite corners inside it mean that the whole
        // rectangle between them is inside.
        return contains_point(p) && contains_point(q);
    }
    bool contains_box(const Envelope_2D& b) const override { return box.contains(b); }
    bool contains_point_value(Point_2D point) const override { return contains_point(point); }
    bool contains_point(const Point_2D& p) const override
    {
        // The border belongs to the box. A NaN coordinate fails the comparisons and counts as
        // outside.
        return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax;
    }
    bool is_degenerate() const override { return box.is_empty() || box.get_width() <= 0 || box.get_height() <= 0; }
    bool shows_class(const Label_class& c) const override
    {
        // Both limits are inclusive. With max_scale 5000 and min_scale 20000, a view at 5000 or
        // 20000 shows the class and one at 1000 or 25000 does not. A min_scale of 0 is open, and a
        // max_scale of 0 lets every positive scale pass.
        return view_scale >= c.max_scale() && (c.min_scale() == 0 || view_scale <= c.min_scale());
    }
    // Moving the box at the same scale is no difference here; a test that needs one must change
    // the scale.
    bool view_differs(const Extent& other) const override { return view_scale != other.scale(); }
    // From a view at 1000, one at 1500 counts as zoomed out and one at 1300 does not.
    bool zoomed_out_from(const Extent& other) const override { return view_scale > other.scale() * 1.4; }
    double resolution() const override { return unit; }
    double scale() const override { return view_scale; }
    double world_width() const override { return wrap; }
    double rotation() const override { return turn; }

    Envelope_2D box;
    double view_scale;
    double wrap;
    double unit;
    double turn;
};

inline std::shared_ptr<const Extent> view_of(double xmin, double ymin, double xmax, double ymax, double scale = 1000)
{
    return std::make_shared<Test_extent>(Envelope_2D(xmin, ymin, xmax, ymax), scale);
}

class Test_symbol : public Label_symbol_interface
{
public:
    std::shared_ptr<Label_symbol_interface> clone() const override { return std::make_shared<Test_symbol>(*this); }
    bool equals(const Label_symbol_interface& other) const override
    {
        // Equality looks at the one piece of state there is, so a clone equals its source.
        const auto* o = dynamic_cast<const Test_symbol*>(&other);
        return o && o->usable == usable;
    }
    // The value is consumed but not looked at: reading never makes an unusable symbol usable, nor
    // the other way round.
    void read_json(Vexa_runtimecore::Common::JSON_parser& parser) override { parser.skip_children(); }
    bool is_valid() const override { return usable; }
    double font_size() const override { return 10; }
    std::string font_family() const override { return "DejaVu Sans"; }
    std::int32_t horizontal_alignment() const override { return 0; }
    double font_metric_a() const override { return 12; }
    double font_metric_b() const override { return 3; }
    double halo_size_pixels() const override { return 0; }
    std::uint32_t text_color() const override { return 0xff000000; }
    Envelope_2D measure(const std::string& text) const override { return Envelope_2D(0, -3, 10.0 * text.size(), 9); }
    std::shared_ptr<const Vexa_runtimecore::Map_renderer::Text_layout> layout_glyphs(const std::string&) const override
    {
        return nullptr;
    }

    bool usable = true;
};

// Each call makes a new symbol and a new class, so two classes with the same arguments still
// differ in their ids. Setting the placement also derives the priority from it.
inline std::shared_ptr<Label_class_> make_class(std::int32_t placement = 1, const std::string& expression = "[NAME]")
{
    auto c = std::make_shared<Label_class_>(std::make_shared<Test_symbol>(), expression);
    c->set_placement(placement);
    return c;
}

// Every call the engine makes, as text, in order.
class Recording_layer : public Label_layer_interface<2>
{
public:
    std::int32_t add_label(const std::string& text, const Label_class&, const Render_position<2>&) override
    {
        // The text and the order of the call are kept, the class and position are not. Ids count
        // up from 100, so the first label added is the one later seen as "remove 100".
        calls.push_back("add " + text);
        return next_id++;
    }
    // The setters from here to set_label_opacity leave no entry in calls, so moving or fading a
    // label does not disturb a comparison of the recorded strings.
    void set_label_anchor(std::int32_t, Point_2D) override { }
    void set_label_offset(std::int32_t, Point_2D) override { }
    void set_label_text(std::int32_t, const std::string&) override { }
    void set_label_angle(std::int32_t, double) override { }
    void set_label_glyphs(std::int32_t, const std::vector<Glyph_placement>&) override { }
    void set_label_visible(std::int32_t, bool) override { }
    void set_label_opacity(std::int32_t, double) override { }
    void remove_label(std::int32_t id) override { calls.push_back("remove " + std::to_string(id)); }
    void label_class_changing(std::int32_t id) override { calls.push_back("changing " + std::to_string(id)); }
    void label_class_changed(std::int32_t id) override { calls.push_back("changed " + std::to_string(id)); }
    void label_class_removing(std::int32_t id) override { calls.push_back("removing " + std::to_string(id)); }
    void label_class_removed(std::int32_t id) override { calls.push_back("removed " + std::to_string(id)); }
    // to_string widens the byte to an int, so 10 steps read "fade 10" and not a control character.
    void set_fade_steps(std::uint8_t steps) override { calls.push_back("fade " + std::to_string(steps)); }
    void set_move_steps(std::uint8_t steps) override { calls.push_back("move " + std::to_string(steps)); }
    void set_rotate_steps(std::uint8_t steps) override { calls.push_back("rotate " + std::to_string(steps)); }

    std::vector<std::string> calls;
    std::int32_t next_id = 100;
};

struct Test_feature
{
    Feature_key key;
    std::vector<std::vector<Point_2D>> parts;
    std::string text;
    double symbol_size = 0;
};

// Hands out its features to every query; records the queries with the view
// and the keys asked for, and answers the recognizer as a real source would.
class Recording_source : public Label_data_source<2>
{
public:
    struct Query
    {
        std::int32_t label_class_id;
        // Sharing the view keeps it alive, so a test can still look at it after the engine has
        // gone on to another one.
        std::shared_ptr<const Extent> view;
        std::vector<Feature_key> keys;
    };

    void begin_query(const std::shared_ptr<Label_class_>& label_class, const std::shared_ptr<const Extent>& view,
        const std::vector<Feature_key>& keys, const std::shared_ptr<Feature_recognizer>& recognizer) override
    {
        queries.push_back({ label_class->id(), view, keys });
        pending.clear();
        for (const Test_feature& f : features) {
            // An empty key list asks for every feature; otherwise the feature's key has to be in
            // the list.
            bool asked = keys.empty();
            for (const Feature_key& k : keys)
                asked = asked || k == f.key;
            if (!asked)
                continue;
            // Called for each feature asked for, even if it will be handed out anyway, because the
            // recognizer also notes the keys it is shown. Moving the call behind hand_out_known
            // would lose those notes.
            const bool known = recognizer->recognize(f.key);
            if (!known || hand_out_known)
                pending.push_back(&f);
        }
        // The queue was rebuilt above, so reading starts at its front; what an earlier query had
        // left over is dropped.
        next = 0;
    }
    bool next_feature(Feature_data<2>& record) override
    {
        if (next >= pending.size())
            return false;
        const Test_feature& f = *pending[next++];
        // The engine may pass the same record again, and add_part appends. Without clearing, this
        // feature would also carry the parts of the one before.
        record.clear_parts();
        record.set_key(f.key);
        record.set_text(f.text);
        record.set_symbol_size(f.symbol_size);
        for (const auto& part : f.parts)
            record.add_part(part);
        // Runs when the record is complete and the position has moved on, so a test can step in
        // between two features, for instance to interrupt an update.
        if (on_feature)
            on_feature();
        return true;
    }

    std::vector<Test_feature> features;
    std::vector<Query> queries;
    // When false, features that the recognizer knows are left out of the queue, though they are
    // still shown to it.
    bool hand_out_known = true;
    std::function<void()> on_feature;

private:
    std::vector<const Test_feature*> pending;
    std::size_t next = 0;
};

} // namespace labeling_engine_fixtures

#pragma once

#include "labeling/engine/Feature_families.h"
#include "labeling/engine/Label_engine_.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace Vexa_runtimecore::Labeling {

// The 2D label engine: the features of the registered sources with their
// prepared geometry and labels, read anew for every view. It places and
// publishes nothing itself: the placing engine of the placement package
// overrides `place`.
class Label_engine_2D_ : public Label_engine_<2>
{
public:
    static std::shared_ptr<Label_engine_2D_> create(Label_layer_interface<2>& layer);

    void add_point_label(const Feature_key& key, double x, double y, double symbol_size, std::int32_t label_class_id,
        const std::string& text) override;
    void add_feature_label(const Feature_key& key, const std::vector<Geometry::Point_2D>& part, double symbol_size,
        std::int32_t label_class_id, const std::string& text) override;
    void remove_feature(const Feature_key& key) override;
    void set_feature_text(const Feature_key& key, const std::string& text) override;
    void features_changed(const std::vector<Feature_key>& keys, std::int32_t data_source_id) override;

    // What the engine keeps, for the placement pass and for inspection.
    const Feature_families& families() const { return families_; }
    // cos and sin of the current view's rotation.
    Geometry::Point_2D view_rotation() const { return view_rotation_; }
    std::size_t pending_rereads(std::int32_t data_source_id) const;

protected:
    explicit Label_engine_2D_(Label_layer_interface<2>& layer)
        : Label_engine_<2>(layer)
    { }

    void on_zoomed_out() override { }
    bool add_or_update_feature(Feature_data_2D_& data, const std::shared_ptr<Label_class_>& label_class) override;
    bool remove_family(const Feature_key& key) override;
    void on_label_class_added(const Label_class_& label_class) override;
    bool on_label_class_replaced(const Label_class_& old_class, const Label_class_& new_class) override;
    bool mark_all() override;
    bool mark_by_data_source(std::int32_t data_source_id) override;
    bool mark_by_label_class(const Label_class_& label_class) override;
    bool drop_label_class(const std::shared_ptr<Label_class_>& label_class) override;
    void place() override { }
    // Told before a feature's label families change their records (new
    // geometry or text), after they did, and before one is destroyed: the
    // placing engine keeps its line chains by them.
    virtual void feature_updating(Feature_family&) { }
    virtual void feature_updated(Feature_family&) { }
    virtual void label_family_removing(Label_family&) { }
    // For the placement pass, which clears the marks of the records it placed.
    void set_every_record_marked(bool marked) { every_record_marked_ = marked; }
    bool run_view_command(const std::shared_ptr<const Extent>& view) override;

private:
    bool add_label(const Feature_key& key, std::vector<Geometry::Point_2D> part, double symbol_size,
        std::int32_t label_class_id, const std::string& text);
    bool run_remove_feature(const Feature_key& key);
    bool run_set_feature_text(const Feature_key& key, const std::string& text);
    bool run_reread(std::int32_t data_source_id);
    // Queries the source for the class over the view; every key the class
    // labelled that the source did not hand out loses its label. Nothing
    // more happens once a pass is cancelled.
    bool query_class(Label_data_source<2>& source, const std::shared_ptr<Label_class_>& label_class,
        const std::shared_ptr<const Extent>& view, bool& canceled);
    // The features with a label of the class, sorted.
    std::vector<Feature_key> keys_labelled_by(std::int32_t label_class_id) const;
    // Removes the feature's label of the class, and the feature once it has
    // none left.
    bool remove_label(const Feature_key& key, std::int32_t label_class_id);
    // Marks unmarked records a point symbol may block: after an update every
    // hidden record and the shown ones it conflicts with; after its removal
    // the hidden ones it conflicted with.
    void mark_near_point_symbol(const Feature_family& point, bool removed);
    bool mark_records(const std::function<bool(const Label_family&)>& which);
    void remove_graphic(std::int32_t graphic_id);

    Feature_families families_;
    // No record waits unmarked: only a placement pass clears marks, and new
    // records start marked. Spares the scans for point symbols meanwhile.
    bool every_record_marked_ = true;
    Geometry::Point_2D view_rotation_ { 1, 0 };
    mutable std::mutex reread_mutex_;
    std::map<std::int32_t, std::set<Feature_key>> pending_rereads_;
};

} // namespace Vexa_runtimecore::Labeling

#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/classes/Extent.h"
#include "labeling/classes/Label_class.h"
#include "labeling/engine/Feature_key.h"
#include "labeling/engine/Label_class_factory.h"
#include "labeling/engine/Label_data_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

template <int Dimension>
class Label_engine;

// Decides which labels of a map are shown and where. Every operation but the
// queries records a command and returns at once; `process` runs them in
// order on one thread, then one placement pass when any asked for it.
template <>
class Label_engine<2>
{
public:
    Label_engine() = default;
    Label_engine(const Label_engine&) = delete;
    Label_engine& operator=(const Label_engine&) = delete;
    // Discards the queue without running it.
    virtual ~Label_engine() = default;

    virtual std::shared_ptr<Label_class_factory> create_label_class_factory() const = 0;
    virtual void set_conflict_mode_limit(std::int32_t limit) = 0;
    virtual void set_enabled(bool enabled) = 0;
    // The id is taken and stored into the source at once; the source is
    // registered when the command runs.
    virtual std::int32_t add_data_source_3d(const std::shared_ptr<Label_data_source<3>>& source) = 0;
    virtual std::int32_t add_data_source(const std::shared_ptr<Label_data_source<2>>& source) = 0;
    virtual void remove_data_source(std::int32_t id) = 0;
    virtual void narrow_data_source_scale_range(std::int32_t id, double min_scale, double max_scale) = 0;
    virtual void set_data_source_visible(std::int32_t id, bool visible) = 0;
    // -1 and nothing queued unless the class is a valid `Label_class_`.
    virtual std::int32_t add_label_class(const std::shared_ptr<Label_class>& label_class, std::int32_t data_source_id)
        = 0;
    virtual std::int32_t add_label_class(const std::shared_ptr<Label_class>& label_class) = 0;
    virtual void update_label_class(std::int32_t id, const std::shared_ptr<Label_class>& label_class) = 0;
    virtual void set_label_class_scale_range(std::int32_t id, double min_scale, double max_scale) = 0;
    virtual void remove_label_class(std::int32_t id) = 0;
    virtual void add_point_label(const Feature_key& key, double x, double y, double symbol_size,
        std::int32_t label_class_id, const std::string& text)
        = 0;
    virtual void add_feature_label(const Feature_key& key, const std::vector<Geometry::Point_2D>& part,
        double symbol_size, std::int32_t label_class_id, const std::string& text)
        = 0;
    virtual void remove_feature(const Feature_key& key) = 0;
    virtual void set_feature_text(const Feature_key& key, const std::string& text) = 0;
    // Keys stay unique per source while they wait to be re-read.
    virtual void features_changed(const std::vector<Feature_key>& keys, std::int32_t data_source_id) = 0;
    // An empty view asks for a refresh with the current one.
    virtual void set_view(const std::shared_ptr<const Extent>& view) = 0;
    virtual bool is_new_view(const std::shared_ptr<const Extent>& view) const = 0;
    virtual bool has_pending_commands() const = 0;
    virtual void process() = 0;
    // Sets the cancel flag and returns its previous value.
    virtual bool cancel() = 0;
    virtual void set_layer_switch(bool on) = 0;
    virtual bool layer_switch() const = 0;
};

} // namespace Vexa_runtimecore::Labeling

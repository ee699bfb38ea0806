#pragma once

#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Grapheme_records.h"
#include "labeling/engine/Position_record.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vexa_runtimecore::Labeling {

class Feature_family;

// What one label class makes of one feature: the text, its measured box, its
// text layout (built on first use) and one position record per part.
class Label_family
{
public:
    Label_family(std::shared_ptr<Label_class_> label_class, Feature_family* feature_family);
    Label_family(const Label_family&) = delete;
    Label_family& operator=(const Label_family&) = delete;

    // A family with a fresh record per working part of the feature.
    static std::shared_ptr<Label_family> create(
        std::shared_ptr<Label_class_> label_class, Feature_family& feature_family);

    const std::shared_ptr<Label_class_>& label_class() const { return label_class_; }
    Feature_family* feature_family() const { return feature_family_; }
    // Stable addresses: records are only added and removed at the end.
    const std::deque<Position_record>& records() const { return records_; }
    std::deque<Position_record>& records() { return records_; }

    const std::string& text() const { return text_; }
    // A different text replaces this one, drops the layout and flags every
    // record's text as changed.
    void set_text(const std::string& text);
    // Width, height and origin offset of the class's box of the text.
    void measure_text();
    std::shared_ptr<const Map_renderer::Text_layout> text_layout() const;
    // What the class's symbol measures of the text per character, kept until
    // the text changes; null when the symbol measures nothing.
    const Grapheme_records* grapheme_records() const;

    // Appends fresh records up to n, or removes from the end (telling
    // `on_remove` each removed record's graphic id) down to n.
    void resize_records(std::size_t n, const std::function<void(std::int32_t)>& on_remove);

    double label_width = 0;
    double label_height = 0;
    double feature_angle = 0;
    Geometry::Point_2D text_origin_offset;

private:
    std::shared_ptr<Label_class_> label_class_;
    Feature_family* feature_family_;
    std::deque<Position_record> records_;
    std::string text_;
    mutable std::shared_ptr<const Map_renderer::Text_layout> text_layout_;
    mutable std::optional<Grapheme_records> grapheme_records_;
    mutable bool graphemes_measured_ = false;
};

} // namespace Vexa_runtimecore::Labeling

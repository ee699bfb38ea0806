/*
 * Holds the text of one label together with its measured box, glyph layout and position records. A
 * new text drops the cached layout and character measures, which are built again on the next
 * request, whereas the box changes only when measure_text is called, so callers run it after
 * set_text.
 */
#include "labeling/engine/Label_family.h"

#include "labeling/engine/Feature_family.h"

namespace Vexa_runtimecore::Labeling {

Label_family::Label_family(std::shared_ptr<Label_class_> label_class, Feature_family* feature_family)
    : label_class_(std::move(label_class))
    , feature_family_(feature_family)
{ }

std::shared_ptr<Label_family> Label_family::create(
    std::shared_ptr<Label_class_> label_class, Feature_family& feature_family)
{
    auto family = std::make_shared<Label_family>(std::move(label_class), &feature_family);
    family->resize_records(feature_family.working_parts.size(), nullptr);
    return family;
}

void Label_family::set_text(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    text_layout_.reset();
    grapheme_records_.reset();
    graphemes_measured_ = false;
    for (Position_record& record : records_)
        record.change_flags |= Position_record::text_changed;
}

void Label_family::measure_text()
{
    const Geometry::Envelope_2D box = label_class_->text_extent(text_);
    label_width = box.xmax - box.xmin;
    label_height = box.ymax - box.ymin;
    // Moves the box's lower corner to the origin: a box from (-2, -3) to (10, 5) gives width 12,
    // height 8 and offset (2, 3).
    text_origin_offset = Geometry::Point_2D(-box.xmin, -box.ymin);
}

std::shared_ptr<const Map_renderer::Text_layout> Label_family::text_layout() const
{
    if (!text_layout_) {
        const auto symbol = label_class_->symbol();
        if (symbol)
            text_layout_ = symbol->layout_glyphs(text_);
    }
    return text_layout_;
}

const Grapheme_records* Label_family::grapheme_records() const
{
    if (!graphemes_measured_) {
        // Set before measuring, so a symbol that yields nothing is not asked again until the text
        // changes.
        graphemes_measured_ = true;
        const auto symbol = label_class_->symbol();
        if (const auto metrics = symbol ? symbol->grapheme_metrics(text_) : nullptr)
            grapheme_records_ = grapheme_records_of(*metrics);
    }
    return grapheme_records_ ? &*grapheme_records_ : nullptr;
}

void Label_family::resize_records(std::size_t n, const std::function<void(std::int32_t)>& on_remove)
{
    while (records_.size() < n)
        records_.emplace_back(*this);
    while (records_.size() > n) {
        // The callback may be empty, as create passes nullptr.
        if (on_remove)
            on_remove(records_.back().graphic_id);
        records_.pop_back();
    }
}

} // namespace Vexa_runtimecore::Labeling

/*
 * Pulls one feature from the 3D source into a scratch record, then copies it field by field into
 * the 2D record.
 */
#include "labeling/engine/Label_data_source_adapter_3d_2d.h"

namespace Vexa_runtimecore::Labeling {

bool Label_data_source_adapter_3d_2d::next_feature(Feature_data<2>& record)
{
    // The copying below also runs when nothing was found, so the record counts only if the result
    // is true.
    const bool found = source_->next_feature(scratch_);
    record.set_key(scratch_.key());
    record.set_symbol_size(scratch_.symbol_size());
    record.set_angle(scratch_.angle());
    record.set_text(scratch_.text());
    record.clear_parts();
    for (const auto& part : scratch_.parts()) {
        Geometry::Point_2D* points = record.new_part(part.size());
        for (std::size_t i = 0; i < part.size(); ++i)
            points[i] = Geometry::Point_2D(part[i].x, part[i].y);
    }
    return found;
}

} // namespace Vexa_runtimecore::Labeling

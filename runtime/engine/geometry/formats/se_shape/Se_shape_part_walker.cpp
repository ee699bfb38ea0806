/*
 * Runs as a resumable state machine: each call of next() picks up at the saved phase and loops
 * until it has a slot to report or the parts run out. With area set, starts {0, 3} and six
 * vertices give 0, 2, 1, 0, separator, 3, 5, 4, 3.
 */
#include "geometry/formats/se_shape/Se_shape_part_walker.h"

namespace Vexa_runtimecore::Geometry {

Se_shape_part_walker::Se_shape_part_walker(int vertex_count, const std::vector<std::int32_t>& starts, bool area)
    : starts_(starts)
    , vertex_count_(vertex_count)
    , area_(area)
{ }

bool Se_shape_part_walker::next()
{
    for (;;) {
        switch (phase_) {
        case Phase::part_start:
            if (part_ >= starts_.size())
                return false;
            begin_ = starts_[part_];
            end_ = part_ + 1 < starts_.size() ? starts_[part_ + 1] : vertex_count_;
            if (begin_ >= end_) {
                phase_ = Phase::part_end;
                continue;
            }
            phase_ = Phase::in_part;
            if (area_) {
                // One past the last vertex, because the backward walk decrements before it reads.
                cursor_ = end_;
                state_ = ring_first;
                target_ = begin_;
                return true;
            }
            cursor_ = begin_;
            continue;
        case Phase::in_part:
            if (area_ ? cursor_ > begin_ : cursor_ < end_) {
                state_ = vertex;
                target_ = area_ ? --cursor_ : cursor_++;
                return true;
            }
            phase_ = Phase::part_end;
            continue;
        case Phase::part_end:
            ++part_;
            phase_ = Phase::part_start;
            // Tested after the increment, so the last part gets no separator; an empty part before
            // another one still does.
            if (part_ < starts_.size()) {
                state_ = separator;
                target_ = -1;
                return true;
            }
            return false;
        }
    }
}

} // namespace Vexa_runtimecore::Geometry

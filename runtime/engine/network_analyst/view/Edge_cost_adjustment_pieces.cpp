/*
 * Keeps cost adjustments as position-ordered pieces and charges them against a travelled range.
 * Insertion splits existing pieces wherever a new one begins or ends inside them, so that each
 * scale piece has one factor; the cost calculation can then walk the list once, and depends on
 * that order.
 */
#include "network_analyst/view/Edge_cost_adjustment_pieces.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

void Edge_cost_adjustment_pieces::add(double from_position, double to_position, const Cost_adjustment& adjustment)
{
    const double value = adjustment.value;
    const std::int32_t type = adjustment.type;
    if (pieces_.empty()) {
        pieces_.push_back({ from_position, to_position, value, type });
        return;
    }
    // c is the start of the part still to be placed and moves right as pieces are handled. Scaling
    // 0.4 to 0.8 by 3 over a piece 0.2 to 0.6 of factor 2 leaves 0.2 to 0.4 at 2, 0.4 to 0.6 at 6
    // and 0.6 to 0.8 at 3.
    double c = from_position;
    const double t = to_position;
    std::size_t n = 0;
    while (n < pieces_.size() && pieces_[n].to_position < c)
        ++n;
    for (; n < pieces_.size(); ++n) {
        if (t < pieces_[n].from_position) {
            pieces_.insert(pieces_.begin() + n, Piece { c, t, value, type });
            return;
        }
        if (pieces_[n].from_position > c) {
            // The gap before the piece.
            const double gap_end = pieces_[n].from_position;
            pieces_.insert(pieces_.begin() + n, Piece { c, gap_end, value, type });
            ++n;
            if (t == gap_end)
                return;
            c = gap_end;
        }
        if (pieces_[n].to_position > c) {
            if (pieces_[n].from_position < c) {
                Piece head = pieces_[n];
                head.to_position = c;
                pieces_[n].from_position = c;
                pieces_.insert(pieces_.begin() + n, head);
                ++n;
            }
            if (type == add_cost) {
                pieces_.insert(pieces_.begin() + n, Piece { c, c, value, type });
                return;
            }
            Piece& piece = pieces_[n];
            if (piece.to_position > t) {
                // Copied and the remainder shortened before the insert, which may move the storage
                // and invalidate the reference.
                const Piece scaled { c, t, piece.value * value, piece.type };
                piece.from_position = t;
                pieces_.insert(pieces_.begin() + n, scaled);
                return;
            }
            piece.value *= value;
            c = piece.to_position;
            if (c == t)
                return;
        } else if (type == add_cost && pieces_[n].type == add_cost) {
            // A point piece exactly at c.
            pieces_[n].value += value;
            return;
        }
    }
    pieces_.push_back({ c, t, value, type });
}

double Edge_cost_adjustment_pieces::apply(double c, double b, double v) const
{
    // The share of v is taken of the original length, so d is fixed before c starts to move. With
    // v 10 over 0 to 1, factor 2 on 0.4 to 0.6 and 5 added at 0.6, the sum is 4 + 4 + 5 + 4 = 17.
    const double d = b - c;
    double sum = 0;
    for (const Piece& piece : pieces_) {
        if (piece.to_position < c)
            continue;
        if (piece.from_position > b)
            break;
        if (piece.from_position > c) {
            sum += (piece.from_position - c) / d * v;
            c = piece.from_position;
        }
        if (piece.type == add_cost)
            sum += piece.value;
        else if (d > 0)
            sum += (std::min(b, piece.to_position) - c) / d * v * piece.value;
        c = std::min(b, piece.to_position);
    }
    // A range of no length has no share of v to charge, so it costs just the additions at its
    // point.
    if (d > 0)
        sum += (b - c) / d * v;
    return sum;
}

} // namespace Vexa_runtimecore::Geodatabase

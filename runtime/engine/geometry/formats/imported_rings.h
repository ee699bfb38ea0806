#pragma once

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// The last steps every polygon reader of an outside format takes once its
// streams and ring flags are installed and the polygon notified of a change
// of everything.

// Exterior rings (flagged 0x2 by the reader) that do not run clockwise, and
// holes that do, are reversed: the engine's orientation, whatever the
// format's.
void orient_imported_rings(Multi_path_impl& polygon);
// The same for one ring.
void orient_imported_ring(Multi_path_impl& polygon, int path);

// The turn at the top vertex of a ring of count points (x, y pairs, count at
// least 1) still in the reader's buffer, as is_path_clockwise finds it: below
// 0 clockwise, above 0 counter-clockwise, 0 when only the ring's area can
// tell, which is_path_clockwise then asks once the ring is in its polygon.
int imported_ring_turn(const double* xy, int count);

// Unless import_flags hold skip_simplicity_record, the polygon is recorded as
// weakly simple at tolerance 0. Either way the exterior flags the reader set
// stay as they are, rather than being recomputed from the ring areas. The
// polygon is still the reader's own: no other thread sees it yet.
void record_imported_polygon(Multi_path_impl& polygon, int import_flags);

} // namespace Vexa_runtimecore::Geometry

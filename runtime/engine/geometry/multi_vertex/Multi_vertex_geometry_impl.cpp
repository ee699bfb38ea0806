/*
 * Holds the vertices of a geometry as one stream per attribute of its description, in the
 * description's order with position first, and keeps the results derived from them. Changes end in
 * notify_modified, which marks the caches stale, drops accelerators and grows streams where asked.
 * Queries then rebuild the envelope on demand, under a process-wide lock while a rebuild may be
 * under way, and without it once both envelopes are fresh. The simplicity verdict is guarded
 * separately by a sequence counter. Edits must not run beside readers, whereas several readers may
 * run together. Throughout, point_count says how many vertices exist and reserved_count how many
 * every stream has room for.
 */
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include "common/threads/process_locks.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/attribute_values.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace Vexa_runtimecore::Geometry {

namespace {

// Streams count their elements in an int, three components at most.
constexpr int most_vertices = std::numeric_limits<int>::max() / 3;

// Room for n vertices: 3 at first, doubling up to 128, then a third more.
int grown_capacity(int n)
{
    if (n <= 3)
        return 3;
    // Doubling keeps repeated appends cheap: 4 gives 8 and 128 gives 256.
    if (n <= 128)
        return 2 * n;
    // Worked out in 64 bits, because 4 * n no longer fits an int from 536870912 on. For n = 129
    // this is 518 / 3, so 172 vertices.
    return int(std::min<std::int64_t>((4 * std::int64_t(n) + 2) / 3, most_vertices));
}

// Room for `room` vertices in one attribute's stream; answers the vertices it
// holds. Counted vertices the stream lacks take the attribute's default; the
// spare room behind them is left as it comes (every append writes each
// attribute of the vertices it adds), so growing touches no memory the next
// appends would overwrite anyway.
int give_room(std::shared_ptr<Attribute_stream_base>& stream, int semantics, int counted, int room)
{
    // Stream sizes count components, not vertices. With 10 counted vertices, room for 20 and an xy
    // stream of 16 elements, the stream first grows to 20 elements with defaults, then to 40, and
    // the answer is 20.
    const int k = Vertex_description::get_component_count(semantics);
    if (!stream)
        stream = Attribute_stream_base::create_default_stream(semantics, counted);
    else if (stream->get_size() < counted * k)
        stream->resize(counted * k, Vertex_description::get_default_value(semantics));
    if (stream->get_size() < room * k)
        stream->resize_exact(room * k); // room already holds the geometry's spare
    return stream->get_size() / k;
}

// More vertices than any stream can count is exhausted memory, refused before
// anything is resized.
void check_vertex_room(std::int64_t n)
{
    // The limit is 715827882 vertices, so that n times three components still fits an int. The
    // products in give_room depend on this check having been made.
    if (n > most_vertices)
        throw_bad_allocation();
}
} // namespace

Multi_vertex_geometry_impl::Multi_vertex_geometry_impl()
    : description(get_default_vertex_description())
{ }

Multi_vertex_geometry_impl::Multi_vertex_geometry_impl(const Vertex_description* desc)
    : description(nullptr)
{
    // Null is refused because the other methods read the description without testing it.
    if (!desc)
        throw_invalid_argument();
    description.share(desc);
}

Multi_vertex_geometry_impl::~Multi_vertex_geometry_impl() = default;

Attribute_stream_of_dbl& Multi_vertex_geometry_impl::position_stream() const
{
    // Position is stored as doubles whatever else the description holds.
    return static_cast<Attribute_stream_of_dbl&>(*attribute_streams[0]);
}

const Block_array<double>& Multi_vertex_geometry_impl::get_position_array() const
{
    return position_stream().get_block_array();
}

void Multi_vertex_geometry_impl::clear_vertices()
{
    attribute_streams.clear();
    point_count = 0;
    // With -1 even a request for zero vertices passes the early return of grow_streams, so the
    // stream list is built again. The counters are set before the notification because that may
    // grow streams for point_count.
    reserved_count = -1;
    notify_modified(everything);
}

// ---------------------------------------------------------------------------
// Description

void Multi_vertex_geometry_impl::assign_vertex_description(const Vertex_description* desc)
{
    if (!desc)
        throw_invalid_argument();
    // Descriptions are compared by address; the same one again changes nothing and leaves the
    // caches valid.
    if (desc == description.get())
        return;
    touch();
    if (!attribute_streams.empty()) {
        // Streams of surviving semantics are shared, not copied.
        Stream_list streams(std::size_t(desc->get_attribute_count()));
        for (int a = 0; a < desc->get_attribute_count(); ++a) {
            // Looked up in the old description, which therefore must stay in place until the loop
            // is done. Going from (position, z) to (position, m, z), z moves from index 1 to 2 and
            // index 1 stays null.
            const int old = description->get_attribute_index(desc->get_semantics(a));
            if (old >= 0 && std::size_t(old) < attribute_streams.size())
                streams[std::size_t(a)] = attribute_streams[std::size_t(old)];
            // A missing stream has no room at all, so the reserve is declared void and the next
            // growth creates the stream with default values.
            if (!streams[std::size_t(a)])
                reserved_count = -1;
        }
        attribute_streams.swap(streams);
    }
    // The streams are already in the new order here; both must change before the notification,
    // which may grow streams by the new description.
    description.share(desc);
    notify_modified(everything);
}

void Multi_vertex_geometry_impl::merge_vertex_description(const Vertex_description* desc)
{
    merge_description_into(*this, desc);
}

bool Multi_vertex_geometry_impl::has_attribute(int semantics) const
{
    return description->has_attribute(semantics);
}

void Multi_vertex_geometry_impl::add_attribute(int semantics)
{
    add_attribute_to(*this, semantics);
}

void Multi_vertex_geometry_impl::drop_attribute(int semantics)
{
    drop_attribute_from(*this, semantics);
}

void Multi_vertex_geometry_impl::drop_all_attributes()
{
    drop_all_attributes_of(*this);
}

// ---------------------------------------------------------------------------
// Growth and change notification

void Multi_vertex_geometry_impl::notify_modified(std::uint32_t mask)
{
    if (mask == everything_and_layout) {
        // A changed layout makes both counts doubtful: the room is forgotten and the subclass
        // recounts its vertices before any growth uses point_count.
        reserved_count = -1;
        recount_points();
    }
    // A plain read first: appending vertex after vertex finds the bits set.
    if ((dirty_flags.load(std::memory_order_relaxed) & mask) != mask)
        dirty_flags.fetch_or(mask);
    // Whoever reads the mirrored envelope must stop trusting it before the change is complete.
    if (envelope_mirror)
        envelope_mirror->current.store(false, std::memory_order_release);
    // Accelerators describe the old coordinates. Only this object's reference is dropped, as a
    // copy may share them.
    if (accelerators)
        accelerators.reset();
    // Growth happens at once and the bit is cleared afterwards, so that writers find the room when
    // this returns. If growth throws, the bit stays set.
    if ((mask & streams_need_growth) != 0 && (dirty_flags.load() & streams_need_growth) != 0) {
        grow_streams(point_count);
        dirty_flags.fetch_and(~streams_need_growth);
    }
    touch();
}

void Multi_vertex_geometry_impl::grow_streams(int needed)
{
    if (reserved_count >= needed)
        return;
    check_vertex_room(needed);
    const int attributes = description->get_attribute_count();
    attribute_streams.resize(std::size_t(attributes));
    const int capacity = grown_capacity(needed);
    int reserved = std::numeric_limits<int>::max();
    for (int a = 0; a < attributes; ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        auto& stream = attribute_streams[std::size_t(a)];
        // A stream that is long enough is left alone, even if shorter than the new capacity. For 5
        // needed vertices the capacity is 10: a short xy stream grows to 10, a z stream of 6 is
        // kept, and the reserve becomes 6, the smallest of them.
        const int held = stream && stream->get_size() >= needed * k
            ? stream->get_size() / k
            : give_room(stream, semantics, point_count, capacity);
        reserved = std::min(reserved, held);
    }
    reserved_count = reserved;
    on_streams_grown();
}

void Multi_vertex_geometry_impl::make_room_for(int extra)
{
    // Added in 64 bits so that the test itself cannot overflow. Only room is made; point_count
    // stays for the caller to raise.
    if (std::int64_t(point_count) + extra > std::numeric_limits<int>::max())
        throw_out_of_range(); // the vertex counter would overflow
    grow_streams(point_count + extra);
}

void Multi_vertex_geometry_impl::set_point_count(int n)
{
    if (n == point_count)
        return;
    point_count = n;
    // Within the reserve only the coordinates count as changed: with room for 10, going to 8 takes
    // this path and going to 12 reports everything. Shrinking keeps the streams and their spare
    // room.
    notify_modified(n > reserved_count ? everything : coordinates_changed);
}

void Multi_vertex_geometry_impl::reserve(int n, bool whole_blocks)
{
    if (reserved_count >= n)
        return;
    // Tested before the stream list is touched, so a refused request changes nothing.
    check_vertex_room(n);
    const int attributes = description->get_attribute_count();
    attribute_streams.resize(std::size_t(attributes));
    auto& position = attribute_streams[0];
    give_room(position, Semantics::position, point_count, n);
    // Rounding the position stream up to whole blocks may yield more vertices than asked for; n is
    // raised to that number so that the other attributes get equal room.
    if (whole_blocks) {
        position->resize_rounded(2 * n);
        n = position->get_size() / 2;
    }
    for (int a = 1; a < attributes; ++a)
        give_room(attribute_streams[std::size_t(a)], description->get_semantics(a), point_count, n);
    // Set last: if a stream fails to grow, the old, smaller reserve still holds for all of them.
    reserved_count = n;
}

// ---------------------------------------------------------------------------
// Streams

std::shared_ptr<Attribute_stream_base> Multi_vertex_geometry_impl::get_attribute_stream(int semantics) const
{
    if (is_empty())
        throw_empty_geometry();
    check_semantics(semantics);
    const int a = description->get_attribute_index(semantics);
    if (a < 0)
        throw_invalid_argument("AttributeStream : Geometry does not have the attribute");
    // Null means that the description has the attribute but no stream was created for it yet.
    return std::size_t(a) < attribute_streams.size() ? attribute_streams[std::size_t(a)] : nullptr;
}

void Multi_vertex_geometry_impl::set_attribute_stream(int semantics, std::shared_ptr<Attribute_stream_base> stream)
{
    check_semantics(semantics);
    // Checked before the attribute is added, so a stream of the wrong storage type leaves the
    // geometry as it was. A null stream is accepted.
    if (stream && stream->get_persistence() != Vertex_description::get_persistence(semantics))
        throw_invalid_argument();
    add_attribute(semantics);
    const int a = description->get_attribute_index(semantics);
    if (attribute_streams.size() <= std::size_t(a))
        attribute_streams.resize(std::size_t(description->get_attribute_count()));
    // Room in whole vertices, or -1 for no stream. An xy stream of 12 elements holds 6: with a
    // reserve of 10 the reserve drops to 6, and with 8 vertices counted growth is requested too.
    const int held = stream ? stream->get_size() / Vertex_description::get_component_count(semantics) : -1;
    attribute_streams[std::size_t(a)] = std::move(stream);
    // The room every stream has must stay true of the new one, or later
    // writes would run past its end; growth restores what is missing.
    std::uint32_t mask = coordinates_changed;
    if (held < reserved_count) {
        reserved_count = held;
        if (held < point_count)
            mask |= streams_need_growth;
    }
    notify_modified(mask);
}

bool Multi_vertex_geometry_impl::has_attribute_stream(int semantics) const
{
    if (is_empty())
        throw_empty_geometry();
    const int a = description->get_attribute_index(semantics);
    // An attribute that the description lacks gives false here, whereas get_attribute_stream
    // throws for it.
    return a >= 0 && std::size_t(a) < attribute_streams.size() && attribute_streams[std::size_t(a)] != nullptr;
}

// ---------------------------------------------------------------------------
// Envelope cache

Envelope_2D Multi_vertex_geometry_impl::query_xy_extent(bool) const
{
    Envelope_2D extent;
    if (point_count == 0)
        return extent;
    const auto& array = position_stream().get_block_array();
    const int end = 2 * point_count;
    // From an inverted start: a vertex without x or y (an empty point)
    // widens nothing wherever it stands, the first vertex included.
    double xmin = std::numeric_limits<double>::infinity();
    double ymin = xmin;
    double xmax = -xmin;
    double ymax = -xmin;
    // Block by block over plain memory: the envelope of a large geometry is
    // the first thing most queries ask for.
    for (int b = 0, start = 0; start < end; ++b, start += array.block_size()) {
        const double* p = array.blocks()[b].data();
        // The last block is read only up to the counted vertices, since spare room holds arbitrary
        // values. Stepping by two needs an even block size, so that x and y of a vertex lie in the
        // same block.
        const int n = std::min(array.block_size(), end - start);
        for (int i = 0; i < n; i += 2) {
            const double x = p[i];
            const double y = p[i + 1];
            // A vertex lacking one coordinate is skipped whole, so its other coordinate does not
            // widen the extent either.
            if (std::isnan(x) || std::isnan(y))
                continue;
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
    }
    // Still inverted means that no vertex had both coordinates; the extent is then returned as for
    // an empty geometry.
    if (xmin > xmax)
        return extent;
    extent.xmin = xmin;
    extent.ymin = ymin;
    extent.xmax = xmax;
    extent.ymax = ymax;
    return extent;
}

std::unique_ptr<Envelope> Multi_vertex_geometry_impl::build_envelope(bool exact) const
{
    auto envelope = std::make_unique<Envelope>(description.get());
    if (point_count == 0)
        return envelope;
    envelope->set_envelope_2D(query_xy_extent(exact));
    // Starts at 1 because position, always index 0, was covered by the extent above. Each
    // component gets its own interval.
    for (int a = 1; a < description->get_attribute_count(); ++a) {
        const int semantics = description->get_semantics(a);
        const int k = Vertex_description::get_component_count(semantics);
        const Attribute_stream_base& stream = *attribute_streams[std::size_t(a)];
        for (int j = 0; j < k; ++j) {
            // Starts as NaN, which marks it empty; the first real value sets both ends and later
            // ones widen it. If every value is NaN the interval stays empty.
            Envelope_1D interval(nan, nan);
            for (int i = 0; i < point_count; ++i) {
                const double v = stream.read_as_dbl(i * k + j);
                if (std::isnan(v))
                    continue;
                if (interval.is_empty())
                    interval.vmin = interval.vmax = v;
                else
                    interval.merge(v);
            }
            envelope->set_interval(semantics, j, interval);
        }
    }
    return envelope;
}

bool Multi_vertex_geometry_impl::all_positions_finite() const
{
    // No vertices count as finite, and the return avoids touching a position stream that may not
    // exist.
    if (point_count == 0)
        return true;
    const auto& array = position_stream().get_block_array();
    const int end = 2 * point_count;
    for (int b = 0, start = 0; start < end; ++b, start += array.block_size()) {
        const double* p = array.blocks()[std::size_t(b)].data();
        // Infinities fail here as well as NaN, unlike in query_xy_extent, which skips only NaN.
        for (int i = 0, n = std::min(array.block_size(), end - start); i < n; ++i)
            if (!std::isfinite(p[i]))
                return false;
    }
    return true;
}

bool Multi_vertex_geometry_impl::has_non_finite_xy() const
{
    // A rebuild also stores the finiteness verdict, so after this call the answer is usually at
    // hand. The value is 1 for finite, 0 for not, and -1 for not known.
    update_envelope(true);
    const int verdict = xy_finite_verdict.load();
    if (verdict != -1)
        return verdict == 0;
    // The envelope came from outside (a file's header): walk once and keep
    // the answer until the coordinates change. Readers that race here store
    // the same value, and no edit runs beside them.
    const bool finite = all_positions_finite();
    xy_finite_verdict.store(finite ? 1 : 0);
    return !finite;
}

void Multi_vertex_geometry_impl::rebuild_envelope(bool exact) const
{
    // Built outside the lock; a reader that installed one meanwhile wins.
    // The positions are in the cache already: their finiteness is known
    // for the price of one more look at each.
    std::unique_ptr<Envelope> fresh = build_envelope(exact);
    const bool finite = all_positions_finite();
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    // Asked again under the lock, because another reader may have finished the same work; its
    // envelope may already be in use without the lock and must not be replaced.
    if (!envelope_is_stale(exact))
        return;
    envelope_cache = std::move(fresh);
    envelope_cache->query_envelope_2D(xy_envelope);
    xy_finite_verdict.store(finite ? 1 : 0);
    // The stale bits are cleared only after the cache, its flat copy and the verdict are in place,
    // since readers who find them clear use these without locking.
    const_cast<Multi_vertex_geometry_impl*>(this)->clear_envelope_dirty_flags(exact);
    refresh_envelope_mirror();
}

void Multi_vertex_geometry_impl::refresh_envelope_mirror() const
{
    if (!envelope_mirror)
        return;
    // The mirror offers only a plain rectangle, so it is marked current just when both envelopes
    // are fresh, every position is finite and there is at least one vertex. Otherwise its reader
    // has to ask this object.
    if (envelopes_fresh() && xy_finite_verdict.load() == 1 && point_count > 0) {
        envelope_mirror->set(xy_envelope);
        // Stored after the rectangle with release order, so a thread that acquires a true flag
        // also sees the new values.
        envelope_mirror->current.store(true, std::memory_order_release);
    } else {
        envelope_mirror->current.store(false, std::memory_order_release);
    }
}

void Multi_vertex_geometry_impl::set_envelope_mirror(Envelope_mirror* mirror)
{
    // The mirror being left no longer gets updates, so it must not go on claiming to be current.
    if (envelope_mirror)
        envelope_mirror->current.store(false, std::memory_order_release);
    envelope_mirror = mirror;
    // A new implementation has no envelope yet: only one taken over from
    // another handle needs the lock that a rebuild under way holds.
    if (mirror && envelopes_fresh()) {
        std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
        refresh_envelope_mirror();
    }
}

template <typename F>
void Multi_vertex_geometry_impl::read_envelope(bool exact, F f) const
{
    update_envelope(exact);
    // Once both envelopes are fresh no reader replaces the cache (only a
    // stale one is rebuilt), and no edit runs beside readers: the lock,
    // a shared word that every relation between two small geometries would
    // take several times, is needed only while a rebuild may be under way.
    if (envelopes_fresh() && envelope_cache) {
        f(*envelope_cache);
        return;
    }
    // Reached while one of the two envelopes is still stale, so another reader may be replacing
    // the cache; f runs under the lock and must not keep the reference.
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    f(*envelope_cache);
}

int Multi_vertex_geometry_impl::clear_envelope_dirty_flags(bool)
{
    // Both bits go, whichever envelope was asked for, because one build serves both. The flags
    // from before the clearing are returned.
    return int(dirty_flags.fetch_and(~(exact_envelope_stale | envelope_stale)));
}

void Multi_vertex_geometry_impl::ensure_envelope_cache()
{
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    // Creates an empty envelope only where none exists, and leaves the stale bits as they are.
    if (!envelope_cache)
        envelope_cache = std::make_unique<Envelope>(description.get());
}

void Multi_vertex_geometry_impl::set_cached_envelope(const Envelope& e)
{
    // The envelope must use the very same description object, since its intervals are laid out by
    // it.
    if (e.get_description() != description.get())
        throw_invalid_argument();
    // Copied before locking, so a failed allocation leaves the cache untouched and the lock is
    // held briefly.
    auto copy = std::make_unique<Envelope>(e);
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    envelope_cache = std::move(copy);
    envelope_cache->query_envelope_2D(xy_envelope);
    // An envelope from outside says nothing about single vertices, so the verdict is unknown and
    // has_non_finite_xy walks them when asked. Until then the mirror is not current either.
    xy_finite_verdict.store(-1);
    dirty_flags.fetch_and(~(exact_envelope_stale | envelope_stale));
    refresh_envelope_mirror();
}

Envelope_1D Multi_vertex_geometry_impl::query_interval(int semantics, int ordinate) const
{
    // An empty geometry gives a NaN interval without building or locking anything.
    if (is_empty())
        return Envelope_1D(nan, nan);
    Envelope_1D interval;
    read_envelope(true, [&](const Envelope& e) { interval = e.query_interval(semantics, ordinate); });
    return interval;
}

void Multi_vertex_geometry_impl::query_envelope_3D(Envelope_3D& box) const
{
    read_envelope(true, [&](const Envelope& e) { e.query_envelope_3D(box); });
}

void Multi_vertex_geometry_impl::query_envelope_2D(Envelope_2D& rectangle) const
{
    update_envelope(true);
    // The copy beside the flags: no pointer to follow, no lock (see
    // read_envelope).
    if (envelopes_fresh()) {
        rectangle = xy_envelope;
        return;
    }
    read_envelope(true, [&](const Envelope& e) { e.query_envelope_2D(rectangle); });
}

void Multi_vertex_geometry_impl::query_envelope(Envelope& envelope) const
{
    read_envelope(true, [&](const Envelope& e) { e.copy_to(envelope); });
}

void Multi_vertex_geometry_impl::query_loose_envelope_3D(Envelope_3D& box) const
{
    read_envelope(false, [&](const Envelope& e) { e.query_envelope_3D(box); });
}

void Multi_vertex_geometry_impl::query_loose_envelope_2D(Envelope_2D& rectangle) const
{
    read_envelope(false, [&](const Envelope& e) { e.query_envelope_2D(rectangle); });
}

// ---------------------------------------------------------------------------
// Copy, equality, hash, memory

void Multi_vertex_geometry_impl::copy_to(Geometry& other) const
{
    if (other.get_type() != get_type())
        throw_invalid_argument();
    copy_vertex_data_to(static_cast<Multi_vertex_geometry_impl&>(*other.get_impl()));
}

void Multi_vertex_geometry_impl::copy_vertex_data_to(Multi_vertex_geometry_impl& target) const
{
    // Copying onto itself would drop the accelerators and then clone for nothing.
    if (&target == this)
        return;
    try {
        target.accelerators.reset();
        target.description.share(description.get());
        Stream_list streams(attribute_streams.size());
        for (std::size_t a = 0; a < attribute_streams.size(); ++a) {
            if (!attribute_streams[a])
                continue;
            const int k = Vertex_description::get_component_count(description->get_semantics(int(a)));
            // Only the counted vertices are cloned, not the spare room: 5 vertices of xy take 10
            // elements. The new list stays local until all clones succeed.
            streams[a] = attribute_streams[a]->restricted_clone(point_count * k);
        }
        double tolerance = 0.0;
        const int verdict = get_is_known_simple(0.0, tolerance);
        {
            // Flags, envelope, flat copy and verdict must belong together, so they are taken under
            // the lock that a rebuild holds while it installs them.
            std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
            std::uint32_t flags;
            do
                flags = dirty_flags.load();
            while (flags != dirty_flags.load());
            target.dirty_flags.store(flags);
            target.envelope_cache = envelope_cache ? std::make_unique<Envelope>(*envelope_cache) : nullptr;
            target.xy_envelope = xy_envelope;
            target.xy_finite_verdict.store(xy_finite_verdict.load());
        }
        // Must follow the flags store above, which would overwrite the simplicity bits. The
        // tolerance goes with the verdict because neither means anything alone.
        target.set_is_known_simple(verdict, tolerance);
        target.attribute_streams.swap(streams);
        target.point_count = point_count;
        // The copies hold exactly the source's vertices: a larger room kept
        // from before would let later writes skip growth and run past them.
        target.reserved_count = target.attribute_streams.empty() ? -1 : point_count;
        // Accelerators are shared rather than copied; either geometry drops its own reference when
        // it changes.
        target.accelerators = accelerators;
        copy_extra_to(target);
        target.refresh_envelope_mirror();
        target.touch();
    } catch (...) {
        // The target may already have the new description with its old streams, so it is emptied
        // to a consistent state before the error goes on.
        target.set_empty();
        throw;
    }
}

std::unique_ptr<Geometry> Multi_vertex_geometry_impl::clone() const
{
    // An implementation is not cloned through this entry; copy_to does the copying.
    throw_internal_error();
}

void Multi_vertex_geometry_impl::swap(Geometry&)
{
    throw_internal_error();
}

bool Multi_vertex_geometry_impl::equals_common(const Geometry& other, const Multi_vertex_geometry_impl*& o) const
{
    o = nullptr;
    // Other types leave o null. The get_impl call and everything after it are reached only for the
    // same type.
    if ((other.get_type() & Geometry_kind::multi_vertex) == 0 || other.get_type() != get_type())
        return false;
    o = other.get_impl();
    // Descriptions are compared by address, so equal streams under two description objects count
    // as different.
    return o && o->description.get() == description.get() && o->point_count == point_count;
}

bool Multi_vertex_geometry_impl::equals(const Geometry& other) const
{
    return equals_within(other, nullptr);
}

bool Multi_vertex_geometry_impl::equals(const Geometry& other, double tolerance) const
{
    return equals_within(other, &tolerance);
}

bool Multi_vertex_geometry_impl::equals_within(const Geometry& other, const double* tolerance) const
{
    if (&other == this)
        return true;
    const Multi_vertex_geometry_impl* o;
    if (!equals_common(other, o))
        return false;
    // Two empty geometries with the same description are equal, and they may have no streams to
    // look at.
    if (o == this || point_count == 0)
        return true;
    for (int a = 0; a < description->get_attribute_count(); ++a) {
        // Only counted vertices are compared, so differing spare room does not matter. With
        // vertices present, every described attribute must have its stream here.
        const int n = point_count * Vertex_description::get_component_count(description->get_semantics(a));
        const Attribute_stream_base& mine = *attribute_streams[std::size_t(a)];
        const Attribute_stream_base& theirs = *o->attribute_streams[std::size_t(a)];
        if (!(tolerance ? mine.equals(theirs, 0, n, *tolerance) : mine.equals(theirs, 0, n)))
            return false;
    }
    return tolerance ? equals_extra(*o, *tolerance) : equals_extra(*o);
}

int Multi_vertex_geometry_impl::hash() const
{
    // Starts from the attribute mask, so geometries with different attributes begin with different
    // values. Spare room is left out, or equal geometries could hash differently. The type is
    // mixed in at the end.
    int h = description->get_mask();
    if (point_count > 0)
        for (int a = 0; a < description->get_attribute_count(); ++a) {
            const int k = Vertex_description::get_component_count(description->get_semantics(a));
            if (attribute_streams[std::size_t(a)])
                h = attribute_streams[std::size_t(a)]->calculate_hash(h, 0, point_count * k);
        }
    return h ^ get_type_hash();
}

int Multi_vertex_geometry_impl::estimate_memory_size() const
{
    std::size_t size = sizeof(*this);
    if (accelerators)
        size += std::size_t(accelerators->estimate_memory_size());
    if (!attribute_streams.empty()) {
        size += sizeof(attribute_streams[0]) * attribute_streams.capacity();
        for (const auto& stream : attribute_streams)
            if (stream)
                size += std::size_t(stream->estimate_memory_size());
    }
    std::lock_guard<std::recursive_mutex> lock(Common::geometry_cache_mutex());
    if (envelope_cache) {
        size += sizeof(Envelope);
        // Lower and upper bound for each component, plus one further pair: for 3 components that
        // is 4 * 2 * 8 = 64 bytes.
        if (!envelope_cache->interval_values().empty())
            size
                += std::size_t(envelope_cache->get_description()->get_total_component_count() + 1) * 2 * sizeof(double);
    }
    // Summed as size_t and capped at the end, so a huge geometry reports the int maximum instead
    // of a negative number.
    return int(std::min<std::size_t>(size, std::size_t(std::numeric_limits<int>::max())));
}

// ---------------------------------------------------------------------------
// Simplicity verdict

int Multi_vertex_geometry_impl::get_is_known_simple(double tolerance, double& out_tolerance) const
{
    for (;;) {
        // An odd value means that a verdict is being written. Flags and tolerance are two separate
        // variables, so both are read between two looks at the counter and thrown away if it
        // moved.
        const std::int32_t before = simple_sequence.load();
        if ((before & 1) != 0) {
            std::this_thread::yield();
            continue;
        }
        const std::uint32_t flags = dirty_flags.load();
        const double stored = simple_tolerance_value();
        if (simple_sequence.load() != before)
            continue;
        out_tolerance = 0.0;
        // A verdict holds up to the tolerance it was made with: stored at 0.01, it answers a
        // request for 0.005 but gives -1 for 0.1. Flags without known_simple also give -1, so a
        // known non-simple geometry is not told apart here.
        if ((flags & simplicity_unknown) != 0 || (flags & known_simple) == 0 || tolerance > stored)
            return -1;
        out_tolerance = stored;
        return (flags & known_simple_level_2) != 0 ? 2 : 1;
    }
}

std::uint32_t Multi_vertex_geometry_impl::simplicity_flags(std::uint32_t flags, int state)
{
    // State -1 only adds bits, 0 and 1 clear the low four first, and 2 sets both levels. Ring
    // flags become stale in every case, and the bits outside these are kept.
    switch (state) {
    case -1:
        return flags | simplicity_unknown | ring_flags_stale;
    case 0:
        return (flags & ~0xFu) | ring_flags_stale;
    case 1:
        return (flags & ~0xFu) | known_simple | ring_flags_stale;
    default:
        return (flags & ~simplicity_unknown) | known_simple | known_simple_level_2 | ring_flags_stale;
    }
}

void Multi_vertex_geometry_impl::set_is_known_simple(int state, double tolerance)
{
    if (state < -1 || state > 2)
        throw_internal_error();
    // The sequence is odd while a verdict is being written: readers retry, and
    // so does another writer.
    std::int32_t sequence = simple_sequence.load();
    while ((sequence & 1) != 0 || !simple_sequence.compare_exchange_weak(sequence, sequence + 1)) {
        std::this_thread::yield();
        sequence = simple_sequence.load();
    }
    simple_tolerance.store(tolerance, std::memory_order_relaxed);
    std::uint32_t flags = dirty_flags.load();
    // Other threads may clear envelope bits at the same moment; on failure flags is reloaded and
    // the new value worked out again, so their change is not lost.
    while (!dirty_flags.compare_exchange_weak(flags, simplicity_flags(flags, state))) { }
    // Publishes the verdict: readers that see the even sequence see it.
    simple_sequence.store(sequence + 2, std::memory_order_release);
}

// For a geometry that no other thread can see yet: there is no sequence counter, and the separate
// load and store would lose a change made in between.
void Multi_vertex_geometry_impl::set_is_known_simple_unshared(int state, double tolerance)
{
    if (state < -1 || state > 2)
        throw_internal_error();
    const std::uint32_t flags = simplicity_flags(dirty_flags.load(std::memory_order_relaxed), state);
    simple_tolerance.store(tolerance, std::memory_order_relaxed);
    // Unlike set_is_known_simple, this leaves the ring flags marked as current, so the caller must
    // have them right already.
    dirty_flags.store(flags & ~ring_flags_stale, std::memory_order_relaxed);
}

} // namespace Vexa_runtimecore::Geometry

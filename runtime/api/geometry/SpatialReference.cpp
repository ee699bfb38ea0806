/*
 * Gives a value over a Spatial_reference_impl that holds the engine's spatial reference and
 * perhaps a Unit. Copies share that implementation, and a member that changes it calls detach
 * first, so the other values keep what they had. Once a unit has been handed out, copying the
 * value copies the implementation instead. Queries go through engine(), which is null for an empty
 * or moved-from value, and they answer with a fallback both then and when the engine raises.
 */
#include "geometry/SpatialReference.h"

#include "core/guarded_call.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Spatial_reference_impl.h"

#include "core/Unit.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "vocabulary/latin1_literal.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <QVariantMap>

#include <atomic>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace VexaRuntimeQt {

namespace {

using Engine_spatial_reference = Vexa_runtimecore::Geometry::Spatial_reference;
using Vexa_runtimecore::Geometry::Point_2D;

// What coordinateSystemType returns; the engine's own enumerators are translated in its switch and
// are not passed through.
constexpr int geographic_type = 0;
constexpr int other_type = 1;
constexpr int projected_type = 2;
constexpr int wgs84_wkid = 4326;
constexpr int web_mercator_wkid = 3857;
constexpr int old_web_mercator_wkid = 3785;

constexpr QLatin1String wkid_key { "wkid"_latin1 };
constexpr QLatin1String wkt_key { "wkt"_latin1 };

// The engine's answer, or `fallback` when the engine raises: nothing a
// reference does throws.
template <typename T, typename Ask>
T engine_answer(Ask ask, T fallback)
{
    // The fallback is all a caller learns of a failure, so each one passes a value that reads as
    // no answer, such as -1 or null.
    return guarded_or(
        fallback, [&] { return ask(); }, report_nothing);
}

// Null when the engine raises for the id, so a SpatialReference made from it is empty.
std::shared_ptr<Engine_spatial_reference> engine_for_wkid(int wkid)
{
    return engine_answer(
        [wkid] { return Engine_spatial_reference::create(wkid); }, std::shared_ptr<Engine_spatial_reference>());
}

std::shared_ptr<Engine_spatial_reference> engine_for_text(const QString& wkt)
{
    // The engine is given a pointer into these bytes, so they are kept in a local that lives
    // through the call.
    const QByteArray text = wkt.toUtf8();
    return engine_answer([&text] { return Engine_spatial_reference::create(text.constData()); },
        std::shared_ptr<Engine_spatial_reference>());
}

// The implementation a copy of a value takes: the same one, unless its unit
// was handed out, which stays that value's own.
std::shared_ptr<Spatial_reference_impl> shared_or_copied(const std::shared_ptr<Spatial_reference_impl>& impl)
{
    if (impl && impl->held_unit())
        return impl->copy();
    return impl;
}

// The implementation of every reference made empty: a geometry or a feature
// default-constructs one and most never change it, so they share one rather
// than each making a QObject. A change detaches it as any shared
// implementation is detached; it is never destroyed, so a value that outlives
// the application still holds a live object.
const std::shared_ptr<Spatial_reference_impl>& empty_impl()
{
    // The pointer held here counts as an owner too: a single value on the empty implementation
    // already makes the count 2, so detach copies before any change and the shared one stays
    // empty.
    static const auto* const empty = new std::shared_ptr<Spatial_reference_impl>(
        std::make_shared<Spatial_reference_impl>());
    return *empty;
}

// The engine's military-grid flags of a mode, automatic for a value of no mode.
int engine_mgrs_flags(int mode)
{
    const int flags = mgrs_mode_to_engine_flags(mode);
    return flags < 0 ? 0 : flags;
}

} // namespace

SpatialReference::SpatialReference()
    : m_impl(empty_impl())
{ }

SpatialReference::SpatialReference(int wkid)
    : m_impl(std::make_shared<Spatial_reference_impl>(engine_for_wkid(wkid)))
{ }

SpatialReference::SpatialReference(const QString& wkt)
    : m_impl(std::make_shared<Spatial_reference_impl>(engine_for_text(wkt)))
{ }

SpatialReference::SpatialReference(const Unit* unit)
    : m_impl(std::make_shared<Spatial_reference_impl>())
{
    if (!unit)
        return;
    // The implementation gets a clone, so the caller keeps its own unit.
    m_impl->set_unit(engine_answer([unit] { return unit->clone(); }, static_cast<Unit*>(nullptr)));
    const int wkid = unit->wkid();
    // Only the unit's id reaches the engine. If the engine raises, the value is empty but still
    // holds the cloned unit.
    m_impl->set_spatial_reference(engine_answer(
        [wkid] { return Engine_spatial_reference::create_local(Vexa_runtimecore::Geometry::Unit::create(wkid)); },
        std::shared_ptr<Engine_spatial_reference>()));
}

// A null implementation is accepted; the members test for it and treat the value as empty.
SpatialReference::SpatialReference(std::shared_ptr<Spatial_reference_impl> impl)
    : m_impl(std::move(impl))
{ }

SpatialReference::SpatialReference(const SpatialReference& other)
    : m_impl(shared_or_copied(other.m_impl))
{ }

SpatialReference::SpatialReference(SpatialReference&& other) noexcept = default;

SpatialReference& SpatialReference::operator=(const SpatialReference& other)
{
    // Without this test, assigning a value to itself after its unit was handed out would replace
    // the very implementation that unit came from.
    if (this != &other)
        m_impl = shared_or_copied(other.m_impl);
    return *this;
}

SpatialReference& SpatialReference::operator=(SpatialReference&& other) noexcept
{
    // Leaves the other value without an implementation, so it reads as empty until it is assigned
    // to or filled by fromJson.
    if (this != &other)
        m_impl = std::move(other.m_impl);
    return *this;
}

SpatialReference::~SpatialReference() = default;

// Must run before any change to the implementation. It is const because unit(), a const member,
// needs it too.
void SpatialReference::detach() const
{
    if (!m_impl)
        return;
    // With two values on one implementation the count is 2: this one takes a copy and the other is
    // left as sole owner. At 1 the implementation is changed in place. The count itself orders
    // nothing between threads, hence the fence on that path.
    if (m_impl.use_count() > 1) {
        m_impl = m_impl->copy();
        return;
    }
    // Alone with it: the other values' reads came before they let go.
    std::atomic_thread_fence(std::memory_order_acquire);
}

// A borrowed pointer, good only while the implementation keeps this engine object;
// get_spatial_reference shares ownership instead.
const Engine_spatial_reference* SpatialReference::engine() const
{
    return m_impl ? m_impl->get_spatial_reference().get() : nullptr;
}

std::shared_ptr<Engine_spatial_reference> SpatialReference::get_spatial_reference() const
{
    return m_impl ? m_impl->get_spatial_reference() : nullptr;
}

bool SpatialReference::operator==(const SpatialReference& other) const
{
    const Engine_spatial_reference* mine = engine();
    const Engine_spatial_reference* theirs = other.engine();
    // Two empty references are equal, and an empty one differs from any other.
    if (!mine || !theirs)
        return !mine && !theirs;
    return engine_answer([&] { return mine->equals(*theirs); }, false);
}

bool SpatialReference::isEmpty() const
{
    return engine() == nullptr;
}

void SpatialReference::setEmpty()
{
    // The implementation may be shared, so without this the other values on it would become empty
    // as well.
    detach();
    if (m_impl)
        m_impl->set_spatial_reference(nullptr);
}

int SpatialReference::wkid() const
{
    const Engine_spatial_reference* sr = engine();
    // -1 stands both for an empty reference and for a failed query, as in latestWkid and oldWkid.
    return sr ? engine_answer([sr] { return sr->get_wkid(); }, -1) : -1;
}

int SpatialReference::latestWkid() const
{
    const Engine_spatial_reference* sr = engine();
    return sr ? engine_answer([sr] { return sr->get_latest_wkid(); }, -1) : -1;
}

int SpatialReference::oldWkid() const
{
    // The engine keeps the id a reference was asked for beside the one its
    // database gives now: a reference asked for by a retired id keeps it.
    const Engine_spatial_reference* sr = engine();
    return sr ? engine_answer([sr] { return sr->get_requested_wkid(); }, -1) : -1;
}

QString SpatialReference::wkt() const
{
    const Engine_spatial_reference* sr = engine();
    return sr ? engine_answer([sr] { return QString::fromStdString(sr->get_text()); }, QString()) : QString();
}

QString SpatialReference::extendedWkt(int verbosity) const
{
    const Engine_spatial_reference* sr = engine();
    return sr ? engine_answer([sr, verbosity] { return QString::fromStdString(sr->get_text(verbosity)); }, QString())
              : QString();
}

double SpatialReference::tolerance() const
{
    // NaN compares unequal even to itself, so callers have to test for it with an isnan check.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Engine_spatial_reference* sr = engine();
    return sr ? engine_answer([sr] { return sr->get_tolerance(0); }, none) : none;
}

int SpatialReference::coordinateSystemType() const
{
    const Engine_spatial_reference* sr = engine();
    if (!sr)
        return other_type;
    // A failed query counts as local, which the default case turns into other_type, the same
    // answer an empty reference gets.
    switch (engine_answer([sr] { return sr->get_coordinate_system_type(); }, int(Engine_spatial_reference::local))) {
    case Engine_spatial_reference::geographic:
        return geographic_type;
    case Engine_spatial_reference::projected:
        return projected_type;
    default:
        return other_type;
    }
}

bool SpatialReference::isWgs84() const
{
    return wkid() == wgs84_wkid;
}

bool SpatialReference::isAnyWebMercator() const
{
    const int latest = latestWkid();
    // The latest id is compared, so a reference asked for by some other id matches as long as the
    // engine now gives 3857 or 3785 for it. An empty one gives -1 and matches neither.
    return latest == web_mercator_wkid || latest == old_web_mercator_wkid;
}

bool SpatialReference::isPannable() const
{
    const Engine_spatial_reference* sr = engine();
    return sr && engine_answer([sr] { return sr->is_pannable(); }, false);
}

Envelope SpatialReference::pannableExtent() const
{
    const Engine_spatial_reference* sr = engine();
    if (!sr)
        return Envelope();
    return guarded_or(
        Envelope(),
        [&] {
            const Vexa_runtimecore::Geometry::Envelope_2D extent = sr->get_pannable_extent();
            // The extent is expressed in this reference, so the envelope is given a copy of it.
            return Envelope(extent.xmin, extent.ymin, extent.xmax, extent.ymax, *this);
        },
        report_nothing);
}

SpatialReference SpatialReference::gcs() const
{
    const Engine_spatial_reference* sr = engine();
    if (!sr)
        return SpatialReference();
    // A local system has no geographic system: the engine refuses.
    const int gcs_wkid = engine_answer(
        [sr] {
            const std::shared_ptr<Engine_spatial_reference> gcs = sr->get_gcs();
            return gcs ? gcs->get_wkid() : -1;
        },
        -1);
    // The geographic system is looked up again by id and its text is not carried over. Without an
    // id the lookup is made with -1, and the result is empty if the engine refuses that.
    return SpatialReference(gcs_wkid);
}

Unit* SpatialReference::unit() const
{
    if (!m_impl)
        return nullptr;
    // A unit once made stays (through setEmpty too); none is made without
    // an engine object.
    if (m_impl->held_unit() || !m_impl->get_spatial_reference())
        return m_impl->held_unit();
    // The unit is about to be made inside the implementation, so this value must be its only owner
    // first; from then on shared_or_copied keeps copies off it.
    detach();
    return m_impl->unit();
}

QString SpatialReference::toJson() const
{
    if (isEmpty())
        return QString();
    QVariantMap json;
    // Both keys are written so that fromJson can fall back on the text when the id gives no engine
    // object.
    json.insert(wkid_key, wkid());
    json.insert(wkt_key, wkt());
    return variant_map_to_json(json);
}

void SpatialReference::fromJson(const QString& json)
{
    // A moved-from value has nothing to detach and gets a new implementation, so it can be filled
    // again.
    if (m_impl)
        detach();
    else
        m_impl = std::make_shared<Spatial_reference_impl>();
    QVariantMap map;
    // A failed parse must not leave entries behind; with the map cleared neither key is found.
    if (!json_to_variant_map(map, json))
        map.clear();
    // The id wins; a system known by its text alone is written with id 0,
    // which names none, so its text is read instead.
    std::shared_ptr<Engine_spatial_reference> engine;
    if (map.contains(wkid_key))
        engine = engine_for_wkid(variant_to_int32(map.value(wkid_key)));
    if (!engine && map.contains(wkt_key))
        engine = engine_for_text(map.value(wkt_key).toString());
    // Runs even when neither key gave an engine object, so unreadable JSON empties the value and
    // does not leave its former system in place. For id 4326 with a text beside it, the text is
    // not looked at once the id is accepted.
    m_impl->set_spatial_reference(std::move(engine));
}

QStringList SpatialReference::toMilitaryGrid(
    MgrsConversionMode mode, int numOfDigits, bool rounding, bool addSpaces, const QList<Point>& points) const
{
    const Engine_spatial_reference* sr = engine();
    if (!sr || points.isEmpty())
        return {};
    std::vector<Point_2D> coordinates;
    coordinates.reserve(std::size_t(points.size()));
    // Only x and y are passed on. The points' own spatial references are not consulted and nothing
    // is projected, so the coordinates must already be in this reference.
    for (const Point& point : points)
        coordinates.push_back({ point.x(), point.y() });
    return guarded(
        [&] {
            // The whole list goes to the engine in one call, so a failure on one point loses the
            // texts of all the others.
            const std::vector<std::string> texts
                = sr->to_military_grid(coordinates, engine_mgrs_flags(mode), numOfDigits, rounding, addSpaces);
            QStringList result;
            result.reserve(int(texts.size()));
            for (const std::string& text : texts)
                result.append(QString::fromStdString(text));
            return result;
        },
        report_nothing);
}

QList<Point> SpatialReference::fromMilitaryGrid(const QStringList& mgrs, MgrsConversionMode mode) const
{
    const Engine_spatial_reference* sr = engine();
    if (!sr || mgrs.isEmpty())
        return {};
    std::vector<std::string> texts;
    texts.reserve(std::size_t(mgrs.size()));
    for (const QString& text : mgrs)
        texts.push_back(text.toStdString());
    std::vector<Point_2D> coordinates;
    // The coordinates are written through the capture, so guarded reports only success or failure
    // here; after a failure no point is returned, not even for the readable texts.
    if (!guarded([&] { coordinates = sr->from_military_grid(texts, engine_mgrs_flags(mode)); }, report_nothing))
        return {};
    QList<Point> points;
    points.reserve(int(coordinates.size()));
    // Each point gets a copy of this reference. Those copies share one implementation unless its
    // unit was handed out, in which case each has its own.
    for (const Point_2D& xy : coordinates)
        points.append(Point(xy.x, xy.y, *this));
    return points;
}

// Wraps the engine object itself without copying it; null gives an empty reference.
SpatialReference spatial_reference_from_engine(std::shared_ptr<Engine_spatial_reference> engine)
{
    return SpatialReference(std::make_shared<Spatial_reference_impl>(std::move(engine)));
}

} // namespace VexaRuntimeQt

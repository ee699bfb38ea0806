/*
 * Wraps one engine spatial reference, held by value, and replaces it whole when a script writes an
 * id, a text, a unit or JSON. Each replacement ends in changed(), while the readers ask the held
 * reference at call time, so no derived value can go stale. The geographic system, the extent and
 * grid points come out as new script-owned objects.
 */
#include "geometry/QmlSpatialReference.h"

#include "core/QmlBoundary.h"
#include "core/QmlJsonUtility.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlUnit.h"
#include "geometry/QmlUnitFactory.h"

#include "core/Unit.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"

using VexaRuntimeQt::SpatialReference;

QmlSpatialReference::QmlSpatialReference(QObject* parent)
    : QmlObject(parent)
{ }

QmlSpatialReference::QmlSpatialReference(const SpatialReference& spatialReference, QObject* parent)
    : QmlObject(parent)
    , m_spatialReference(spatialReference)
{ }

QmlSpatialReference::~QmlSpatialReference() = default;

// Both signals, in this order, as every receiver sees them: chained by a
// connection, objectChanged would run inside spatialReferenceChanged, before
// the handlers a script connected later.
void QmlSpatialReference::changed()
{
    emit spatialReferenceChanged();
    emit objectChanged();
}

QString QmlSpatialReference::runtimeJsonText() const
{
    return m_spatialReference.toJson();
}

void QmlSpatialReference::setJson(const QVariantMap& json)
{
    // Read into a fresh reference, so nothing of the old one carries over. There is no comparison,
    // so writing the same JSON again signals again.
    SpatialReference read;
    read.fromJson(QmlJsonUtility::toJsonString(json));
    m_spatialReference = read;
    changed();
}

int QmlSpatialReference::wkid() const
{
    return m_spatialReference.wkid();
}

void QmlSpatialReference::setWkid(int wkid)
{
    // Writing 4326 over 4326 stops here without a signal; writing 3857 over it replaces the whole
    // reference, text and unit included.
    if (wkid == this->wkid())
        return;
    m_spatialReference = SpatialReference(wkid);
    changed();
}

QString QmlSpatialReference::wkt() const
{
    return m_spatialReference.wkt();
}

void QmlSpatialReference::setWkt(const QString& wkt)
{
    // Compared as plain text with what the engine gives back, so a text that differs only in
    // spacing still rebuilds the reference and signals.
    if (wkt == this->wkt())
        return;
    m_spatialReference = SpatialReference(wkt);
    changed();
}

QmlUnit* QmlSpatialReference::unit() const
{
    return QmlUnitFactory::create(m_spatialReference.unit(), nullptr);
}

void QmlSpatialReference::setUnit(QmlUnit* unit)
{
    // A null unit, or one with no engine unit behind it, resets to a default reference rather than
    // being ignored, and is signalled like any other write.
    m_spatialReference = unit && unit->unit() ? SpatialReference(unit->unit()) : SpatialReference();
    changed();
}

QmlEnums::SpatialReferenceType QmlSpatialReference::coordinateSystemType() const
{
    // A plain cast, so the script enum's numbers must stay equal to the engine's.
    return static_cast<QmlEnums::SpatialReferenceType>(m_spatialReference.coordinateSystemType());
}

QmlSpatialReference* QmlSpatialReference::gcs() const
{
    // Each read makes another wrapper, so two reads are never the same object to a script.
    return qmlScriptOwned(new QmlSpatialReference(m_spatialReference.gcs(), nullptr));
}

int QmlSpatialReference::latestWkid() const
{
    return m_spatialReference.latestWkid();
}

int QmlSpatialReference::oldWkid() const
{
    return m_spatialReference.oldWkid();
}

double QmlSpatialReference::tolerance() const
{
    return m_spatialReference.tolerance();
}

QmlEnvelope* QmlSpatialReference::pannableExtent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_spatialReference.pannableExtent(), nullptr));
}

bool QmlSpatialReference::isPannable() const
{
    return m_spatialReference.isPannable();
}

bool QmlSpatialReference::isWgs84() const
{
    // Goes by the id alone: a reference built from text counts only if the engine reports 4326 for
    // it.
    return wkid() == 4326;
}

bool QmlSpatialReference::isAnyWebMercator() const
{
    // The latest id rather than wkid(), so a reference written under another id also counts when
    // the engine gives 3857 or 3785 as its latest.
    const int latest = latestWkid();
    return latest == 3857 || latest == 3785;
}

QString QmlSpatialReference::toMilitaryGrid(QmlEnums::MgrsConversionMode mgrsConversionMode, int numOfDigits,
    bool rounding, bool addSpaces, QmlPoint* point) const
{
    if (!point)
        return {};
    // The engine converts lists, so the one point goes in as a list of one and the first text
    // comes out.
    const QStringList texts
        = m_spatialReference.toMilitaryGrid(static_cast<VexaRuntimeQt::MgrsConversionMode>(int(mgrsConversionMode)),
            numOfDigits, rounding, addSpaces, { point->pointValue() });
    return texts.isEmpty() ? QString() : texts.first();
}

// A text the engine refuses answers null, as an empty reference does.
QmlPoint* QmlSpatialReference::fromMilitaryGrid(
    const QString& mgrs, QmlEnums::MgrsConversionMode mgrsConversionMode) const
{
    const QList<VexaRuntimeQt::Point> points = QmlBoundary::guarded(
        this, Q_FUNC_INFO,
        [&] {
            return m_spatialReference.fromMilitaryGrid(
                { mgrs }, static_cast<VexaRuntimeQt::MgrsConversionMode>(int(mgrsConversionMode)));
        },
        QmlBoundary::Report::Silent);
    // Covers both a refused text and an answer without points, and keeps first() off an empty
    // list.
    if (points.isEmpty())
        return nullptr;
    return qmlScriptOwned(new QmlPoint(points.first(), nullptr));
}

QString QmlSpatialReference::extendedWkt(int verbosity) const
{
    return m_spatialReference.extendedWkt(verbosity);
}

const SpatialReference& QmlSpatialReference::wgs84SpatialReference()
{
    // Never deleted, so the returned reference stays valid even while other statics are destroyed
    // at exit.
    static const SpatialReference* wgs84 = new SpatialReference(4326);
    return *wgs84;
}

#include "moc_QmlSpatialReference.cpp"

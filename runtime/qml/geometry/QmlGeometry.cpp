/*
 * Runs the geometry engine's operations for QML on whatever value the virtual geometry() returns,
 * so the same code serves the base and its subclasses. An operation typically tests its arguments,
 * checks the spatial references, calls the engine and wraps the result in a new object without a
 * parent. A refused check raises an error and yields null, -1, an empty list or a fixed boolean.
 * setJson() and setSpatialReference() are the two ways this code changes the wrapped value, and
 * both signal after the change.
 */
#include "geometry/QmlGeometry.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "geometry/QmlAreaUnit.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlGeometryJsonText.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlProximity2DResult.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "geometry/QmlUnit.h"

#include "core/Unit.h"
#include "geometry/GeometryEngine.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_type_names.h"

#include <QJSValue>

using VexaRuntimeQt::Geometry;
using VexaRuntimeQt::GeometryEngine;
using VexaRuntimeQt::SpatialReference;

namespace {

// Results typed QmlGeometry* are all made here, so the factory alone decides which wrapper a value
// gets.
QmlGeometry* wrap(const Geometry& geometry)
{
    return QmlGeometryFactory::create(geometry, nullptr);
}

// A null unit stays null and is left to the engine, whereas buffer() and offset() replace it with
// the spatial reference's unit.
const VexaRuntimeQt::Unit* publicUnit(const QmlUnit* unit)
{
    return unit ? unit->unit() : nullptr;
}

} // namespace

QmlGeometry::QmlGeometry(QObject* parent)
    : QmlObject(parent)
{
    // Listeners of the general objectChanged signal also hear of a geometryChanged that a subclass
    // emits.
    connect(this, &QmlGeometry::geometryChanged, this, &QmlObject::objectChanged);
}

QmlGeometry::~QmlGeometry() = default;

Geometry& QmlGeometry::geometry()
{
    // The rest of the class must go through geometry() and not use m_empty, since a subclass that
    // overrides it keeps its value elsewhere. The reference is writable: setJson() and
    // setSpatialReference() change the value through it.
    return m_empty;
}

const Geometry& QmlGeometry::geometry() const
{
    return m_empty;
}

bool QmlGeometry::hasZ() const
{
    return false;
}

bool QmlGeometry::hasM() const
{
    return false;
}

// Nothing to refresh in the base. An override runs when geometry() already returns the new value
// and no handler has been told yet.
void QmlGeometry::geometryReplaced() { }

QString QmlGeometry::toText() const
{
    const VexaRuntimeQt::Envelope envelope = geometry().queryEnvelope();
    // Fifteen significant digits keep large coordinates readable: 12345678.5 prints in full, where
    // the default of six would give 1.23457e+07.
    return QStringLiteral("Geometry=%1 Envelope(%2, %3, %4, %5) WKID:%6")
        .arg(geometryTypeString())
        .arg(envelope.xMin(), 0, 'g', 15)
        .arg(envelope.yMin(), 0, 'g', 15)
        .arg(envelope.xMax(), 0, 'g', 15)
        .arg(envelope.yMax(), 0, 'g', 15)
        .arg(geometry().spatialReference().wkid());
}

QString QmlGeometry::runtimeJsonText() const
{
    return VexaRuntimeQt::geometry_to_json(geometry());
}

void QmlGeometry::setJson(const QVariantMap& json)
{
    // Has to be read before the value is replaced, as the old state is gone afterwards.
    const bool wasValid = isValid();
    const Geometry read = VexaRuntimeQt::geometry_from_json(QmlGeometryJsonText::fromMap(json));
    const int mine = geometry().geometryType();
    const int theirs = read.geometryType();
    // A wrapper whose value has the general type accepts any geometry; otherwise the types must
    // match. If this holds a polygon and the JSON reads as a point, the warning is logged, the
    // polygon stays and no signal is sent.
    if (mine != VexaRuntimeQt::GeometryTypeGeometry && mine != theirs) {
        qCWarning(qmlGeometryCategory) << Q_FUNC_INFO << "Incompatible geometry for" << objectType() << "type"
                                       << geometryTypeString() << "from type"
                                       << VexaRuntimeQt::geometry_type_to_string(theirs) << json;
        return;
    }
    // The order matters: the value is replaced first, then the subclass hook runs, then the
    // signals go out, so handlers see a finished state. The Z and M signals are sent without
    // comparing the old and new answers.
    geometry() = read;
    geometryReplaced();
    emit geometryChanged();
    emit hasZChanged();
    emit hasMChanged();
    if (!wasValid && isValid())
        emit validChanged();
}

QVariantMap QmlGeometry::variantMap() const
{
    return QmlJsonUtility::toVariantMap(runtimeJsonText());
}

QmlEnums::GeometryType QmlGeometry::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(geometry().geometryType());
}

QString QmlGeometry::geometryTypeString() const
{
    return VexaRuntimeQt::geometry_type_to_string(geometry().geometryType());
}

int QmlGeometry::dimension() const
{
    return geometry().dimension();
}

bool QmlGeometry::isValid() const
{
    return geometry().isValid();
}

QmlSpatialReference* QmlGeometry::spatialReference() const
{
    // Each read makes a new wrapper, so two reads give different objects for the same reference.
    return qmlScriptOwned(new QmlSpatialReference(geometry().spatialReference(), nullptr));
}

void QmlGeometry::setSpatialReference(QmlSpatialReference* spatialReference)
{
    // Null is ignored without a warning: the present reference stays and nothing is signalled.
    if (!spatialReference)
        return;
    setSpatialReference(spatialReference->spatialReference());
}

void QmlGeometry::setSpatialReference(const SpatialReference& spatialReference)
{
    // Setting the reference can change validity, so the earlier answer is kept for the comparison
    // below. The reference itself is not compared, and setting an equal one signals again.
    const bool wasValid = isValid();
    geometry().setSpatialReference(spatialReference);
    emit spatialReferenceChanged();
    if (!wasValid && isValid())
        emit validChanged();
}

bool QmlGeometry::checkSpatialReferences(const SpatialReference& other, const QString& operation)
{
    const SpatialReference mine = geometry().spatialReference();
    // An empty reference on either side counts as compatible. WKID 4326 against 3857 is refused,
    // while 4326 against an empty reference passes and is left to isSpatialReferenceEmpty() where
    // a caller needs one.
    if (mine.isEmpty() || other.isEmpty() || mine == other)
        return true;
    raiseError(QmlEnums::CategoryParameter,
        QStringLiteral("%1:%2:Input contains a different spatial reference.").arg(geometryTypeString(), operation));
    return false;
}

bool QmlGeometry::isSpatialReferenceEmpty(const SpatialReference& spatialReference, const QString& operation)
{
    // The sense is opposite to checkSpatialReferences(): true means refused, so callers leave
    // early on true.
    if (!spatialReference.isEmpty())
        return false;
    raiseError(QmlEnums::CategoryParameter,
        QStringLiteral("%1:%2:Spatial reference cannot be empty").arg(geometryTypeString(), operation));
    return true;
}

bool QmlGeometry::checkOther(const Geometry& other, const QString& operation)
{
    const SpatialReference otherReference = other.spatialReference();
    // Only the other geometry is required to have a reference. With 4326 here and none there, the
    // first check passes and the second raises the error; with none here and 4326 there, both
    // pass. The && stops after a mismatch, so at most one error is raised.
    return checkSpatialReferences(otherReference, operation) && !isSpatialReferenceEmpty(otherReference, operation);
}

QmlGeometry* QmlGeometry::clone() const
{
    return wrap(geometry());
}

QmlEnvelope* QmlGeometry::queryEnvelope() const
{
    return qmlScriptOwned(new QmlEnvelope(geometry().queryEnvelope(), nullptr));
}

double QmlGeometry::calculateArea2D() const
{
    return geometry().calculateArea2D();
}

double QmlGeometry::calculateLength2D() const
{
    return geometry().calculateLength2D();
}

double QmlGeometry::geodesicLength(QmlLinearUnit* linearUnit)
{
    // The -1 marks a refused call, since a real length is not negative.
    if (isSpatialReferenceEmpty(geometry().spatialReference(), QStringLiteral("geodesicLength")))
        return -1;
    return GeometryEngine::geodesicLength(geometry(), publicUnit(linearUnit));
}

double QmlGeometry::geodesicArea(QmlAreaUnit* areaUnit)
{
    if (isSpatialReferenceEmpty(geometry().spatialReference(), QStringLiteral("geodesicArea")))
        return -1;
    return GeometryEngine::geodesicArea(geometry(), publicUnit(areaUnit));
}

QmlGeometry* QmlGeometry::normalizeCentralMeridianOfGeometry()
{
    if (isSpatialReferenceEmpty(geometry().spatialReference(), QStringLiteral("normalizeCentralMeridianOfGeometry")))
        return nullptr;
    return wrap(GeometryEngine::normalizeCentralMeridian(geometry()));
}

QmlGeometry* QmlGeometry::project(QmlSpatialReference* spatialReference)
{
    // A null target and a missing source reference share one message, which lacks the type and
    // operation prefix of the other checks.
    if (!spatialReference || geometry().spatialReference().isEmpty()) {
        raiseError(QmlEnums::CategoryParameter, QStringLiteral("Spatial Reference cannot be empty."));
        return nullptr;
    }
    return wrap(GeometryEngine::project(geometry(), spatialReference->spatialReference()));
}

QmlPolygon* QmlGeometry::buffer(double distance, QmlUnit* unit)
{
    const SpatialReference reference = geometry().spatialReference();
    if (isSpatialReferenceEmpty(reference, QStringLiteral("buffer")))
        return nullptr;
    // Without a unit the distance is in the unit of the geometry's own reference: buffer(5) in a
    // metre-based reference means 5 metres. The reference is a named local so that it outlives the
    // engine call using a unit taken from it.
    const VexaRuntimeQt::Unit* used = unit ? unit->unit() : reference.unit();
    return qmlScriptOwned(new QmlPolygon(GeometryEngine::buffer(geometry(), distance, used), nullptr));
}

QmlGeometry* QmlGeometry::clip(QmlEnvelope* envelope)
{
    // No envelope means nothing to cut away, so the caller gets a new wrapper of the whole
    // geometry and no error. join() and difference() treat null the same way.
    if (!envelope)
        return wrap(geometry());
    if (!checkOther(envelope->geometry(), QStringLiteral("clip")))
        return nullptr;
    return wrap(GeometryEngine::clip(geometry(), envelope->envelope()));
}

QmlGeometry* QmlGeometry::join(QmlGeometry* other)
{
    if (!other)
        return wrap(geometry());
    if (!checkOther(other->geometry(), QStringLiteral("join")))
        return nullptr;
    return wrap(GeometryEngine::join({ geometry(), other->geometry() }));
}

QmlGeometry* QmlGeometry::difference(QmlGeometry* subtractor)
{
    if (!subtractor)
        return wrap(geometry());
    if (!checkOther(subtractor->geometry(), QStringLiteral("difference")))
        return nullptr;
    return wrap(GeometryEngine::difference(geometry(), subtractor->geometry()));
}

QmlGeometry* QmlGeometry::intersect(QmlGeometry* intersector)
{
    // Unlike clip(), join() and difference(), a null argument gives null here, and no error is
    // raised.
    if (!intersector)
        return nullptr;
    if (!checkOther(intersector->geometry(), QStringLiteral("intersect")))
        return nullptr;
    return wrap(GeometryEngine::intersect(geometry(), intersector->geometry()));
}

QmlGeometry* QmlGeometry::offset(double distance, QmlUnit* unit)
{
    const SpatialReference reference = geometry().spatialReference();
    if (isSpatialReferenceEmpty(reference, QStringLiteral("offset")))
        return nullptr;
    // The unit falls back as in buffer(), but the engine takes it before the distance here.
    const VexaRuntimeQt::Unit* used = unit ? unit->unit() : reference.unit();
    return wrap(GeometryEngine::offset(geometry(), used, distance));
}

QmlGeometry* QmlGeometry::simplify()
{
    if (isSpatialReferenceEmpty(geometry().spatialReference(), QStringLiteral("simplify")))
        return nullptr;
    return wrap(GeometryEngine::simplify(geometry()));
}

// The engine runs before the check, so a missing reference still leaves the
// engine's own message of a refused length.
QmlGeometry* QmlGeometry::densify(double maxSegmentLength)
{
    const Geometry densified = GeometryEngine::densify(geometry(), maxSegmentLength);
    if (isSpatialReferenceEmpty(geometry().spatialReference(), QStringLiteral("densify")))
        return nullptr;
    return wrap(densified);
}

QmlGeometry* QmlGeometry::geodesicDensify(double maxSegmentLength, QmlLinearUnit* linearUnit)
{
    if (isSpatialReferenceEmpty(geometry().spatialReference(), QStringLiteral("geodesicDensify")))
        return nullptr;
    return wrap(GeometryEngine::geodesicDensifyGeometry(geometry(), maxSegmentLength, publicUnit(linearUnit)));
}

bool QmlGeometry::relation(
    QmlGeometry* other, const QString& operation, bool nullAnswer, bool (*test)(const Geometry&, const Geometry&))
{
    // The same answer serves for null and for a failed check; only the failed check raises an
    // error. For disjoint(), 4326 against 3857 therefore raises the error and answers true, while
    // contains() answers false.
    if (!other)
        return nullAnswer;
    if (!checkOther(other->geometry(), operation))
        return nullAnswer;
    return test(geometry(), other->geometry());
}

bool QmlGeometry::disjoint(QmlGeometry* other)
{
    // Its fallback is true, the reverse of the other relations: a geometry that is not there
    // shares nothing with this one.
    return relation(other, QStringLiteral("disjoint"), true, &GeometryEngine::disjoint);
}

bool QmlGeometry::contains(QmlGeometry* other)
{
    return relation(other, QStringLiteral("contains"), false, &GeometryEngine::contains);
}

bool QmlGeometry::crosses(QmlGeometry* other)
{
    return relation(other, QStringLiteral("crosses"), false, &GeometryEngine::crosses);
}

bool QmlGeometry::equals(QmlGeometry* other)
{
    return relation(other, QStringLiteral("equals"), false, &GeometryEngine::equals);
}

bool QmlGeometry::touches(QmlGeometry* other)
{
    return relation(other, QStringLiteral("touches"), false, &GeometryEngine::touches);
}

bool QmlGeometry::within(QmlGeometry* other)
{
    return relation(other, QStringLiteral("within"), false, &GeometryEngine::within);
}

double QmlGeometry::distance(QmlGeometry* other)
{
    // Both early exits give -1, but a null argument raises no error and a failed reference check
    // does.
    if (!other)
        return -1;
    if (!checkOther(other->geometry(), QStringLiteral("distance")))
        return -1;
    return GeometryEngine::distance(geometry(), other->geometry());
}

QmlProximity2DResult* QmlGeometry::nearestCoordinate(QmlPoint* inputPoint, bool testPolygonInterior)
{
    if (!inputPoint)
        return nullptr;
    const QString operation = QStringLiteral("nearestCoordinate");
    // Only a mismatch is refused before the engine runs; a point without a reference passes.
    if (!checkSpatialReferences(inputPoint->geometry().spatialReference(), operation))
        return nullptr;
    const VexaRuntimeQt::Proximity2DResult result
        = GeometryEngine::nearestCoordinate(geometry(), inputPoint->pointValue(), testPolygonInterior);
    // This geometry's own reference is tested after the engine call, so a missing one discards the
    // computed result and the engine has already run. nearestVertex() keeps the same order.
    if (isSpatialReferenceEmpty(geometry().spatialReference(), operation))
        return nullptr;
    return qmlScriptOwned(new QmlProximity2DResult(result, nullptr));
}

QmlProximity2DResult* QmlGeometry::nearestVertex(QmlPoint* inputPoint)
{
    if (!inputPoint)
        return nullptr;
    const QString operation = QStringLiteral("nearestVertex");
    if (!checkSpatialReferences(inputPoint->geometry().spatialReference(), operation))
        return nullptr;
    const VexaRuntimeQt::Proximity2DResult result = GeometryEngine::nearestVertex(geometry(), inputPoint->pointValue());
    if (isSpatialReferenceEmpty(geometry().spatialReference(), operation))
        return nullptr;
    return qmlScriptOwned(new QmlProximity2DResult(result, nullptr));
}

QVariantList QmlGeometry::nearestVertices(QmlPoint* inputPoint, double searchRadius, int maxVertexCountToReturn)
{
    QVariantList list;
    if (!inputPoint)
        return list;
    // Only the mismatch check applies here, so a missing reference on either side does not stop
    // the search. An empty list can mean a null point, a refused check or no vertices from the
    // engine; only the refused check raises an error here.
    if (!checkSpatialReferences(inputPoint->geometry().spatialReference(), QStringLiteral("nearestVertices")))
        return list;
    const QList<VexaRuntimeQt::Proximity2DResult> results
        = GeometryEngine::nearestVertices(geometry(), inputPoint->pointValue(), searchRadius, maxVertexCountToReturn);
    for (const VexaRuntimeQt::Proximity2DResult& result : results)
        list.append(QVariant::fromValue<QObject*>(qmlScriptOwned(new QmlProximity2DResult(result, nullptr))));
    return list;
}

Geometry QmlGeometry::rtGeometry(const QVariant& value)
{
    QVariant plain = value;
    // A value from a script may arrive boxed in a QJSValue; it is unboxed first so that the tests
    // below see the object or map inside.
    if (plain.userType() == qMetaTypeId<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    if (QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) {
        // The cast gives null for a null pointer and for an object of another class, and both end
        // as an empty geometry. A match returns a copy, so the result does not depend on the
        // wrapper's lifetime.
        if (const auto* wrapper = qobject_cast<const QmlGeometry*>(plain.value<QObject*>()))
            return wrapper->geometry();
        return Geometry();
    }
    if (plain.canConvert<QVariantMap>())
        return VexaRuntimeQt::geometry_from_json(QmlGeometryJsonText::fromMap(plain.toMap()));
    return Geometry();
}

QVariantMap QmlGeometry::toVariantMap(const Geometry& geometry)
{
    return QmlJsonUtility::toVariantMap(VexaRuntimeQt::geometry_to_json(geometry));
}

#include "moc_QmlGeometry.cpp"

/*
 * Serves a feature set to scripts through one guarded pointer, m_set, whichever constructor
 * supplied it: a set parented to this wrapper, one owned elsewhere, or one kept alive by m_shared.
 * Readers fall back to empty values when m_set is null. The list callbacks fill their caches on
 * demand, fields as values and graphics as guarded pointers, while count and the simple properties
 * ask the set again each time.
 */
#include "features/QmlFeatureSet.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlRuntimeUtility.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "geometry/QmlSpatialReference.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"

#include <QQmlEngine>

#include <array>

using VexaRuntimeQt::FeatureSet;
using VexaRuntimeQt::Field;
using VexaRuntimeQt::Graphic;

// The new set is a child of this wrapper and is deleted with it; m_shared stays empty.
QmlFeatureSet::QmlFeatureSet(QObject* parent)
    : QmlObject(parent)
    , m_set(new FeatureSet(this))
{ }

QmlFeatureSet::QmlFeatureSet(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_set(qobject_cast<FeatureSet*>(rtObject))
{ }

// m_shared is declared before m_set and so is initialized first. m_set must read it from there,
// because the parameter is null after the move.
QmlFeatureSet::QmlFeatureSet(std::shared_ptr<FeatureSet> shared, QObject* parent)
    : QmlObject(parent)
    , m_shared(std::move(shared))
    , m_set(m_shared.get())
{ }

QmlFeatureSet::~QmlFeatureSet() = default;

QObject* QmlFeatureSet::rtObject()
{
    return m_set;
}

const QObject* QmlFeatureSet::rtObject() const
{
    return m_set;
}

QString QmlFeatureSet::runtimeJsonText() const
{
    return m_set ? m_set->toJson() : QString();
}

void QmlFeatureSet::setJson(const QVariantMap& json)
{
    if (m_set)
        m_set->setJson(QmlJsonUtility::toJsonString(json));
}

QString QmlFeatureSet::objectIdFieldName() const
{
    return m_set ? m_set->objectIdFieldName() : QString();
}

QString QmlFeatureSet::displayFieldName() const
{
    return m_set ? m_set->displayFieldName() : QString();
}

QVariantMap QmlFeatureSet::fieldAliases() const
{
    return m_set ? m_set->fieldAliases() : QVariantMap();
}

QmlEnums::GeometryType QmlFeatureSet::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(m_set ? m_set->geometryType() : 0);
}

QString QmlFeatureSet::geometryTypeString() const
{
    return geometryTypeString(geometryType());
}

QString QmlFeatureSet::geometryTypeString(int geometryType)
{
    static const std::array<const char*, 6> names { "vexaGeometryPoint", "vexaGeometryLine", "vexaGeometryEnvelope",
        "vexaGeometryMultipoint", "vexaGeometryPolyline", "vexaGeometryPolygon" };
    // The names follow the type values from 1: type 1 gives vexaGeometryPoint and 6 gives
    // vexaGeometryPolygon. Type 0, which geometryType() reports without a set, and 7 both give
    // empty text.
    if (geometryType < 1 || geometryType > int(names.size()))
        return {};
    return QString::fromLatin1(names[std::size_t(geometryType - 1)]);
}

QmlSpatialReference* QmlFeatureSet::spatialReference() const
{
    if (!m_set)
        return nullptr;
    auto* wrapper = new QmlSpatialReference(m_set->spatialReference(), nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

QStringList QmlFeatureSet::objectIds() const
{
    return m_set ? QmlRuntimeUtility::idsToStringList(m_set->objectIds()) : QStringList();
}

int QmlFeatureSet::count() const
{
    // Asks the set and not m_graphics, whose length no longer changes once it has been filled.
    return m_set ? m_set->features().size() : 0;
}

QQmlListProperty<QmlField> QmlFeatureSet::fields()
{
    return QQmlListProperty<QmlField>(this, this, &QmlFeatureSet::fieldCount, &QmlFeatureSet::fieldAt);
}

QQmlListProperty<QmlGraphic> QmlFeatureSet::graphics()
{
    return QQmlListProperty<QmlGraphic>(this, this, &QmlFeatureSet::graphicCount, &QmlFeatureSet::graphicAt);
}

void QmlFeatureSet::fillFields()
{
    // An empty list counts as unread, so fields that arrive after a first empty read are still
    // picked up.
    if (m_fields.isEmpty() && m_set)
        m_fields = m_set->fields();
}

void QmlFeatureSet::fillGraphics()
{
    if (!m_graphics.isEmpty() || !m_set)
        return;
    // Guarded pointers keep the list's length and indexes steady: when a graphic is deleted, its
    // entry turns null and the others stay in place.
    for (Graphic* graphic : m_set->features())
        m_graphics.append(graphic);
}

int QmlFeatureSet::fieldCount(QQmlListProperty<QmlField>* list)
{
    auto* self = static_cast<QmlFeatureSet*>(list->data);
    self->fillFields();
    return self->m_fields.size();
}

QmlField* QmlFeatureSet::fieldAt(QQmlListProperty<QmlField>* list, int index)
{
    auto* self = static_cast<QmlFeatureSet*>(list->data);
    self->fillFields();
    // An index outside the list gives a wrapper of a default Field, whereas graphicAt answers
    // null.
    const Field field = index >= 0 && index < self->m_fields.size() ? self->m_fields.at(index) : Field();
    auto* wrapper = new QmlField(field, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

int QmlFeatureSet::graphicCount(QQmlListProperty<QmlGraphic>* list)
{
    auto* self = static_cast<QmlFeatureSet*>(list->data);
    self->fillGraphics();
    return self->m_graphics.size();
}

// A graphic the set has since dropped reads as null, as one outside the list.
QmlGraphic* QmlFeatureSet::graphicAt(QQmlListProperty<QmlGraphic>* list, int index)
{
    auto* self = static_cast<QmlFeatureSet*>(list->data);
    self->fillGraphics();
    if (index < 0 || index >= self->m_graphics.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlGraphic>(self->m_graphics.at(index), nullptr);
}

#include "moc_QmlFeatureSet.cpp"

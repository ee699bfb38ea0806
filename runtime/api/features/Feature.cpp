/*
 * Gives callers an object for a record's attributes and geometry and forwards each call to one
 * Feature_impl, where the data lives. All constructors end in the one that takes an
 * implementation, which ties the two together; the destructor ends that tie by deleting it.
 */
#include "features/Feature.h"

#include "features/Feature_impl.h"

#include "map_renderer/graphic/Graphic_2D.h"

namespace VexaRuntimeQt {

Feature::Feature(QObject* parent)
    : Feature(new Feature_impl(), parent)
{ }

Feature::Feature(const Geometry& geometry, const QVariantMap& attributes, QObject* parent)
    : Feature(new Feature_impl(geometry, attributes), parent)
{ }

Feature::Feature(Feature_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // Tells the implementation which feature it serves. The pointer is used at once, so it must
    // not be null.
    m_impl->set_owner(this);
}

Feature::~Feature()
{
    // The implementation is no child of this object, so Qt would not delete it; two features
    // holding the same one would delete it twice.
    delete m_impl;
}

Feature* Feature::createInstance(QObject* parent) const
{
    // The copy has its own implementation and the parent passed in, not this feature's. Being
    // virtual, the call lets a derived class return its own type.
    return new Feature(m_impl->clone(), parent);
}

qint64 Feature::uniqueId() const
{
    return m_impl->unique_id();
}

Symbol Feature::symbol() const
{
    return m_impl->symbol();
}

QStringList Feature::attributeNames() const
{
    return m_impl->attribute_names();
}

QVariant Feature::attributeValue(const QString& name) const
{
    return m_impl->attribute_value(name);
}

QVariantMap Feature::attributes() const
{
    return m_impl->attributes();
}

void Feature::setAttributeValue(const QString& name, const QVariant& value)
{
    m_impl->set_attribute_value(name, value);
}

void Feature::setAttributes(const QVariantMap& attributes)
{
    m_impl->set_attributes(attributes);
}

void Feature::removeAttribute(const QString& name)
{
    m_impl->remove_attribute(name);
}

Geometry Feature::geometry() const
{
    return m_impl->geometry();
}

void Feature::setGeometry(const Geometry& geometry)
{
    m_impl->set_geometry(geometry);
}

SpatialReference Feature::spatialReference() const
{
    return m_impl->spatial_reference();
}

void Feature::setJson(const QString& json, const SpatialReference& sr, const QString& objectIdField)
{
    m_impl->from_json(json, sr, objectIdField);
}

QString Feature::toJson(const SpatialReference& outSr) const
{
    return m_impl->to_json_text(outSr);
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> Feature::engine_graphic() const
{
    // Returned as a shared pointer, so a holder can keep the graphic alive beyond this feature.
    return m_impl->engine_graphic();
}

} // namespace VexaRuntimeQt

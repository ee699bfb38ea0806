/*
 * A value type over a heap-allocated LOD_impl that is never shared between two objects. It is
 * filled from service JSON or by the setters, which check nothing.
 */
#include "map/LOD.h"

#include "core/json_to_variant.h"
#include "map/LOD_impl.h"
#include "map/service_json_members.h"

namespace VexaRuntimeQt {

// Starts at level -1 with NaN resolution and scale, which tells an unset level from one read from
// JSON.
LOD::LOD()
    : m_impl(std::make_shared<LOD_impl>())
{ }

// Clones the struct; copying the pointer would let a setter on one object change the other.
LOD::LOD(const LOD& other)
    : m_impl(std::make_shared<LOD_impl>(*other.m_impl))
{ }

LOD& LOD::operator=(const LOD& other)
{
    if (this != &other)
        m_impl = std::make_shared<LOD_impl>(*other.m_impl);
    return *this;
}

LOD::~LOD() = default;

// Overwrites all three values: {"level":3} leaves level 3 with resolution and scale 0, not their
// former values.
void LOD::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->level = member_int32(map, QStringLiteral("level"));
    m_impl->resolution = member_double(map, QStringLiteral("resolution"));
    m_impl->scale = member_double(map, QStringLiteral("scale"));
}

QString LOD::toString() const
{
    return QStringLiteral("LOD [level=%1, resolution=%2, scale=%3]")
        .arg(QString::number(m_impl->level), number_text(m_impl->resolution), number_text(m_impl->scale));
}

int LOD::level() const
{
    return m_impl->level;
}

double LOD::resolution() const
{
    return m_impl->resolution;
}

double LOD::scale() const
{
    return m_impl->scale;
}

void LOD::setLevel(int level)
{
    m_impl->level = level;
}

void LOD::setResolution(double resolution)
{
    m_impl->resolution = resolution;
}

void LOD::setScale(double scale)
{
    m_impl->scale = scale;
}

} // namespace VexaRuntimeQt

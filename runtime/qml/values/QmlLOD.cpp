#include "values/QmlLOD.h"

#include "core/QmlJsonUtility.h"

QmlLOD::QmlLOD(QObject* parent)
    : QmlObject(parent)
{ }

QmlLOD::QmlLOD(const VexaRuntimeQt::LOD& lod, QObject* parent)
    : QmlObject(parent)
    , m_lod(lod)
{ }

QmlLOD::~QmlLOD() = default;

QString QmlLOD::toText() const
{
    return m_lod.toString();
}

void QmlLOD::setJson(const QVariantMap& json)
{
    m_lod.fromJson(QmlJsonUtility::toJsonString(json));
}

int QmlLOD::level() const
{
    return m_lod.level();
}

void QmlLOD::setLevel(int level)
{
    if (level == m_lod.level())
        return;
    m_lod.setLevel(level);
    emit levelChanged();
}

double QmlLOD::resolution() const
{
    return m_lod.resolution();
}

// Doubles compare with !=, so a NaN always counts as a change.
void QmlLOD::setResolution(double resolution)
{
    if (!(resolution != m_lod.resolution()))
        return;
    m_lod.setResolution(resolution);
    emit resolutionChanged();
}

double QmlLOD::scale() const
{
    return m_lod.scale();
}

void QmlLOD::setScale(double scale)
{
    if (!(scale != m_lod.scale()))
        return;
    m_lod.setScale(scale);
    emit scaleChanged();
}

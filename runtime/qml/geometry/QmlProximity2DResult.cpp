/*
 * Answers its properties from a result copied in at construction and not changed afterwards, which
 * is what lets them be CONSTANT.
 */
#include "geometry/QmlProximity2DResult.h"

#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"

QmlProximity2DResult::QmlProximity2DResult(QObject* parent)
    : QmlObject(parent)
{ }

QmlProximity2DResult::QmlProximity2DResult(const VexaRuntimeQt::Proximity2DResult& result, QObject* parent)
    : QmlObject(parent)
    , m_result(result)
{ }

QmlProximity2DResult::~QmlProximity2DResult() = default;

QmlPoint* QmlProximity2DResult::coordinate() const
{
    // C++ callers must not keep this pointer: the engine may collect the point once no script
    // holds it.
    return qmlScriptOwned(new QmlPoint(m_result.coordinate(), nullptr));
}

int QmlProximity2DResult::vertexIndex() const
{
    return m_result.vertexIndex();
}

double QmlProximity2DResult::distance() const
{
    return m_result.distance();
}

#include "moc_QmlProximity2DResult.cpp"

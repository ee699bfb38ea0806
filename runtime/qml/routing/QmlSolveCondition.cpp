/*
 * Wraps one public solve condition, created as a child of the wrapper, and answers the
 * unknown-error code or empty lists once that condition is gone.
 */
#include "routing/QmlSolveCondition.h"

#include "routing/QmlRouteTaskParameters.h"

#include "routing/RouteTaskParameters.h"

QmlSolveCondition::QmlSolveCondition(QObject* parent)
    : QmlObject(parent)
    , m_condition(new VexaRuntimeQt::SolveCondition(this))
{
    attachRtObject(m_condition);
}

QmlSolveCondition::QmlSolveCondition(int solveCode, const QList<int>& details, QObject* parent)
    : QmlObject(parent)
    , m_condition(new VexaRuntimeQt::SolveCondition(solveCode, this))
{
    m_condition->setDetails(details);
    attachRtObject(m_condition);
}

QmlSolveCondition::~QmlSolveCondition() = default;

QObject* QmlSolveCondition::rtObject()
{
    return m_condition;
}

const QObject* QmlSolveCondition::rtObject() const
{
    return m_condition;
}

QmlEnums::SolveCode QmlSolveCondition::solveCode() const
{
    // The runtime's number is cast unchanged, so QmlEnums::SolveCode has to agree with the
    // runtime's codes value for value.
    return static_cast<QmlEnums::SolveCode>(m_condition ? m_condition->solveCode() : QmlEnums::SolveCodeUnknownError);
}

QList<int> QmlSolveCondition::details() const
{
    return m_condition ? m_condition->details() : QList<int>();
}

QStringList QmlSolveCondition::messagesForCondition(QmlRouteTaskParameters* routeTaskParameters) const
{
    // Null is ruled out before isPending() is called on the pointer. Pending parameters have no
    // public object to pass on yet, so they give an empty list too.
    if (!m_condition || !routeTaskParameters || routeTaskParameters->isPending())
        return {};
    return m_condition->messagesForCondition(routeTaskParameters->routeTaskParameters());
}

/*
 * Passes calls on to a Solve_condition_impl, which holds the code and the indexes and builds the
 * messages; nothing is kept here but the pointer to it, so what setDetails stores is what the next
 * messagesForCondition call works from.
 */
#include "routing/SolveCondition.h"

#include "routing/Solve_condition_impl.h"

namespace VexaRuntimeQt {

SolveCondition::SolveCondition(QObject* parent)
    : Object(parent)
    , m_impl(new Solve_condition_impl(this))
{ }

SolveCondition::SolveCondition(int solveCode, QObject* parent)
    : Object(parent)
    , m_impl(new Solve_condition_impl(solveCode, this))
{ }

SolveCondition::~SolveCondition() = default;

int SolveCondition::solveCode() const
{
    return m_impl->solve_code;
}

QList<int> SolveCondition::details() const
{
    return m_impl->details;
}

void SolveCondition::setDetails(const QList<int>& details)
{
    m_impl->details = details;
}

QStringList SolveCondition::messagesForCondition(RouteTaskParameters* parameters) const
{
    return m_impl->messages_for_condition(parameters);
}

} // namespace VexaRuntimeQt

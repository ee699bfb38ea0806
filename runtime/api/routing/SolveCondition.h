#pragma once

#include "core/Object.h"

#include <QList>
#include <QStringList>

namespace VexaRuntimeQt {

class RouteTaskParameters;
class Solve_condition_impl;

// A condition of a local solve as readable messages.
class SolveCondition : public Object
{
    Q_OBJECT

public:
    // Code 34: no message.
    explicit SolveCondition(QObject* parent = nullptr);
    explicit SolveCondition(int solveCode, QObject* parent = nullptr);
    ~SolveCondition() override;

    int solveCode() const;
    QList<int> details() const;
    void setDetails(const QList<int>& details);
    // Stop names, attribute names and values come from the parameters the
    // solve ran with; null parameters give no message.
    QStringList messagesForCondition(RouteTaskParameters* parameters) const;

private:
    Solve_condition_impl* m_impl;
};

} // namespace VexaRuntimeQt

#pragma once

#include "core/Object_impl.h"

#include <QList>
#include <QStringList>

namespace VexaRuntimeQt {

class RouteTaskParameters;

// A condition the local solver reports: its code and the indexes of the
// stops, barriers or list entries it is about.
class Solve_condition_impl : public Object_impl
{
    Q_OBJECT

public:
    // The "no message" code.
    explicit Solve_condition_impl(QObject* parent = nullptr);
    Solve_condition_impl(int solve_code, QObject* parent);
    ~Solve_condition_impl() override;

    // The condition's readable messages, their subjects taken from the
    // parameters the solve ran with; none without parameters.
    QStringList messages_for_condition(const RouteTaskParameters* parameters) const;

    int solve_code;
    QList<int> details;
};

} // namespace VexaRuntimeQt

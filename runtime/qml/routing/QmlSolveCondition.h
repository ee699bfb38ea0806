#pragma once

#include "core/QmlObject.h"

#include "routing/SolveCondition.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QmlRouteTaskParameters;

// A condition under which a solve fails, as readable messages for the
// parameters the solve ran with.
class QmlSolveCondition : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::SolveCode solveCode READ solveCode CONSTANT)
    Q_PROPERTY(QList<int> details READ details CONSTANT)

public:
    explicit QmlSolveCondition(QObject* parent = nullptr);
    // The condition of that code, with its details (for C++ callers).
    QmlSolveCondition(int solveCode, const QList<int>& details, QObject* parent);
    ~QmlSolveCondition() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QmlEnums::SolveCode solveCode() const;
    QList<int> details() const;

    // An empty list for null parameters or parameters without public
    // parameters yet (local ones still pending).
    Q_INVOKABLE QStringList messagesForCondition(QmlRouteTaskParameters* routeTaskParameters) const;

private:
    QPointer<VexaRuntimeQt::SolveCondition> m_condition;
};

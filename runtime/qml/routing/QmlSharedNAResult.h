#pragma once

#include "routing/QmlNAResult.h"

#include <QSharedPointer>

// A solve's public `Result` as its wrappers share it with whoever else
// holds it (the task keeps its last one). Made in QML it holds an empty
// result of its own.
//
// It has no meta-object of its own: each wrapper declares its properties.
template <typename Result>
class QmlSharedNAResult : public QmlNAResult
{
public:
    VexaRuntimeQt::NAResult* naResult() override { return m_result.data(); }
    const VexaRuntimeQt::NAResult* naResult() const override { return m_result.data(); }
    QObject* rtObject() override { return m_result.data(); }
    const QObject* rtObject() const override { return m_result.data(); }

protected:
    // Held by the shared pointer alone: as a Qt child as well it would be
    // freed twice.
    explicit QmlSharedNAResult(QObject* parent)
        : QmlNAResult(parent)
        , m_result(new Result(nullptr))
    { }
    QmlSharedNAResult(QSharedPointer<Result> result, QObject* parent)
        : QmlNAResult(parent)
        , m_result(std::move(result))
    { }

    QSharedPointer<Result> m_result;
};

#pragma once

#include <QAbstractTransition>

namespace VexaRuntimeQt {

// A step of a connect request's state machine, taken when an
// Error_code_event with its code arrives; taking it does nothing more.
class Transition_on_response : public QAbstractTransition
{
    Q_OBJECT

public:
    explicit Transition_on_response(int code, QState* source = nullptr);
    ~Transition_on_response() override;

    int code() const { return m_code; }

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    int m_code;
};

} // namespace VexaRuntimeQt

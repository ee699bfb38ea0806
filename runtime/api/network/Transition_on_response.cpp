/*
 * Picks out the one response a state waits for by comparing the event's code with its own.
 */
#include "network/Transition_on_response.h"

#include "network/Error_code_event.h"

namespace VexaRuntimeQt {

Transition_on_response::Transition_on_response(int code, QState* source)
    : QAbstractTransition(source)
    , m_code(code)
{ }

Transition_on_response::~Transition_on_response() = default;

// The type is compared before the cast, which would be wrong for other events.
bool Transition_on_response::eventTest(QEvent* event)
{
    return event && event->type() == Error_code_event::event_type
        && static_cast<const Error_code_event*>(event)->code() == m_code;
}

void Transition_on_response::onTransition(QEvent*) { }

} // namespace VexaRuntimeQt

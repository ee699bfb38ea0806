/*
 * Carries one result code in an event of the fixed event_type.
 */
#include "network/Error_code_event.h"

namespace VexaRuntimeQt {

Error_code_event::Error_code_event(int code)
    : QEvent(event_type)
    , m_code(code)
{ }

Error_code_event::~Error_code_event() = default;

} // namespace VexaRuntimeQt

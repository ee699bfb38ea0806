#pragma once

// How a connect request's state machine moves: for each state, the event
// codes (Error_code_event) that leave it and where they lead.

#include "network/Connection_state.h"

#include <vector>

namespace VexaRuntimeQt {

struct Connection_transition
{
    Connection_state from;
    int code;
    Connection_state to;
};

// The codes the network manager gives a reply: 0-4 and 6-8.
bool is_reply_code(int code);

// Every transition. Besides the machine's own steps, a state that waits for
// a reply leaves for http_error on every reply code it has no step for (an
// error without a code, a challenge or an SSL failure where none is
// expected): without that the request would wait for ever. Codes that only
// states post themselves have no such fallback: a state that posts one
// knows where it leads.
const std::vector<Connection_transition>& connection_transitions();

// Where the code leads from the state; the state itself when it has no
// transition for it (the event is dropped).
Connection_state next_connection_state(Connection_state state, int code);

} // namespace VexaRuntimeQt

#pragma once

// The steps of one connect request's state machine, in the order the
// machine adds them (the first is where it starts, the last where it ends).

#include <QLatin1String>

namespace VexaRuntimeQt {

enum class Connection_state {
    check_for_authentication,
    authentication_required,
    open_layer,
    multipart_upload_part,
    multipart_upload_commit,
    invalid_url,
    info_page_ssl_error,
    info_page_http_error,
    info_page,
    token_server,
    cached_token_server,
    generate_oauth_token,
    check_oauth_code,
    invalid_oauth_code,
    invalid_credentials,
    secured_service,
    invalid_token,
    invalid_cached_token,
    http_error,
    final_state
};

inline constexpr int connection_state_count = static_cast<int>(Connection_state::final_state) + 1;

// The state's name as the machine's slots are called ("final" for the end).
QLatin1String connection_state_name(Connection_state state);

// Whether the state sends a request and waits for its reply: the reply's
// code then decides the next state.
bool connection_state_awaits_reply(Connection_state state);

} // namespace VexaRuntimeQt

/*
 * Holds the connection state machine as data: rows of state, code and next state, completed once
 * with fallback rows and then searched from the front. Nothing here remembers a current state; the
 * caller passes it in and gets the next one back. A sign-in with an OAuth code, for instance, goes
 * from info_page by 10 to check_oauth_code, by 3 to generate_oauth_token, by 3 to token_server, by
 * 3 to secured_service and by 5 to open_layer.
 */
#include "network/connection_transitions.h"

#include "vocabulary/latin1_literal.h"

#include <array>

namespace VexaRuntimeQt {

namespace {

using S = Connection_state;

// The machine's own steps, state by state.
constexpr Connection_transition connection_steps[] = {
    { S::check_for_authentication, 0, S::invalid_url },
    { S::check_for_authentication, 1, S::authentication_required },
    { S::check_for_authentication, 3, S::open_layer },
    { S::check_for_authentication, 4, S::invalid_credentials },
    { S::check_for_authentication, 5, S::cached_token_server },
    { S::check_for_authentication, 6, S::http_error },
    { S::check_for_authentication, 7, S::http_error },
    { S::cached_token_server, 2, S::invalid_cached_token },
    { S::cached_token_server, 3, S::secured_service },
    { S::cached_token_server, 7, S::http_error },
    { S::invalid_cached_token, 5, S::check_for_authentication },
    { S::authentication_required, 3, S::info_page },
    { S::authentication_required, 6, S::info_page_ssl_error },
    { S::authentication_required, 7, S::info_page_http_error },
    { S::info_page_ssl_error, 5, S::authentication_required },
    // A page that failed its handshake is not asked for again over http.
    { S::info_page_ssl_error, 7, S::http_error },
    { S::info_page_http_error, 5, S::authentication_required },
    { S::info_page_http_error, 7, S::http_error },
    { S::info_page, 1, S::invalid_credentials },
    { S::info_page, 3, S::token_server },
    { S::info_page, 4, S::invalid_credentials },
    { S::info_page, 5, S::generate_oauth_token },
    { S::info_page, 6, S::http_error },
    { S::info_page, 7, S::http_error },
    { S::info_page, 10, S::check_oauth_code },
    { S::token_server, 0, S::secured_service },
    { S::token_server, 2, S::invalid_token },
    { S::token_server, 3, S::secured_service },
    { S::token_server, 5, S::info_page },
    { S::token_server, 7, S::http_error },
    { S::check_oauth_code, 3, S::generate_oauth_token },
    { S::check_oauth_code, 5, S::final_state },
    { S::check_oauth_code, 11, S::invalid_oauth_code },
    { S::check_oauth_code, 13, S::final_state },
    { S::generate_oauth_token, 2, S::invalid_token },
    { S::generate_oauth_token, 3, S::token_server },
    { S::generate_oauth_token, 6, S::http_error },
    { S::generate_oauth_token, 7, S::http_error },
    { S::invalid_oauth_code, 5, S::final_state },
    { S::invalid_credentials, 3, S::check_for_authentication },
    { S::invalid_credentials, 5, S::final_state },
    { S::invalid_credentials, 13, S::final_state },
    { S::invalid_token, 5, S::final_state },
    { S::invalid_token, 12, S::generate_oauth_token },
    { S::secured_service, 5, S::open_layer },
    { S::open_layer, 3, S::multipart_upload_part },
    { S::open_layer, 5, S::final_state },
    { S::multipart_upload_part, 3, S::multipart_upload_part },
    { S::multipart_upload_part, 5, S::multipart_upload_commit },
    { S::multipart_upload_part, 7, S::http_error },
    { S::multipart_upload_part, 9, S::final_state },
    { S::multipart_upload_commit, 3, S::open_layer },
    { S::multipart_upload_commit, 7, S::http_error },
    { S::multipart_upload_commit, 9, S::final_state },
    { S::invalid_url, 5, S::final_state },
    { S::http_error, 5, S::final_state },
};

// Indexed by the numeric value of the state, so the order has to follow the enumeration. The
// array's size rejects a surplus name at compile time, but a missing one just leaves an empty text
// at the end, and two swapped names go unnoticed.
constexpr std::array<QLatin1String, connection_state_count> connection_state_names = {
    "check_for_authentication"_latin1,
    "authentication_required"_latin1,
    "open_layer"_latin1,
    "multipart_upload_part"_latin1,
    "multipart_upload_commit"_latin1,
    "invalid_url"_latin1,
    "info_page_ssl_error"_latin1,
    "info_page_http_error"_latin1,
    "info_page"_latin1,
    "token_server"_latin1,
    "cached_token_server"_latin1,
    "generate_oauth_token"_latin1,
    "check_oauth_code"_latin1,
    "invalid_oauth_code"_latin1,
    "invalid_credentials"_latin1,
    "secured_service"_latin1,
    "invalid_token"_latin1,
    "invalid_cached_token"_latin1,
    "http_error"_latin1,
    "final"_latin1,
};

// Searches only the steps written out above, which is what lets all_transitions() ask it while the
// full list is still being built.
bool has_step(Connection_state state, int code)
{
    for (const Connection_transition& step : connection_steps)
        if (step.from == state && step.code == code)
            return true;
    return false;
}

// Copies the written steps and adds the missing replies. token_server, for example, has steps for
// 0, 2, 3, 5 and 7, so it gains rows to http_error for 1, 4, 6 and 8.
std::vector<Connection_transition> all_transitions()
{
    std::vector<Connection_transition> transitions(std::begin(connection_steps), std::end(connection_steps));
    // Relies on the states being numbered from 0 without gaps, up to connection_state_count.
    for (int s = 0; s < connection_state_count; ++s) {
        const auto state = static_cast<Connection_state>(s);
        if (!connection_state_awaits_reply(state))
            continue;
        // The bound has to grow together with is_reply_code: a reply code above 8 would get no
        // fallback row.
        for (int code = 0; code <= 8; ++code)
            if (is_reply_code(code) && !has_step(state, code))
                transitions.push_back({ state, code, S::http_error });
    }
    return transitions;
}

} // namespace

QLatin1String connection_state_name(Connection_state state)
{
    // The state has to be one of the enumeration's own values; the index is not checked.
    return connection_state_names[static_cast<std::size_t>(state)];
}

// Decides which states get fallback rows. A new state that waits for a reply has to be listed
// here, or a code without a step leaves it where it is: open_layer is not listed, so a 7 there
// changes nothing.
bool connection_state_awaits_reply(Connection_state state)
{
    switch (state) {
    case S::check_for_authentication:
    case S::cached_token_server:
    case S::authentication_required:
    case S::info_page:
    case S::token_server:
    case S::generate_oauth_token:
    case S::multipart_upload_part:
    case S::multipart_upload_commit:
        return true;
    default:
        return false;
    }
}

bool is_reply_code(int code)
{
    // 5 lies within the range but is a code that states post themselves. It therefore gets no
    // fallback: cached_token_server has no step for 5 and simply stays when one comes.
    return code >= 0 && code <= 8 && code != 5;
}

const std::vector<Connection_transition>& connection_transitions()
{
    // Built on first use, which C++ makes safe across threads. The vector is deliberately never
    // deleted, so the reference stays usable even while static objects are destroyed at exit.
    static const std::vector<Connection_transition>& transitions
        = *new std::vector<Connection_transition>(all_transitions());
    return transitions;
}

Connection_state next_connection_state(Connection_state state, int code)
{
    // The first matching row wins, so a second row for the same state and code would have no
    // effect.
    for (const Connection_transition& transition : connection_transitions())
        if (transition.from == state && transition.code == code)
            return transition.to;
    // Getting the same state back does not prove that the event was dropped: multipart_upload_part
    // leads to itself on 3, once for each further part.
    return state;
}

} // namespace VexaRuntimeQt

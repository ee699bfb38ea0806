#include "network/Error_code_event.h"
#include "network/Transition_on_response.h"
#include "network/connection_transitions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFinalState>
#include <QState>
#include <QStateMachine>

#include <algorithm>
#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace ConnectionTransitionsTest {

// A Qt state machine made of the table with one Transition_on_response per
// entry, started in the given state; nothing happens on entry.
class Table_machine
{
public:
    explicit Table_machine(Connection_state initial)
    {
        for (int s = 0; s < connection_state_count; ++s) {
            if (static_cast<Connection_state>(s) == Connection_state::final_state)
                m_states.push_back(new QFinalState(&m_machine));
            else
                m_states.push_back(new QState(&m_machine));
        }
        for (const Connection_transition& t : connection_transitions()) {
            auto* transition = new Transition_on_response(t.code, static_cast<QState*>(state(t.from)));
            transition->setTargetState(state(t.to));
        }
        m_machine.setInitialState(state(initial));
        m_machine.start();
        settle();
    }

    // Posts the code as the manager and the states do, and lets the machine
    // handle it.
    void post(int code)
    {
        m_machine.postEvent(new Error_code_event(code));
        settle();
    }

    Connection_state current() const
    {
        for (int s = 0; s < connection_state_count; ++s)
            if (m_machine.configuration().contains(m_states[std::size_t(s)]))
                return static_cast<Connection_state>(s);
        return m_machine.isRunning() ? Connection_state::check_for_authentication : Connection_state::final_state;
    }

private:
    QAbstractState* state(Connection_state s) const { return m_states[std::size_t(s)]; }
    // The machine's own queued work, drained: it posts nothing further.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    QStateMachine m_machine;
    std::vector<QAbstractState*> m_states;
};

std::string name_of(Connection_state s)
{
    return std::string(connection_state_name(s).data(), std::size_t(connection_state_name(s).size()));
}

TEST(ConnectionTransitions, APlainAnswerOpensTheLayer)
{
    Table_machine machine(Connection_state::check_for_authentication);
    EXPECT_EQ(machine.current(), Connection_state::check_for_authentication);
    machine.post(42);
    EXPECT_EQ(machine.current(), Connection_state::check_for_authentication);
    machine.post(3);
    EXPECT_EQ(machine.current(), Connection_state::open_layer);
    machine.post(5);
    EXPECT_EQ(machine.current(), Connection_state::final_state);
}

TEST(ConnectionTransitions, ATokenRoundTrip)
{
    Table_machine machine(Connection_state::check_for_authentication);
    for (const auto& [code, state] : std::vector<std::pair<int, Connection_state>> {
             { 1, Connection_state::authentication_required },
             { 6, Connection_state::info_page_ssl_error },
             { 5, Connection_state::authentication_required },
             { 3, Connection_state::info_page },
             { 3, Connection_state::token_server },
             { 3, Connection_state::secured_service },
             { 5, Connection_state::open_layer },
             { 5, Connection_state::final_state },
         }) {
        machine.post(code);
        EXPECT_EQ(machine.current(), state) << code << " to " << name_of(state);
    }
}

// Every reply code in every state that waits for a reply leads somewhere:
// none leaves the request waiting for ever, and those without a step of
// their own end it as an HTTP error.
TEST(ConnectionTransitions, NoReplyLeavesTheRequestWaiting)
{
    int fallbacks = 0;
    for (int s = 0; s < connection_state_count; ++s) {
        const auto state = static_cast<Connection_state>(s);
        if (!connection_state_awaits_reply(state))
            continue;
        for (int code = 0; code <= 8; ++code) {
            if (!is_reply_code(code))
                continue;
            const auto& table = connection_transitions();
            ASSERT_TRUE(std::any_of(table.cbegin(), table.cend(),
                [&](const Connection_transition& t) { return t.from == state && t.code == code; }))
                << name_of(state) << " code " << code;
            const Connection_state expected = next_connection_state(state, code);
            Table_machine machine(state);
            machine.post(code);
            EXPECT_EQ(machine.current(), expected) << name_of(state) << " code " << code;
            if (expected == Connection_state::http_error) {
                machine.post(5);
                EXPECT_EQ(machine.current(), Connection_state::final_state) << name_of(state) << " code " << code;
                ++fallbacks;
            }
        }
    }
    // The cases that used to hang, among them.
    for (const auto& [state, code] : std::vector<std::pair<Connection_state, int>> {
             { Connection_state::check_for_authentication, 8 },
             { Connection_state::cached_token_server, 1 },
             { Connection_state::cached_token_server, 4 },
             { Connection_state::cached_token_server, 6 },
             { Connection_state::cached_token_server, 8 },
             { Connection_state::token_server, 1 },
             { Connection_state::token_server, 4 },
             { Connection_state::token_server, 6 },
             { Connection_state::token_server, 8 },
             { Connection_state::multipart_upload_part, 6 },
         })
        EXPECT_EQ(next_connection_state(state, code), Connection_state::http_error) << name_of(state) << " " << code;
    EXPECT_GT(fallbacks, 10);
}

// States that post their own codes keep to them: a stray reply code there
// is dropped.
TEST(ConnectionTransitions, StatesThatPostTheirOwnCodesIgnoreOthers)
{
    const struct
    {
        Connection_state state;
        int code;
    } cases[] = {
        { Connection_state::invalid_url, 3 },
        { Connection_state::invalid_credentials, 8 },
        { Connection_state::check_oauth_code, 7 },
        { Connection_state::secured_service, 2 },
    };
    for (const auto& c : cases) {
        Table_machine machine(c.state);
        machine.post(c.code);
        EXPECT_EQ(machine.current(), c.state) << name_of(c.state);
    }
    EXPECT_EQ(next_connection_state(Connection_state::invalid_credentials, 13), Connection_state::final_state);
    EXPECT_EQ(next_connection_state(Connection_state::invalid_token, 12), Connection_state::generate_oauth_token);
    EXPECT_EQ(next_connection_state(Connection_state::check_oauth_code, 11), Connection_state::invalid_oauth_code);
}

TEST(ConnectionTransitions, NamesTheStatesAsTheirSlots)
{
    EXPECT_EQ(
        connection_state_name(Connection_state::check_for_authentication), QLatin1String("check_for_authentication"));
    EXPECT_EQ(connection_state_name(Connection_state::invalid_cached_token), QLatin1String("invalid_cached_token"));
    EXPECT_EQ(connection_state_name(Connection_state::final_state), QLatin1String("final"));
}

} // namespace ConnectionTransitionsTest

#pragma once

#include <QEvent>

namespace VexaRuntimeQt {

// How a reply to a connect request came out, posted by the network manager
// (and by the state machine itself) to the request's state machine: 0 no
// entries, 1 authentication required, 2 invalid or expired token, 3 a normal
// answer, 4 invalid credentials, 6 SSL failure, 7 another network error, 8
// an error without a code.
class Error_code_event : public QEvent
{
public:
    // 1001, one above Qt's first user event type.
    static constexpr QEvent::Type event_type = static_cast<QEvent::Type>(QEvent::User + 1);

    explicit Error_code_event(int code);
    ~Error_code_event() override;

    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace VexaRuntimeQt

#pragma once

#include "network/Reply_body_reader.h"
#include "tasks/Result_element.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

namespace VexaRuntimeQt {

// An identify or find reply read in the network layer's walk over the body: given to
// the request (Connect_message's body_reader), it reads the reply as the
// network manager classifies it.
class Result_reply_reader : public Reply_body_reader
{
public:
    explicit Result_reply_reader(std::size_t limit = max_result_elements);

    // The reply of the body as read_result_reply gives it for the body's
    // text: the walk the network layer made when the body is the one it
    // read, else a walk of its text now.
    Result_reply take(const QByteArray& body);
    // The reply of a text.
    Result_reply take_text(const QString& text);

protected:
    void restart() override;
    void member(Vexa_runtimecore::Common::JSON_parser& parser, const std::string& key,
        Vexa_runtimecore::Common::JSON_token token) override;

private:
    Result_reply taken();

    std::size_t limit_;
    Result_reply reply_;
};

} // namespace VexaRuntimeQt

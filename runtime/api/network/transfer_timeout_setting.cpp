#include "network/transfer_timeout_setting.h"

#include <atomic>

namespace VexaRuntimeQt {

namespace {

constexpr int default_ms = 120000;

std::atomic<int> timeout { default_ms };
std::atomic<int> deadline { default_ms };

} // namespace

int transfer_timeout_ms()
{
    return timeout.load();
}

void set_transfer_timeout_ms(int milliseconds)
{
    timeout.store(milliseconds > 0 ? milliseconds : default_ms);
}

int transfer_deadline_ms()
{
    return deadline.load();
}

void set_transfer_deadline_ms(int milliseconds)
{
    deadline.store(milliseconds > 0 ? milliseconds : default_ms);
}

} // namespace VexaRuntimeQt

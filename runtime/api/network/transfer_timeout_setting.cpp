#include "network/transfer_timeout_setting.h"

#include <atomic>

namespace VexaRuntimeQt {

namespace {

std::atomic<int> timeout { 120000 };

} // namespace

int transfer_timeout_ms()
{
    return timeout.load();
}

void set_transfer_timeout_ms(int milliseconds)
{
    timeout.store(milliseconds > 0 ? milliseconds : 120000);
}

} // namespace VexaRuntimeQt

#include "network/do_post_setting.h"

#include <atomic>

namespace VexaRuntimeQt {

namespace {

std::atomic<bool>& do_post_switch()
{
    static std::atomic<bool> enabled { false };
    return enabled;
}

} // namespace

bool do_post_enabled()
{
    return do_post_switch().load();
}

void set_do_post_enabled(bool enabled)
{
    do_post_switch().store(enabled);
}

} // namespace VexaRuntimeQt

#include "network_analyst/directions/recognition/Data_mixer.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

namespace {

std::vector<std::unique_ptr<Data_mixer>> make_mixers()
{
    std::vector<std::unique_ptr<Data_mixer>> mixers;
    for (const std::int32_t key : { 3, 15, 2 })
        mixers.push_back(std::make_unique<Copy_primary<std::int32_t>>(key));
    mixers.push_back(std::make_unique<Copy_max<std::int32_t>>(4));
    mixers.push_back(std::make_unique<Copy_primary<std::int32_t>>(25));
    for (const std::int32_t key : { 7, 10, 16, 26 })
        mixers.push_back(std::make_unique<Copy_any<std::int32_t>>(key));
    return mixers;
}

} // namespace

void mix_data(const Recognized_item& primary, const Recognized_item& secondary, Recognized_item& target)
{
    // Built once, on first use, and only read after.
    static const std::vector<std::unique_ptr<Data_mixer>> mixers = make_mixers();
    for (const auto& mixer : mixers)
        mixer->mix(primary, secondary, target);
}

} // namespace Vexa_runtimecore::Network_analyst

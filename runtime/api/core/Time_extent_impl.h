#pragma once

#include "core/Object_impl.h"

#include "map_renderer/display/Time_extent.h"

#include <memory>

namespace VexaRuntimeQt {

// The implementation of a TimeExtent: the engine's extent, start and end in
// milliseconds since the epoch, all time by default.
class Time_extent_impl : public Object_impl
{
public:
    explicit Time_extent_impl(QObject* parent = nullptr);
    Time_extent_impl(qint64 start, qint64 end, QObject* parent = nullptr);
    ~Time_extent_impl() override;

    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Time_extent>& engine_extent() const { return extent_; }

private:
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Time_extent> extent_;
};

} // namespace VexaRuntimeQt

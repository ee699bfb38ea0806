#pragma once

#include "map_renderer/features/Data_source.h"

namespace Vexa_runtimecore::Map_renderer {

// What one source reported while a cache transaction was open: its row
// changes in order, the union of their envelopes, and whether any report
// asked for a full refresh. Registers itself with the source when made and
// leaves it when destroyed.
class Feature_cache::Data_source::Change_log
{
public:
    explicit Change_log(std::shared_ptr<Data_source> source);
    virtual ~Change_log();
    Change_log(const Change_log&) = delete;
    Change_log& operator=(const Change_log&) = delete;

    void record(const std::vector<Row_change>& changes, const Geometry::Envelope& envelope, bool full_refresh);
    // Leaves the source and hands it what was recorded, when there is
    // anything; the log is empty afterwards.
    void report();

    const std::vector<Row_change>& changes() const { return changes_; }
    const Geometry::Envelope& dirty_extent() const { return dirty_extent_; }
    bool full_refresh() const { return full_refresh_; }

private:
    void unregister();

    std::shared_ptr<Data_source> source_;
    std::vector<Row_change> changes_;
    Geometry::Envelope dirty_extent_;
    bool full_refresh_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer

#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/definitions/Item_definition.h"

namespace Vexa_runtimecore::Geodatabase {

// A named moment in the catalog (item kind 9), stored as a
// "GPHistoricalMarker" document. Every new geodatabase gets one named
// "DEFAULT".
class Historical_marker : public Item_definition
{
public:
    std::int32_t item_type() const override { return 9; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    // A time stamp of another value type throws Sqlite_mismatch_exception
    // (1020), an empty one Null_value_exception.
    void read_xml(Xml_item_reader& reader) override;

    Common::Date_time time_stamp() const { return time_stamp_; }
    void set_time_stamp(Common::Date_time time_stamp) { time_stamp_ = time_stamp; }

private:
    Common::Date_time time_stamp_;
};

} // namespace Vexa_runtimecore::Geodatabase

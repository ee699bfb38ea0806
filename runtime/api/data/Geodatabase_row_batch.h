#pragma once

#include "data/Geodatabase_feature_table_impl.h"

#include <QList>

#include <cstdint>
#include <vector>

namespace VexaRuntimeQt {

// The rows of a window of an id iterator's ids, read in one query instead
// of one query per id. The window runs from the id asked for in the
// direction of the walk and grows while the walk goes on, so a look at one
// feature reads few rows. The rows are kept only while the database's
// connection changes nothing (an edit or a rollback, by anyone using it),
// so a feature handed out is never older than one read at that moment.
class Geodatabase_row_batch
{
public:
    enum class Outcome { found, missing, failed };

    // The row of ids[index], or missing when no row has that id (any more);
    // failed when the window's query failed, for the caller's own read.
    // `table_reference` is the table's spatial reference, read with the
    // window.
    Outcome row(Geodatabase_feature_table_impl& table, const QList<qint64>& ids, int index,
        const QList<Field>& out_fields, Geodatabase_feature_table_impl::Row_content& content);
    const SpatialReference& table_reference() const { return table_reference_; }

private:
    // read, false when it failed (nothing kept then).
    bool read_window(Geodatabase_feature_table_impl& table, const QList<qint64>& ids, int index,
        const QList<Field>& out_fields);
    bool holds(const Geodatabase_feature_table_impl& table, int index) const;
    // The place in rows_ of the row of the id not yet handed out; -1 when
    // there is none.
    int untaken_row(qint64 id) const;
    void read(
        Geodatabase_feature_table_impl& table, const QList<qint64>& ids, int index, const QList<Field>& out_fields);

    const Geodatabase_feature_table_impl* table_ = nullptr;
    std::int64_t serial_ = -1;
    int first_ = 0;
    int count_ = 0;
    int next_size_ = 0;
    Geodatabase_feature_table_impl::Rows_by_id rows_;
    // Of the rows, those handed out.
    std::vector<bool> row_taken_;
    // The window's rows already handed out, by their place in the window.
    std::vector<bool> taken_;
    bool any_taken_ = false;
    SpatialReference table_reference_;
};

} // namespace VexaRuntimeQt

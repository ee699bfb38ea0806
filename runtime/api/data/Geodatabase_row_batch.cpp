#include "data/Geodatabase_row_batch.h"

#include "core/guarded_call.h"

#include <algorithm>

namespace VexaRuntimeQt {

namespace {

// The first window is one row for the callers that look at one feature; a
// walk doubles it up to the largest, which bounds the rows held and the
// id list of a query over ids far apart.
constexpr int smallest_window = 1;
constexpr int largest_window = 2048;

} // namespace

Geodatabase_row_batch::Outcome Geodatabase_row_batch::row(Geodatabase_feature_table_impl& table,
    const QList<qint64>& ids, int index, const QList<Field>& out_fields,
    Geodatabase_feature_table_impl::Row_content& content)
{
    // A row handed out before is read again (a look back, or a peek then
    // the step): each row read is handed out once, moved, not copied.
    const bool held = holds(table, index) && !taken_[std::size_t(index - first_)];
    if (!held && !read_window(table, ids, index, out_fields))
        return Outcome::failed;
    int found = untaken_row(ids.at(index));
    // The same id twice in a window: its row went out at the first.
    if (found == -1 && held && any_taken_) {
        if (!read_window(table, ids, index, out_fields))
            return Outcome::failed;
        found = untaken_row(ids.at(index));
    }
    if (found == -1)
        return Outcome::missing;
    content = std::move(rows_[std::size_t(found)].second);
    row_taken_[std::size_t(found)] = true;
    taken_[std::size_t(index - first_)] = true;
    any_taken_ = true;
    return Outcome::found;
}

bool Geodatabase_row_batch::read_window(Geodatabase_feature_table_impl& table, const QList<qint64>& ids, int index,
    const QList<Field>& out_fields)
{
    if (guarded([&] { read(table, ids, index, out_fields); }, report_nothing))
        return true;
    table_ = nullptr;
    rows_.clear();
    row_taken_.clear();
    return false;
}

int Geodatabase_row_batch::untaken_row(qint64 id) const
{
    const auto found = std::lower_bound(
        rows_.begin(), rows_.end(), id, [](const auto& row, qint64 wanted) { return row.first < wanted; });
    if (found == rows_.end() || found->first != id)
        return -1;
    const auto at = std::size_t(found - rows_.begin());
    return row_taken_[at] ? -1 : int(at);
}

bool Geodatabase_row_batch::holds(const Geodatabase_feature_table_impl& table, int index) const
{
    // No serial (no source, or a closed connection): nothing is kept.
    return table_ == &table && index >= first_ && index < first_ + count_ && serial_ != -1
        && serial_ == table.change_serial();
}

void Geodatabase_row_batch::read(
    Geodatabase_feature_table_impl& table, const QList<qint64>& ids, int index, const QList<Field>& out_fields)
{
    // A window that borders on the last one continues a walk and doubles;
    // any other (a jump, or a step inside a window dropped for a change)
    // starts small again, so a walk that edits at every step reads one row
    // per query, no more than a read of one id would.
    const bool same = table_ == &table && count_ != 0;
    const bool continues = same && (index == first_ + count_ || index == first_ - 1);
    const bool backward = same && index < first_;
    next_size_ = continues ? std::min(next_size_ * 2, largest_window) : smallest_window;
    first_ = backward ? std::max(0, index - next_size_ + 1) : index;
    count_ = std::min(next_size_, int(ids.size()) - first_);
    table_ = nullptr;
    rows_.clear();
    row_taken_.clear();
    // The serial before the read: a change while it runs reads again.
    const std::int64_t serial = table.change_serial();
    rows_ = table.rows_by_ids(ids.mid(first_, count_), out_fields);
    row_taken_.assign(rows_.size(), false);
    table_reference_ = table.spatial_reference();
    taken_.assign(std::size_t(count_), false);
    any_taken_ = false;
    serial_ = serial;
    table_ = &table;
}

} // namespace VexaRuntimeQt

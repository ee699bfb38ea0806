/*
 * Walks the features of a geodatabase table forwards and backwards, in one of two modes fixed by
 * the constructor. Without a cursor it works from a list of ids: the base classes keep the
 * position and read_id() fetches the feature, through a shared batch where it can. With a cursor,
 * Cursor_state keeps count and position, and moves go through seek() and read_row() under its
 * mutex. Both modes make the iterator the parent of the features and pass them through
 * projected(). The cursor is only rewound or stepped forward, so going back means stepping again
 * from the first row.
 */
#include "data/Geodatabase_feature_table_iterator_impl.h"

#include "core/guarded_call.h"
#include "data/FeatureIteratorType.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "data/Geodatabase_row_batch.h"
#include "features/Feature_impl.h"
#include "geometry/GeometryEngine.h"

#include "map_renderer/features/Data_source.h"

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;

// The cursor of a query with its row count and the row it stands on (-1
// before the first); moves are one step at a time under the mutex.
struct Geodatabase_feature_table_iterator_impl::Cursor_state
{
    gdb::Row_cursor cursor;
    qint64 count = 0;
    // Can also equal count: to_back() leaves it one past the last row.
    qint64 position = -1;
    // Not recursive, so seek(), read_row() and has_next() take no lock themselves: the moves call
    // them while holding it.
    QMutex mutex;
};

Geodatabase_feature_table_iterator_impl::Geodatabase_feature_table_iterator_impl(QObject* parent)
    : Feature_table_iterator_impl(parent)
{ }

Geodatabase_feature_table_iterator_impl::Geodatabase_feature_table_iterator_impl(
    FeatureTable* table, const QList<qint64>& ids, QObject* parent)
    : Feature_table_iterator_impl(table, ids, parent)
{ }

Geodatabase_feature_table_iterator_impl::Geodatabase_feature_table_iterator_impl(
    FeatureTable* table, const QList<qint64>& ids, const QList<Field>& out_fields, QObject* parent)
    : Feature_table_iterator_impl(table, ids, out_fields, parent)
{ }

Geodatabase_feature_table_iterator_impl::Geodatabase_feature_table_iterator_impl(
    FeatureTable* table, gdb::Row_cursor cursor, const QList<Field>& out_fields, QObject* parent)
    : Feature_table_iterator_impl(table, out_fields, parent)
    , cursor_(std::make_unique<Cursor_state>())
{
    cursor_->cursor = std::move(cursor);
    // A query that fails while its rows are counted fails the query (its
    // caller reports it): it must not pass for one that matched nothing.
    if (cursor_->cursor) {
        // Counting takes a full pass over the rows before the first feature is read. An empty
        // cursor leaves the count at 0, so next() returns null without touching it.
        cursor_->cursor->rewind();
        while (cursor_->cursor->next_row())
            ++cursor_->count;
        // Puts the cursor back before the first row, which is what position -1 stands for.
        cursor_->cursor->rewind();
    }
}

// Defaulted here, where Cursor_state is a complete type and can be deleted.
Geodatabase_feature_table_iterator_impl::~Geodatabase_feature_table_iterator_impl() = default;

Geodatabase_feature_table_iterator_impl* Geodatabase_feature_table_iterator_impl::of_found_rows(
    FeatureTable* table, QList<qint64> ids, const QList<Field>& out_fields)
{
    // The empty id list selects a constructor that leaves cursor_ null, so the iterator runs in id
    // mode. It has no parent, so the caller owns it.
    auto* iterator = new Geodatabase_feature_table_iterator_impl(table, QList<qint64>(), out_fields, nullptr);
    iterator->take_found_ids(std::move(ids));
    return iterator;
}

int Geodatabase_feature_table_iterator_impl::iterator_type() const
{
    return FeatureIteratorTypeGeodatabaseFeatureTable;
}

qint64 Geodatabase_feature_table_iterator_impl::size() const
{
    // In id mode this counts ids, not rows: an id whose row is gone still counts, and next()
    // returns null for it although more may follow.
    return cursor_ ? cursor_->count : qint64(ids().size());
}

bool Geodatabase_feature_table_iterator_impl::has_next() const
{
    if (!cursor_)
        return Feature_query_iterator_impl::has_next();
    // With 3 rows, positions -1, 0 and 1 have a next row; 2 (the last) and 3 (after to_back())
    // have none.
    return cursor_->count != 0 && cursor_->position < cursor_->count - 1;
}

bool Geodatabase_feature_table_iterator_impl::has_previous() const
{
    if (!cursor_)
        return Feature_query_iterator_impl::has_previous();
    return cursor_->position >= 1;
}

// Replaces the geometry in the feature itself. A null feature, an empty output reference or an
// empty geometry passes through unchanged.
Feature* Geodatabase_feature_table_iterator_impl::projected(Feature* feature) const
{
    if (feature && !out_spatial_reference_.isEmpty() && !feature->geometry().isEmpty())
        feature->setGeometry(GeometryEngine::project(feature->geometry(), out_spatial_reference_));
    return feature;
}

// Tries the batch first and falls back to reading the single id. An index outside the list gives
// null.
Feature* Geodatabase_feature_table_iterator_impl::read_id(qint64 index) const
{
    FeatureTable* table = feature_table();
    if (!table || index < 0 || index >= ids().size())
        return nullptr;
    auto* self = const_cast<Geodatabase_feature_table_iterator_impl*>(this);
    const qint64 id = ids().at(int(index));
    Feature* feature = nullptr;
    auto* geodatabase_table = qobject_cast<GeodatabaseFeatureTable*>(table);
    if (Geodatabase_feature_table_impl* impl = geodatabase_table ? geodatabase_table->get_table_impl() : nullptr) {
        if (!batch_)
            batch_ = std::make_unique<Geodatabase_row_batch>();
        Geodatabase_feature_table_impl::Row_content content;
        switch (batch_->row(*impl, ids(), int(index), out_fields(), content)) {
        case Geodatabase_row_batch::Outcome::found:
            feature = impl->feature_from_content(std::move(content), batch_->table_reference(), self);
            // The feature carries the id it was asked for, whether or not the content came with an
            // object id.
            feature->get_impl()->set_unique_id(id);
            return projected(feature);
        case Geodatabase_row_batch::Outcome::missing:
            // A row the batch reports missing is final; only a failed batch leads to the single
            // read.
            return nullptr;
        case Geodatabase_row_batch::Outcome::failed:
            break; // read alone below
        }
    }
    feature = table->get_impl()->feature(id, out_fields());
    // Ties the feature's lifetime to the iterator, as the batch path does through its parent
    // argument.
    if (feature)
        feature->setParent(self);
    return projected(feature);
}

// The feature of the cursor's current row, owned by the iterator.
Feature* Geodatabase_feature_table_iterator_impl::read_row() const
{
    auto* table = qobject_cast<GeodatabaseFeatureTable*>(feature_table());
    if (!table)
        return nullptr;
    // The true asks for the geometry to be skipped.
    return projected(table->get_table_impl()->feature_from_row(
        cursor_->cursor, out_fields(), true, const_cast<Geodatabase_feature_table_iterator_impl*>(this)));
}

// Rewinds and steps until the cursor stands on the row, so the cost grows with the row number; -1
// only rewinds. If the rows run out early, position stays at the last row reached, still matching
// the cursor.
void Geodatabase_feature_table_iterator_impl::seek(qint64 row) const
{
    cursor_->cursor->rewind();
    cursor_->position = -1;
    while (cursor_->position < row && cursor_->cursor->next_row())
        ++cursor_->position;
}

Feature* Geodatabase_feature_table_iterator_impl::next()
{
    if (!cursor_) {
        if (!has_next())
            return nullptr;
        Feature* feature = read_id(position());
        step_forward();
        return feature;
    }
    const QMutexLocker lock(&cursor_->mutex);
    if (!has_next())
        return nullptr;
    return guarded(
        [&]() -> Feature* {
            if (!cursor_->cursor->next_row())
                return nullptr;
            // Advanced before the row is read, so position agrees with the cursor even if no
            // feature comes of it.
            ++cursor_->position;
            return read_row();
        },
        report_nothing);
}

Feature* Geodatabase_feature_table_iterator_impl::peek_next() const
{
    if (!cursor_)
        return has_next() ? read_id(position()) : nullptr;
    const QMutexLocker lock(&cursor_->mutex);
    if (!has_next())
        return nullptr;
    return guarded(
        [&]() -> Feature* {
            const qint64 start = cursor_->position;
            if (!cursor_->cursor->next_row())
                return nullptr;
            ++cursor_->position;
            Feature* feature = read_row();
            // Peeking must not move the walk, so the cursor goes back to where it stood. From
            // position 500 that is a rewind and 501 steps.
            seek(start);
            return feature;
        },
        report_nothing);
}

Feature* Geodatabase_feature_table_iterator_impl::previous()
{
    if (!cursor_) {
        if (!has_previous())
            return nullptr;
        step_back();
        return read_id(position());
    }
    const QMutexLocker lock(&cursor_->mutex);
    // Position 0 has no row before it, and -1 stands on none.
    if (cursor_->position < 1)
        return nullptr;
    return guarded(
        [&]() -> Feature* {
            // Returns the row before the one the cursor stands on: after three calls of next()
            // position is 2, and this reads row 1. From the back of 3 rows, position 3, it reads
            // row 2, the last.
            seek(cursor_->position - 1);
            return read_row();
        },
        report_nothing);
}

Feature* Geodatabase_feature_table_iterator_impl::peek_previous() const
{
    if (!cursor_)
        return has_previous() ? read_id(position() - 1) : nullptr;
    const QMutexLocker lock(&cursor_->mutex);
    if (cursor_->position < 1)
        return nullptr;
    return guarded(
        [&]() -> Feature* {
            const qint64 start = cursor_->position;
            seek(start - 1);
            Feature* feature = read_row();
            if (cursor_->cursor->next_row())
                ++cursor_->position;
            return feature;
        },
        report_nothing);
}

qint64 Geodatabase_feature_table_iterator_impl::to_back()
{
    if (!cursor_)
        return Feature_query_iterator_impl::to_back();
    const QMutexLocker lock(&cursor_->mutex);
    guarded(
        [&] {
            if (cursor_->count != 0)
                seek(cursor_->count - 1);
        },
        report_nothing);
    // One past the last row, so that previous() starts with the last one. Without rows this is 0,
    // where has_next() and has_previous() are both false.
    cursor_->position = cursor_->count;
    return cursor_->count;
}

void Geodatabase_feature_table_iterator_impl::to_front()
{
    if (!cursor_) {
        Feature_query_iterator_impl::to_front();
        return;
    }
    const QMutexLocker lock(&cursor_->mutex);
    guarded([&] { cursor_->cursor->rewind(); }, report_nothing);
    // The next call of next() steps onto row 0.
    cursor_->position = -1;
}

} // namespace VexaRuntimeQt

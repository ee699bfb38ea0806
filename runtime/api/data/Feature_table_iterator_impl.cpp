/*
 * Holds the row ids of one table for an iterator, while reading the rows is left to a subclass.
 * Ids given at construction are checked against the table through an engine cursor, and those
 * naming no row are dropped. The constructor without ids starts empty, for a subclass that fills
 * the list with take_found_ids or reads from a cursor. The position itself is inherited from the
 * query iterator.
 */
#include "data/Feature_table_iterator_impl.h"

#include "core/guarded_call.h"
#include "data/FeatureIteratorType.h"
#include "data/FeatureTable.h"
#include "data/Feature_table_impl.h"

#include "geodatabase/tables/Row_cursor.h"
#include "map_renderer/features/Data_source.h"

#include <QSet>
#include <QtGlobal>

#include <vector>

namespace VexaRuntimeQt {

Feature_table_iterator_impl::Feature_table_iterator_impl(QObject* parent)
    : Feature_query_iterator_impl(parent)
{ }

Feature_table_iterator_impl::Feature_table_iterator_impl(FeatureTable* table, const QList<qint64>& ids, QObject* parent)
    : Feature_query_iterator_impl(parent)
    , table_(table)
{
    resolve_ids(ids);
}

Feature_table_iterator_impl::Feature_table_iterator_impl(
    FeatureTable* table, const QList<qint64>& ids, const QList<Field>& out_fields, QObject* parent)
    : Feature_table_iterator_impl(table, ids, parent)
{
    // Assigned in the body because a delegating constructor cannot also initialize members;
    // resolving the ids does not need the fields.
    out_fields_ = out_fields;
}

Feature_table_iterator_impl::Feature_table_iterator_impl(
    FeatureTable* table, const QList<Field>& out_fields, QObject* parent)
    : Feature_query_iterator_impl(parent)
    , table_(table)
    , out_fields_(out_fields)
{ }

Feature_table_iterator_impl::~Feature_table_iterator_impl() = default;

void Feature_table_iterator_impl::resolve_ids(const QList<qint64>& ids)
{
    // Any missing link from the table to its source leaves the list empty, which makes an iterator
    // of size 0.
    if (!table_ || ids.isEmpty() || !table_->get_impl())
        return;
    const auto source = table_->get_impl()->data_source();
    if (!source)
        return;
    // The cursor gives the rows in the table's order; the ids keep the order
    // they were asked in (a query's ORDER BY), each once.
    QSet<qint64> found;
    // The ids found before the failure stay.
    guarded(
        [&] {
            const std::vector<std::int64_t> wanted(ids.begin(), ids.end());
            Vexa_runtimecore::Geodatabase::Row_cursor cursor = source->query_by_ids(wanted);
            while (cursor && cursor->next_row())
                found.insert(cursor->get_object_id());
        },
        report_nothing);
    for (const qint64 id : ids) {
        // Removing an id as it is taken drops both unknown ids and repeats. Asked for 7, 3, 7, 9
        // with rows 3 and 7 found, the list becomes 7, 3: the second 7 is already gone from the
        // set and 9 was never in it.
        if (found.remove(id))
            ids_.append(id);
    }
}

int Feature_table_iterator_impl::iterator_type() const
{
    qWarning("In FeatureTableIterator::iteratorType()");
    return FeatureIteratorTypeNoType;
}

qint64 Feature_table_iterator_impl::size() const
{
    // The inherited has_next and to_back call this override, so the position is bounded by the ids
    // and not by the base's feature lists, which stay empty here.
    return ids_.size();
}

Feature* Feature_table_iterator_impl::next()
{
    // The position does not move, so has_next() keeps its answer; an override that reads a row has
    // to step forward itself.
    qWarning("In FeatureTableIterator::next()");
    return nullptr;
}

Feature* Feature_table_iterator_impl::previous()
{
    qWarning("In FeatureTableIterator::previous()");
    return nullptr;
}

Feature* Feature_table_iterator_impl::peek_next() const
{
    qWarning("In FeatureTableIterator::peekNext()");
    return nullptr;
}

Feature* Feature_table_iterator_impl::peek_previous() const
{
    qWarning("In FeatureTableIterator::peekPrevious()");
    return nullptr;
}

FeatureTable* Feature_table_iterator_impl::feature_table() const
{
    // The table is held by a QPointer, so this turns null once the table is deleted.
    return table_;
}

QList<qint64> Feature_table_iterator_impl::feature_ids() const
{
    return ids_;
}

} // namespace VexaRuntimeQt

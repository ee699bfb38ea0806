#pragma once

#include "data/Feature_iterator_impl.h"

#include <QAtomicInt>
#include <QList>
#include <QVector>

namespace VexaRuntimeQt {

class Feature;

// A position over a list of features that someone else owns (as a rule the
// result they came with). Used from one thread at a time.
class Feature_query_iterator_impl : public Feature_iterator_impl
{
    Q_OBJECT

public:
    explicit Feature_query_iterator_impl(QObject* parent = nullptr);
    Feature_query_iterator_impl(const QList<Feature*>& features, QObject* parent);
    // The features, then one feature for each of the ids, holding only its
    // id; those are made when first reached, with `owner` as their parent,
    // so a reply of a million ids costs its ids until they are read.
    Feature_query_iterator_impl(
        const QList<Feature*>& features, const QList<qint64>& id_only, QObject* owner, QObject* parent);
    ~Feature_query_iterator_impl() override;

    int iterator_type() const override;
    virtual qint64 size() const;
    virtual bool has_next() const;
    virtual bool has_previous() const;
    // Null past either end, without moving.
    virtual Feature* next();
    virtual Feature* previous();
    virtual Feature* peek_next() const;
    virtual Feature* peek_previous() const;
    // The position after the last; returns it.
    virtual qint64 to_back();
    virtual void to_front();

protected:
    qint64 position() const { return position_.loadRelaxed(); }
    void step_forward() { position_.fetchAndAddRelaxed(1); }
    void step_back() { position_.fetchAndAddRelaxed(-1); }

private:
    Feature* feature_at(qint64 index) const;

    QAtomicInt position_ { 0 };
    QList<Feature*> features_;
    QList<qint64> id_only_;
    // Those of the id-only features made so far.
    mutable QVector<Feature*> made_;
    QObject* owner_ = nullptr;
};

} // namespace VexaRuntimeQt

#pragma once

#include "core/QmlObject.h"

#include <QList>
#include <QVariant>

// Map resolutions kept sorted from the largest (coarsest) to the smallest
// (finest), duplicates allowed. Every change is followed by one
// valuesChanged; a call that changes nothing emits nothing. A NaN never
// joins the list: it has no place in the order.
class QmlResolutionList : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(double highest READ highest CONSTANT)
    Q_PROPERTY(double lowest READ lowest CONSTANT)
    Q_PROPERTY(QList<double> resolutions READ resolutions NOTIFY valuesChanged)

public:
    explicit QmlResolutionList(QObject* parent = nullptr);
    QmlResolutionList(const QList<double>& resolutions, QObject* parent);
    ~QmlResolutionList() override;

    // The smallest element; NaN for an empty list.
    double highest() const;
    // The largest element; NaN for an empty list.
    double lowest() const;
    QList<double> resolutions() const { return m_resolutions; }

    // A layer object (its runtime object a public layer); null does nothing.
    Q_INVOKABLE void addFromLayer(QObject* layer);
    // A number, or a list whose number-like elements are all taken (a text
    // that is no number gives 0).
    Q_INVOKABLE void append(const QVariant& res);
    Q_INVOKABLE void insert(int i, double value);
    Q_INVOKABLE bool removeOne(double res);
    Q_INVOKABLE void removeAt(int i);
    Q_INVOKABLE void removeFirst();
    Q_INVOKABLE void removeLast();
    Q_INVOKABLE void replace(int i, double value);
    Q_INVOKABLE void clear();
    // The next finer resolution: the largest element below the value that
    // is not the same level at six significant digits; NaN when none.
    Q_INVOKABLE double higher(double resolution) const;
    // The next coarser resolution; NaN when none.
    Q_INVOKABLE double lower(double resolution) const;

signals:
    void valuesChanged();

private:
    void sort();

    QList<double> m_resolutions;
};

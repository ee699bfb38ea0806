/*
 * Keeps a descending list of map resolutions that scripts fill from layers, numbers or lists.
 * Whatever adds or changes an element filters out NaN and goes through sort(), while removals keep
 * the order as it is. The highest, lowest, higher and lower queries hand the list to the runtime's
 * resolution functions.
 */
#include "values/QmlResolutionList.h"

#include "core/QmlUtility.h"

#include "map/Layer.h"
#include "map/Resolution_list.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Numbers, booleans and texts count as numbers here; objects, lists and
// nulls do not.
bool isNumberLike(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

} // namespace

QmlResolutionList::QmlResolutionList(QObject* parent)
    : QmlObject(parent)
{ }

QmlResolutionList::QmlResolutionList(const QList<double>& resolutions, QObject* parent)
    : QmlObject(parent)
{
    for (double value : resolutions) {
        // NaN compares false with every number, which breaks the strict ordering std::stable_sort
        // requires.
        if (!std::isnan(value))
            m_resolutions.append(value);
    }
    sort();
}

QmlResolutionList::~QmlResolutionList() = default;

void QmlResolutionList::sort()
{
    // Descending order: 1, 4, 2 becomes 4, 2, 1, so index 0 is the coarsest level.
    std::stable_sort(m_resolutions.begin(), m_resolutions.end(), std::greater<double>());
}

double QmlResolutionList::highest() const
{
    // "Highest" speaks of detail, not of the number: the finest resolution is the smallest value.
    return VexaRuntimeQt::finest_resolution(m_resolutions);
}

double QmlResolutionList::lowest() const
{
    return VexaRuntimeQt::coarsest_resolution(m_resolutions);
}

void QmlResolutionList::addFromLayer(QObject* layer)
{
    auto* wrapper = qobject_cast<QmlObject*>(layer);
    if (!wrapper)
        return;
    // The wrapper only leads to the runtime object; one that is not a layer adds no values.
    if (const auto* rtLayer = qobject_cast<const VexaRuntimeQt::Layer*>(wrapper->rtObject())) {
        for (double value : rtLayer->resolutions()) {
            if (std::isnan(value))
                continue;
            m_resolutions.append(value);
            sort();
        }
    }
    emit valuesChanged();
}

void QmlResolutionList::append(const QVariant& res)
{
    const QVariant value = QmlUtility::plainValue(res);
    if (!value.isValid() || value.isNull())
        return;
    QList<double> taken;
    // For a list, unusable elements are skipped one by one: [3, null, "x", 5] takes 3, 0 and 5, as
    // the text is number-like and converts to 0.
    if (value.userType() == QMetaType::QVariantList || value.userType() == QMetaType::QStringList) {
        for (const QVariant& element : value.toList()) {
            const double number = element.toDouble();
            if (isNumberLike(element) && !std::isnan(number))
                taken.append(number);
        }
    } else if (isNumberLike(value) && !std::isnan(value.toDouble())) {
        taken.append(value.toDouble());
    }
    if (taken.isEmpty())
        return;
    // The values were gathered first so that the whole batch costs one sort and one signal.
    m_resolutions.append(taken);
    sort();
    emit valuesChanged();
}

void QmlResolutionList::insert(int i, double value)
{
    // An index equal to the size is accepted and means the end. The index does not fix the final
    // place, since sorting follows: insert(0, 5) into 10, 2 gives 10, 5, 2.
    if (i < 0 || i > m_resolutions.size() || std::isnan(value))
        return;
    m_resolutions.insert(i, value);
    sort();
    emit valuesChanged();
}

bool QmlResolutionList::removeOne(double res)
{
    // Matches by exact double equality and takes out one element, so a duplicate of it stays.
    if (!m_resolutions.removeOne(res))
        return false;
    emit valuesChanged();
    return true;
}

void QmlResolutionList::removeAt(int i)
{
    if (i < 0 || i >= m_resolutions.size())
        return;
    m_resolutions.removeAt(i);
    emit valuesChanged();
}

void QmlResolutionList::removeFirst()
{
    if (m_resolutions.isEmpty())
        return;
    m_resolutions.removeFirst();
    emit valuesChanged();
}

void QmlResolutionList::removeLast()
{
    if (m_resolutions.isEmpty())
        return;
    m_resolutions.removeLast();
    emit valuesChanged();
}

void QmlResolutionList::replace(int i, double value)
{
    if (i < 0 || i >= m_resolutions.size() || std::isnan(value))
        return;
    // The new value may move: putting 3 at index 0 of 8, 4, 2 gives 4, 3, 2.
    m_resolutions[i] = value;
    sort();
    emit valuesChanged();
}

void QmlResolutionList::clear()
{
    if (m_resolutions.isEmpty())
        return;
    m_resolutions.clear();
    emit valuesChanged();
}

double QmlResolutionList::higher(double resolution) const
{
    // Finer means a smaller number: with 10, 4, 2 and the argument 4 this gives 2, and lower()
    // gives 10.
    return VexaRuntimeQt::next_finer_resolution(m_resolutions, resolution);
}

double QmlResolutionList::lower(double resolution) const
{
    return VexaRuntimeQt::next_coarser_resolution(m_resolutions, resolution);
}

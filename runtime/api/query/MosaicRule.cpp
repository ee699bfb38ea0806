/*
 * Collects the settings of a mosaic rule and gives them as JSON. Each setter only stores its
 * value, and toJson builds the text anew on each call, so setters can be called in any order and
 * repeated.
 */
#include "query/MosaicRule.h"

#include "query/Mosaic_rule_impl.h"

namespace VexaRuntimeQt {

MosaicRule::MosaicRule(QObject* parent)
    : Object(parent)
    , m_impl(new Mosaic_rule_impl(this))
{ }

MosaicRule::~MosaicRule() = default;

void MosaicRule::setMosaicMethod(MosaicMethod method)
{
    m_impl->mosaic_method = method;
    // Marks the method as chosen; until then toJson leaves it out, whatever value the member
    // holds.
    m_impl->has_mosaic_method = true;
}

void MosaicRule::setWhere(const QString& where)
{
    m_impl->where = where;
}

void MosaicRule::setSortField(const QString& field)
{
    m_impl->sort_field = field;
}

void MosaicRule::setSortValue(const QString& value)
{
    m_impl->sort_value = value;
}

void MosaicRule::setAscending(bool ascending)
{
    m_impl->ascending = ascending;
}

void MosaicRule::setLockRasterIds(const QList<int>& ids)
{
    // Replaces the earlier ids; an empty list takes the entry out of the JSON.
    m_impl->lock_raster_ids = ids;
}

void MosaicRule::setFids(const QList<int>& ids)
{
    m_impl->fids = ids;
}

void MosaicRule::setViewpoint(const Geometry& viewpoint)
{
    m_impl->viewpoint = viewpoint;
}

void MosaicRule::setMosaicOperation(MosaicOperation operation)
{
    m_impl->mosaic_operation = operation;
    m_impl->has_mosaic_operation = true;
}

QString MosaicRule::toJson() const
{
    return m_impl->to_json();
}

} // namespace VexaRuntimeQt

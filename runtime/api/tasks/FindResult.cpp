#include "tasks/FindResult.h"

#include "tasks/Find_result_impl.h"

namespace VexaRuntimeQt {

FindResult::FindResult(QObject* parent)
    : Object(parent)
    , m_impl(new Find_result_impl(this))
{ }

FindResult::~FindResult() = default;

int FindResult::layerId() const
{
    return m_impl->layer_id;
}

QString FindResult::layerName() const
{
    return m_impl->layer_name;
}

QString FindResult::displayFieldName() const
{
    return m_impl->display_field_name;
}

QString FindResult::foundFieldName() const
{
    return m_impl->found_field_name;
}

QString FindResult::value() const
{
    return m_impl->value;
}

Feature* FindResult::feature() const
{
    return m_impl->feature();
}

void FindResult::setJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt

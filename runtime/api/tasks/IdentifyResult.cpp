#include "tasks/IdentifyResult.h"

#include "tasks/Identify_result_impl.h"

namespace VexaRuntimeQt {

IdentifyResult::IdentifyResult(QObject* parent)
    : Object(parent)
    , m_impl(new Identify_result_impl(this))
{ }

IdentifyResult::~IdentifyResult() = default;

int IdentifyResult::layerId() const
{
    return m_impl->layer_id;
}

QString IdentifyResult::layerName() const
{
    return m_impl->layer_name;
}

QVariant IdentifyResult::value() const
{
    return m_impl->value;
}

QString IdentifyResult::displayFieldName() const
{
    return m_impl->display_field_name;
}

Feature* IdentifyResult::feature() const
{
    return m_impl->feature();
}

void IdentifyResult::setJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt

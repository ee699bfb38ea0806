#include "query/RenderingRule.h"

#include "query/Rendering_rule_impl.h"

namespace VexaRuntimeQt {

RenderingRule::RenderingRule(QObject* parent)
    : Object(parent)
    , m_impl(new Rendering_rule_impl(this))
{ }

RenderingRule::~RenderingRule() = default;

void RenderingRule::setRasterFunction(const QString& function)
{
    m_impl->raster_function = function;
}

void RenderingRule::setRasterFunctionArgumentsText(const QString& arguments)
{
    m_impl->raster_function_arguments_text = arguments;
}

void RenderingRule::setRasterFunctionArguments(const QVariantMap& arguments)
{
    m_impl->raster_function_arguments = arguments;
}

void RenderingRule::setVariableName(const QString& name)
{
    m_impl->variable_name = name;
}

QString RenderingRule::toJson() const
{
    return m_impl->to_json();
}

} // namespace VexaRuntimeQt

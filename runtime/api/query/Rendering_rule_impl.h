#pragma once

#include "core/Object_impl.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The data of a RenderingRule.
class Rendering_rule_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Rendering_rule_impl(QObject* parent = nullptr);
    ~Rendering_rule_impl() override;

    QString to_json() const;

    QString raster_function;
    QString raster_function_arguments_text;
    QVariantMap raster_function_arguments;
    QString variable_name;
};

} // namespace VexaRuntimeQt

#pragma once

#include "core/Object.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Rendering_rule_impl;

// The raster function an image service applies to an exported image. Owns
// its implementation as its Qt child.
class RenderingRule : public Object
{
    Q_OBJECT

public:
    explicit RenderingRule(QObject* parent = nullptr);
    ~RenderingRule() override;

    void setRasterFunction(const QString& function);
    // The arguments as JSON text; the map, when set, goes first.
    void setRasterFunctionArgumentsText(const QString& arguments);
    void setRasterFunctionArguments(const QVariantMap& arguments);
    void setVariableName(const QString& name);

    // "rasterFunction", "rasterFunctionArguments" (the map, else the text
    // as an object when it is one, else the text unchanged), "variableName",
    // each when not empty.
    QString toJson() const;

private:
    Rendering_rule_impl* m_impl;
};

} // namespace VexaRuntimeQt

#pragma once

#include "core/QmlObject.h"

#include "features/FeatureTemplate.h"

// A template for new features of a type: name, description, drawing tool
// and the prototype's attributes; held by value.
class QmlFeatureTemplate : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QmlEnums::DrawingTool drawingTool READ drawingTool CONSTANT)
    Q_PROPERTY(QVariantMap prototype READ prototype CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlFeatureTemplate(QObject* parent = nullptr);
    QmlFeatureTemplate(const VexaRuntimeQt::FeatureTemplate& featureTemplate, QObject* parent);
    ~QmlFeatureTemplate() override;

    const VexaRuntimeQt::FeatureTemplate& rtFeatureTemplate() const { return m_template; }
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QString name() const;
    QString description() const;
    QmlEnums::DrawingTool drawingTool() const;
    QVariantMap prototype() const;

private:
    VexaRuntimeQt::FeatureTemplate m_template;
};

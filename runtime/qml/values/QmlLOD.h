#pragma once

#include "core/QmlObject.h"

#include "map/LOD.h"

// One level of detail of a tiling scheme, an own copy of the public value.
class QmlLOD : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(double resolution READ resolution WRITE setResolution NOTIFY resolutionChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLOD(QObject* parent = nullptr);
    QmlLOD(const VexaRuntimeQt::LOD& lod, QObject* parent);
    ~QmlLOD() override;

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    int level() const;
    void setLevel(int level);
    double resolution() const;
    void setResolution(double resolution);
    double scale() const;
    void setScale(double scale);

    const VexaRuntimeQt::LOD& lod() const { return m_lod; }

signals:
    void levelChanged();
    void resolutionChanged();
    void scaleChanged();

private:
    VexaRuntimeQt::LOD m_lod;
};

#pragma once

#include "core/QmlObject.h"

#include "features/LabelingInfo.h"

#include <QPointer>

class QmlSymbol;

// One label class of a sub-layer's drawing: where and how labels go, read
// and written as the service's JSON. Made in QML it owns a new public label
// class; made for a public one it only watches it.
class QmlLabelingInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::LabelPlacement labelPlacement READ labelPlacement WRITE setLabelPlacement NOTIFY
            labelPlacementChanged)
    Q_PROPERTY(QString labelPlacementString READ labelPlacementString NOTIFY labelPlacementChanged)
    Q_PROPERTY(QString labelExpression READ labelExpression WRITE setLabelExpression NOTIFY labelExpressionChanged)
    Q_PROPERTY(bool useCodedValues READ useCodedValues WRITE setUseCodedValues NOTIFY useCodedValuesChanged)
    Q_PROPERTY(QmlSymbol* symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(double minScale READ minScale WRITE setMinScale NOTIFY minScaleChanged)
    Q_PROPERTY(double maxScale READ maxScale WRITE setMaxScale NOTIFY maxScaleChanged)
    Q_PROPERTY(QString where READ where WRITE setWhere NOTIFY whereChanged)

public:
    // Declared in QML: a new public label class of its own.
    explicit QmlLabelingInfo(QObject* parent = nullptr);
    // For a public label class (not owned).
    QmlLabelingInfo(QObject* rtObject, QObject* parent);
    ~QmlLabelingInfo() override;

    VexaRuntimeQt::LabelingInfo* rtLabelingInfo() const { return m_info; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::LabelPlacement labelPlacement() const;
    void setLabelPlacement(QmlEnums::LabelPlacement placement);
    QString labelPlacementString() const;
    QString labelExpression() const;
    void setLabelExpression(const QString& expression);
    bool useCodedValues() const;
    void setUseCodedValues(bool use);
    // A new wrapper per read.
    QmlSymbol* symbol() const;
    // Null sets an empty symbol (with a warning).
    void setSymbol(QmlSymbol* symbol);
    double minScale() const;
    void setMinScale(double scale);
    double maxScale() const;
    void setMaxScale(double scale);
    QString where() const;
    void setWhere(const QString& where);

    // The service's name of a placement: "default" for one it has none for.
    static QString labelPlacementString(int placement);

signals:
    void labelPlacementChanged();
    void labelExpressionChanged();
    void useCodedValuesChanged();
    void symbolChanged();
    void minScaleChanged();
    void maxScaleChanged();
    void whereChanged();

private:
    QPointer<VexaRuntimeQt::LabelingInfo> m_info;
};

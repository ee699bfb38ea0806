#pragma once

#include "symbology/QmlCachedInfoList.h"
#include "symbology/QmlClassBreakInfo.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlSymbol.h"

#include "symbology/ClassBreaksRenderer.h"

#include <QPointer>
#include <QQmlListProperty>

// ClassBreaksRenderer: a symbol per range of a numeric attribute. Its list
// reads the renderer's breaks once into a cache, kept until this object
// adds, removes or clears breaks or reads JSON; an element read is a new
// copy.
class QmlClassBreaksRenderer : public QmlRenderer
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "classBreaks")
    Q_PROPERTY(QString attributeName READ attributeName WRITE setAttributeName NOTIFY attributeNameChanged)
    Q_PROPERTY(QString defaultLabel READ defaultLabel WRITE setDefaultLabel NOTIFY defaultLabelChanged)
    Q_PROPERTY(double minimumValue READ minimumValue WRITE setMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(
        QString normalizationField READ normalizationField WRITE setNormalizationField NOTIFY normalizationFieldChanged)
    Q_PROPERTY(
        double normalizationTotal READ normalizationTotal WRITE setNormalizationTotal NOTIFY normalizationTotalChanged)
    Q_PROPERTY(QmlEnums::NormalizationType normalizationType READ normalizationType WRITE setNormalizationType NOTIFY
            normalizationTypeChanged)
    Q_PROPERTY(QmlSymbol* defaultSymbol READ defaultSymbol WRITE setDefaultSymbol NOTIFY defaultSymbolChanged)
    Q_PROPERTY(bool hasOverlaps READ hasOverlaps)
    Q_PROPERTY(QQmlListProperty<QmlClassBreakInfo> classBreaks READ classBreaks NOTIFY classBreaksChanged)

public:
    explicit QmlClassBreaksRenderer(QObject* parent = nullptr);
    // Wraps a renderer someone else owns.
    QmlClassBreaksRenderer(VexaRuntimeQt::ClassBreaksRenderer* renderer, QObject* parent);

    VexaRuntimeQt::Renderer* rtRenderer() override { return m_renderer; }
    const VexaRuntimeQt::Renderer* rtRenderer() const override { return m_renderer; }
    void emitAllChanged() override;

    QString attributeName() const;
    void setAttributeName(const QString& name);
    QString defaultLabel() const;
    void setDefaultLabel(const QString& label);
    double minimumValue() const;
    void setMinimumValue(double value);
    QString normalizationField() const;
    void setNormalizationField(const QString& field);
    double normalizationTotal() const;
    void setNormalizationTotal(double total);
    QmlEnums::NormalizationType normalizationType() const;
    void setNormalizationType(QmlEnums::NormalizationType type);
    QmlSymbol* defaultSymbol() const;
    // Null is refused with a warning.
    void setDefaultSymbol(QmlSymbol* symbol);
    bool hasOverlaps() const;
    QQmlListProperty<QmlClassBreakInfo> classBreaks();

    // Only the break's minimum, maximum and symbol are kept. A range whose
    // minimum is not below its maximum raises the error "Invalid range"
    // (category Parameter) and adds nothing.
    Q_INVOKABLE void addBreak(QmlClassBreakInfo* classBreak);
    // Removes every break with the info's minimum or its maximum.
    Q_INVOKABLE void removeBreak(QmlClassBreakInfo* classBreak);
    Q_INVOKABLE void removeAll();

signals:
    void attributeNameChanged();
    void defaultLabelChanged();
    void minimumValueChanged();
    void normalizationFieldChanged();
    void normalizationTotalChanged();
    void normalizationTypeChanged();
    void defaultSymbolChanged();
    void classBreaksChanged();

private:
    void breaksChanged();

    QPointer<VexaRuntimeQt::ClassBreaksRenderer> m_renderer;
    QmlCachedInfoList<QmlClassBreakInfo, VexaRuntimeQt::ClassBreakInfo> m_breaks {
        [this] { return m_renderer ? m_renderer->classBreaks() : QList<VexaRuntimeQt::ClassBreakInfo>(); },
        [this](QmlClassBreakInfo* info) { addBreak(info); }, [this] { removeAll(); }
    };
};

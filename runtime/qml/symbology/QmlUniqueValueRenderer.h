#pragma once

#include "symbology/QmlCachedInfoList.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlUniqueValueInfo.h"

#include "symbology/UniqueValueRenderer.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>

// UniqueValueRenderer: a symbol per combination of attribute values. Its list
// reads the renderer's entries once into a cache, kept until this object
// adds, removes or clears entries or reads JSON; an element read is a new
// copy.
class QmlUniqueValueRenderer : public QmlRenderer
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "uniqueValues")
    Q_PROPERTY(QStringList attributeNames READ attributeNames WRITE setAttributeNames NOTIFY attributeNamesChanged)
    Q_PROPERTY(QString defaultLabel READ defaultLabel WRITE setDefaultLabel NOTIFY defaultLabelChanged)
    Q_PROPERTY(QmlSymbol* defaultSymbol READ defaultSymbol WRITE setDefaultSymbol NOTIFY defaultSymbolChanged)
    Q_PROPERTY(QQmlListProperty<QmlUniqueValueInfo> uniqueValues READ uniqueValues NOTIFY uniqueValuesChanged)

public:
    explicit QmlUniqueValueRenderer(QObject* parent = nullptr);
    // Wraps a renderer someone else owns.
    QmlUniqueValueRenderer(VexaRuntimeQt::UniqueValueRenderer* renderer, QObject* parent);

    VexaRuntimeQt::Renderer* rtRenderer() override { return m_renderer; }
    const VexaRuntimeQt::Renderer* rtRenderer() const override { return m_renderer; }
    void emitAllChanged() override;

    QStringList attributeNames() const;
    void setAttributeNames(const QStringList& names);
    QString defaultLabel() const;
    void setDefaultLabel(const QString& label);
    QmlSymbol* defaultSymbol() const;
    // Null is refused with a warning.
    void setDefaultSymbol(QmlSymbol* symbol);
    QQmlListProperty<QmlUniqueValueInfo> uniqueValues();

    Q_INVOKABLE void addValue(QmlUniqueValueInfo* uniqueValue);
    Q_INVOKABLE void removeValue(QmlUniqueValueInfo* uniqueValue);
    Q_INVOKABLE void removeAll();

signals:
    void attributeNamesChanged();
    void defaultLabelChanged();
    void defaultSymbolChanged();
    void uniqueValuesChanged();

private:
    void valuesChanged();

    QPointer<VexaRuntimeQt::UniqueValueRenderer> m_renderer;
    QmlCachedInfoList<QmlUniqueValueInfo, VexaRuntimeQt::UniqueValueInfo> m_values {
        [this] { return m_renderer ? m_renderer->uniqueValues() : QList<VexaRuntimeQt::UniqueValueInfo>(); },
        [this](QmlUniqueValueInfo* info) { addValue(info); }, [this] { removeAll(); }
    };
};

/*
 * Declares the script object for a single class break, usable on its own without a renderer.
 * Getters read the held value directly, and setters change that value and then signal. A renderer
 * takes the value through rtInfo() when a break is added or removed, so later edits here have to
 * be handed over again.
 */
#pragma once

#include "core/QmlObject.h"
#include "symbology/QmlSymbol.h"

#include "symbology/ClassBreakInfo.h"

// ClassBreakInfo: one class break, held by value; one read from a
// renderer's list is a copy, so editing it changes no renderer.
class QmlClassBreakInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QmlSymbol* symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlClassBreakInfo(QObject* parent = nullptr);
    QmlClassBreakInfo(const VexaRuntimeQt::ClassBreakInfo& info, QObject* parent);

    // Refers to the member itself, so it is valid only while this object lives and shows later
    // edits.
    const VexaRuntimeQt::ClassBreakInfo& rtInfo() const { return m_info; }

    QString runtimeJsonText() const override;
    // Without "classMinValue" the current minimum stays.
    void setJson(const QVariantMap& json) override;

    double minimum() const { return m_info.minValue(); }
    void setMinimum(double minimum);
    double maximum() const { return m_info.maxValue(); }
    void setMaximum(double maximum);
    QString label() const { return m_info.label(); }
    void setLabel(const QString& label);
    QString description() const { return m_info.description(); }
    void setDescription(const QString& description);
    QmlSymbol* symbol() const;
    // Null clears the symbol.
    void setSymbol(QmlSymbol* symbol);

signals:
    // The json property has no signal of its own: writing it emits all five of these, changed or
    // not.
    void minimumChanged();
    void maximumChanged();
    void labelChanged();
    void descriptionChanged();
    void symbolChanged();

private:
    VexaRuntimeQt::ClassBreakInfo m_info;
};

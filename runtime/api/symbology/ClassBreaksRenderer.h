#pragma once

#include "symbology/ClassBreakInfo.h"
#include "symbology/Renderer.h"

#include <QList>

namespace VexaRuntimeQt {

class Class_breaks_renderer_impl;

// Places a numeric attribute, optionally normalised (0 none, 1 by field, 2
// by logarithm, 3 by percent of total), into class breaks ordered by their
// maxima and draws each feature with its break's symbol, or the default
// symbol outside every break. Setters that store a change mark the engine
// renderer changed, except the default label's.
class ClassBreaksRenderer : public Renderer
{
    Q_OBJECT

public:
    explicit ClassBreaksRenderer(QObject* parent = nullptr);
    // Adopts the implementation.
    ClassBreaksRenderer(Class_breaks_renderer_impl* impl, QObject* parent);
    ~ClassBreaksRenderer() override;

    Renderer* clone(QObject* parent = nullptr) const override;
    int rendererType() const override;

    QString attributeName() const;
    // An empty name is ignored.
    void setAttributeName(const QString& name);
    QString defaultLabel() const;
    void setDefaultLabel(const QString& label);
    // Over the stored engine symbol: editing it changes what is drawn.
    Symbol defaultSymbol() const;
    // An empty symbol is ignored.
    void setDefaultSymbol(const Symbol& symbol);
    // NaN when unset.
    double minimumValue() const;
    void setMinimumValue(double value);
    int normalizationType() const;
    // A code outside 0-3 is ignored.
    void setNormalizationType(int type);
    QString normalizationField() const;
    void setNormalizationField(const QString& field);
    // NaN when unset.
    double normalizationTotal() const;
    void setNormalizationTotal(double total);

    // Ascending by maximum; their symbols are the renderer's own.
    QList<ClassBreakInfo> classBreaks() const;
    // Throws Exception "Invalid range" when minimum >= maximum, changing
    // nothing (a NaN bound passes). A break whose maximum is present already
    // is dropped; the earlier one stays.
    void addBreak(double minimum, double maximum, const Symbol& symbol);
    // The info's minimum, maximum and symbol; its label and description are
    // not carried over.
    void addBreak(const ClassBreakInfo& info);
    // Removes every break whose minimum or maximum equals the info's.
    void removeBreak(const ClassBreakInfo& info);
    void removeAll();
    // Whether a break's minimum lies inside another break or on its minimum.
    bool hasOverlaps() const;

private:
    Class_breaks_renderer_impl* impl() const;
};

} // namespace VexaRuntimeQt

/*
 * Holds a runtime line by value and shows it to the shared segment code through the segment()
 * overrides.
 */
#pragma once

#include "geometry/QmlSegment.h"

#include "geometry/Line.h"

// A straight segment.
class QmlLine : public QmlSegment
{
    Q_OBJECT
    Q_PROPERTY(bool isCurve READ isCurve)

public:
    explicit QmlLine(QObject* parent = nullptr);
    QmlLine(const VexaRuntimeQt::Line& line, QObject* parent);
    ~QmlLine() override;

    // Refers to the member itself, so a change made through the base type reaches this line.
    VexaRuntimeQt::Segment& segment() override { return m_line; }
    const VexaRuntimeQt::Segment& segment() const override { return m_line; }
    bool isCurve() const { return false; }

private:
    VexaRuntimeQt::Line m_line;
};

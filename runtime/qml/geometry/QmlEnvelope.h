/*
 * Declares the QML rectangle type, which combines a runtime envelope with a cache of bounds.
 * Scripts can set bounds singly, together or as a QRectF, and operations that return the object
 * itself can be chained. Points and polygons handed out are new objects, not views into the
 * envelope.
 */
#pragma once

#include "geometry/QmlGeometry.h"

#include "geometry/Envelope.h"

#include <QRectF>
#include <QSizeF>

// An axis-aligned rectangle. The four bounds are also kept as last given, in
// a cache the single-coordinate setters build on, so bounds assigned one by
// one take effect once all four are set. Its own geometryChanged (not the
// base's) notifies the derived properties.
class QmlEnvelope : public QmlGeometry
{
    Q_OBJECT
    Q_PROPERTY(double xMin READ xMin WRITE setXMin NOTIFY xMinChanged)
    Q_PROPERTY(double xMax READ xMax WRITE setXMax NOTIFY xMaxChanged)
    Q_PROPERTY(double yMin READ yMin WRITE setYMin NOTIFY yMinChanged)
    Q_PROPERTY(double yMax READ yMax WRITE setYMax NOTIFY yMaxChanged)
    Q_PROPERTY(double width READ width NOTIFY geometryChanged STORED false)
    Q_PROPERTY(double height READ height NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QmlPoint* center READ center NOTIFY geometryChanged STORED false)
    Q_PROPERTY(double centerX READ centerX NOTIFY geometryChanged STORED false)
    Q_PROPERTY(double centerY READ centerY NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QmlPoint* lowerLeft READ lowerLeft NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QmlPoint* upperLeft READ upperLeft NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QmlPoint* lowerRight READ lowerRight NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QmlPoint* upperRight READ upperRight NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QSizeF size READ size NOTIFY geometryChanged STORED false)
    Q_PROPERTY(QRectF rect READ rect WRITE setRect NOTIFY geometryChanged STORED false)

public:
    explicit QmlEnvelope(QObject* parent = nullptr);
    QmlEnvelope(const VexaRuntimeQt::Envelope& envelope, QObject* parent);
    ~QmlEnvelope() override;

    // Gives direct write access to the envelope. A change made through it doesn't touch the cache,
    // so geometryReplaced() has to follow.
    VexaRuntimeQt::Geometry& geometry() override { return m_envelope; }
    const VexaRuntimeQt::Geometry& geometry() const override { return m_envelope; }
    QString toText() const override;

    // Refers to the live member; copy it to keep a value that later calls can't change.
    const VexaRuntimeQt::Envelope& envelope() const { return m_envelope; }

    double xMin() const;
    double xMax() const;
    double yMin() const;
    double yMax() const;
    void setXMin(double value);
    void setXMax(double value);
    void setYMin(double value);
    void setYMax(double value);
    double width() const;
    double height() const;
    QmlPoint* center() const;
    double centerX() const;
    double centerY() const;
    QmlPoint* lowerLeft() const;
    QmlPoint* upperLeft() const;
    QmlPoint* lowerRight() const;
    QmlPoint* upperRight() const;
    QSizeF size() const;
    QRectF rect() const;
    void setRect(const QRectF& rect);

    Q_INVOKABLE QmlEnvelope* setCoords(double xMin, double yMin, double xMax, double yMax);
    Q_INVOKABLE QmlEnvelope* normalize();
    Q_INVOKABLE QmlEnvelope* inflate(double dx, double dy);
    Q_INVOKABLE QmlEnvelope* offset(double dx, double dy);
    Q_INVOKABLE bool isIntersecting(QmlEnvelope* envelope) const;
    // Changes this envelope and returns whether the two met, so it can't be chained;
    // isIntersecting() tests without changing anything.
    Q_INVOKABLE bool intersect(QmlEnvelope* envelope);
    Q_INVOKABLE QmlEnvelope* mergeEnvelope(QmlEnvelope* envelope);
    Q_INVOKABLE QmlEnvelope* mergePoint(QmlPoint* point);
    Q_INVOKABLE QmlEnvelope* centerAt(QmlPoint* center);
    Q_INVOKABLE QmlEnvelope* centerAt(QmlPoint* center, double width, double height);
    // Null for an index outside 0 to 3 or an empty envelope, so scripts must check the result.
    Q_INVOKABLE QmlPoint* queryCornerByVal(int index) const;
    Q_INVOKABLE QmlEnvelope* scale(double scaleFactor);
    Q_INVOKABLE QmlPolygon* toPolygon(bool reverse = false) const;

signals:
    void xMinChanged();
    void xMaxChanged();
    void yMinChanged();
    void yMaxChanged();
    // Has to accompany a change of any bound, since width, height, centre, corners, size and rect
    // have no other notification.
    void geometryChanged();

protected:
    // Reloads the cache from the envelope and sends no signals itself.
    void geometryReplaced() override;

private:
    // The values 0 to 3 index m_cache and follow the argument order of setCoords(); a further
    // enumerator would need a larger array.
    enum Bound { XMin, YMin, XMax, YMax };

    // Common path of the four single-bound setters: store, signal, then pass the four cached
    // bounds on.
    void setBound(Bound bound, double value);
    // The public envelope from the four cached bounds.
    void applyCache();
    // The opposite direction of applyCache(): the envelope's bounds overwrite the cached ones.
    void refreshCache();
    // The envelope changed as a whole: the cache follows, then the signals.
    void changed();
    // Calls changed() and returns this object, so that an operation can end with it in one
    // statement.
    QmlEnvelope* changedSelf();

    VexaRuntimeQt::Envelope m_envelope;
    // Indexed by Bound; NaN stands for a bound not yet given.
    double m_cache[4];
};

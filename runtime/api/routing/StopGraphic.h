#pragma once

#include "features/Graphic.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// A stop of a route: a graphic without symbol whose name, route name,
// sequence and time window are its attributes "Name", "RouteName",
// "Sequence", "TimeWindowStart" and "TimeWindowEnd".
class StopGraphic : public Graphic
{
    Q_OBJECT

public:
    StopGraphic(const Geometry& geometry, QObject* parent);
    StopGraphic(const Geometry& geometry, const QVariantMap& attributes, QObject* parent);
    ~StopGraphic() override;

    // A stop over a copy of this one's implementation.
    Feature* createInstance(QObject* parent = nullptr) const override;
    StopGraphic* clone(QObject* parent = nullptr) const;

    // Missing attributes read as "" and 0.
    QString name() const;
    QString routeName() const;
    int sequence() const;
    qint64 timeWindowStart() const;
    qint64 timeWindowEnd() const;

    // An empty text, a sequence below 1 and a time at or before 0 remove
    // the attribute.
    void setName(const QString& name);
    void setRouteName(const QString& routeName);
    void setSequence(int sequence);
    void setTimeWindowStart(qint64 start);
    void setTimeWindowEnd(qint64 end);

private:
    explicit StopGraphic(Graphic_impl* impl, QObject* parent);
};

} // namespace VexaRuntimeQt

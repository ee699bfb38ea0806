#pragma once

#include "core/Object_impl.h"
#include "routing/NAMessage.h"
#include "routing/Route.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class FeatureSet;

// What every network-analysis solve returns: barriers and messages. The
// feature sets are children of the implementation.
class NA_result_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit NA_result_impl(QObject* parent = nullptr);
    ~NA_result_impl() override;

    // The three barrier sets' features in one set with the last one's
    // spatial reference, built on the first call that finds any; null while
    // there are none.
    FeatureSet* barriers();
    FeatureSet* point_barriers() const { return point_barriers_; }
    FeatureSet* polyline_barriers() const { return polyline_barriers_; }
    FeatureSet* polygon_barriers() const { return polygon_barriers_; }
    QList<NAMessage> messages() const { return messages_; }

protected:
    // A new set read from the reply's object under the key; null for an
    // absent, empty or non-object value.
    FeatureSet* read_feature_set(const QVariantMap& reply, const QString& key);
    void read_barriers(const QVariantMap& reply);
    // Every element of "messages" (only objects with members when
    // `objects_only`).
    void read_messages(const QVariantMap& reply, bool objects_only);
    // The "directions" elements as routes by their "routeId", the last one
    // of an id winning.
    static QMap<int, Route> read_directions(const QVariantMap& reply);
    // One route per graphic of the "routes" set, in order: the directions'
    // route of its "ObjectID" when there are directions, else a new one.
    QList<Route> assemble_routes(const QVariantMap& reply, const QMap<int, Route>& directions);
    // The barrier sets of a local solve (children of this object, or null).
    void set_barrier_sets(FeatureSet* point, FeatureSet* polyline, FeatureSet* polygon);
    void append_message(const NAMessage& message) { messages_.append(message); }

private:
    FeatureSet* combined_barriers_ = nullptr;
    FeatureSet* point_barriers_ = nullptr;
    FeatureSet* polyline_barriers_ = nullptr;
    FeatureSet* polygon_barriers_ = nullptr;
    QList<NAMessage> messages_;
};

} // namespace VexaRuntimeQt

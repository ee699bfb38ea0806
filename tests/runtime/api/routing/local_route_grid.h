#pragma once

// The street grid of local_route_network.h with the networkx oracle of the
// routes through its stops.

#include "local_route_network.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <map>

namespace local_route_grid {

struct Grid : Street_grid
{
    using Street_grid::Street_grid;

    struct Expected
    {
        std::vector<double> cumulative_minutes;
        double meters = 0;
        // With the best sequence: the stops' indices in networkx's order,
        // and the cumulative minutes of every order.
        std::vector<int> order;
        std::map<std::vector<int>, std::vector<double>> orders;
    };

    // networkx's answers for the routes, in order (no cumulative minutes
    // for a route with a leg without a path); empty when the oracle did
    // not run. blocked, when given, lists per route the edges (indices)
    // closed both ways; with best_sequence each route visits its stops
    // after the first in the order of least total.
    std::vector<Expected> oracle(const std::vector<std::vector<Placed_stop>>& routes,
        const std::vector<std::vector<int>>& blocked = {}, bool best_sequence = false) const
    {
        QJsonArray edges;
        for (std::int32_t e = 1; e <= located.grid.edge_count(); ++e) {
            const auto& edge = located.grid.network.edges[std::size_t(e - 1)];
            const auto cost = [&](std::size_t eid) {
                return located.grid.prohibited[eid] ? QJsonValue() : QJsonValue(located.grid.cost[eid]);
            };
            edges.append(QJsonArray { qint64(edge.from), qint64(edge.to), cost(std::size_t(2 * e - 2)),
                cost(std::size_t(2 * e - 1)), metres_per_edge });
        }
        QJsonArray junction_costs;
        for (double cost : located.grid.junction_cost)
            junction_costs.append(cost);
        QJsonArray all;
        for (const auto& stops : routes) {
            QJsonArray route;
            for (const Placed_stop& stop : stops)
                route.append(stop.junction > 0 ? QJsonValue(QJsonObject { { "junction", qint64(stop.junction) } })
                                               : QJsonValue(QJsonArray { stop.edge, stop.fraction }));
            all.append(route);
        }
        QJsonArray closed;
        for (const auto& edges_of_route : blocked) {
            QJsonArray edges_closed;
            for (const int e : edges_of_route)
                edges_closed.append(e);
            closed.append(edges_closed);
        }
        QTemporaryFile file;
        if (!file.open())
            return {};
        QJsonObject problem { { "edges", edges }, { "junction_costs", junction_costs }, { "routes", all } };
        if (!blocked.empty())
            problem.insert("blocked", closed);
        if (best_sequence)
            problem.insert("best_sequence", true);
        file.write(QJsonDocument(problem).toJson(QJsonDocument::Compact));
        file.flush();
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(TF_ROUTING_TEST_DIR "/local_route_oracle.py"), file.fileName() });
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            ADD_FAILURE() << process.readAllStandardError().toStdString();
            return {};
        }
        std::vector<Expected> expected;
        for (const QJsonValue& answer : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
            Expected one;
            for (const QJsonValue& minutes : answer.toObject().value("minutes").toArray())
                one.cumulative_minutes.push_back(minutes.toDouble());
            one.meters = answer.toObject().value("meters").toDouble();
            for (const QJsonValue& index : answer.toObject().value("order").toArray())
                one.order.push_back(index.toInt());
            for (const QJsonValue& each : answer.toObject().value("orders").toArray()) {
                std::vector<int> order;
                for (const QJsonValue& index : each.toObject().value("order").toArray())
                    order.push_back(index.toInt());
                auto& minutes = one.orders[order];
                for (const QJsonValue& value : each.toObject().value("minutes").toArray())
                    minutes.push_back(value.toDouble());
            }
            expected.push_back(one);
        }
        return expected;
    }
};

} // namespace local_route_grid

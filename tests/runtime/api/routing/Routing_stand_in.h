/*
 * Gives routing test suites a running portal server and an independent source of correct answers
 * over the same street network. Suite set-up starts the server, has the oracle script generate the
 * network and posts that network to the server, so both sides compute on equal data. Tests then
 * pick junctions, turn them into stops, solve against url() and compare with what oracle_answers()
 * returns for the same problems. Server and network are static and shared by the tests of a suite,
 * so nothing here may be used before SetUpTestSuite has run, and SetUp sends a disarm command
 * before each test.
 */
#pragma once

// The routing tasks against one portal stand-in (tests/servers/portalserver.py
// with portal/routeservice.py) over a street network route_oracle.py
// generates, networkx (run by /usr/bin/python3) the oracle of the answers.

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include "geometry/Point.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/StopGraphic.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace routing_stand_in {

using namespace VexaRuntimeQt;

// The path ends in a slash because url() appends the layer name directly, and its "Streets" has to
// match the service name posted in SetUpTestSuite.
inline const QString layer_path = QStringLiteral("/server/rest/services/Streets/NAServer/");

// Runs the script to its end and returns its standard output. A failure is recorded but does not
// stop the caller, who then gets whatever was printed, possibly nothing.
inline QByteArray oracle(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
        QStringList { QStringLiteral(TF_ROUTING_TEST_DIR "/route_oracle.py") } + arguments);
    // With -1 the wait has no time limit, so a script that hangs also hangs the test.
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The oracle's answers for the problems over the network.
inline QJsonArray oracle_answers(const char* mode, const QJsonObject& network, const QJsonArray& problems)
{
    // Both files are removed when these objects go out of scope, so they have to live until
    // oracle() has returned.
    QTemporaryFile network_file;
    QTemporaryFile problems_file;
    EXPECT_TRUE(network_file.open() && problems_file.open());
    network_file.write(QJsonDocument(network).toJson());
    problems_file.write(QJsonDocument(problems).toJson());
    // Writes are buffered in this process. Without the flush the script, which opens the files by
    // name, could read them cut short.
    network_file.flush();
    problems_file.flush();
    return QJsonDocument::fromJson(oracle({ mode, network_file.fileName(), problems_file.fileName() })).array();
}

using test_support::wait_until;

// The tolerance is relative to b above 1 and absolute below it: 1e-6 for b = 1000, 1e-9 for b = 0.
// A NaN on either side compares as not equal.
inline bool nearly_equal(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

class Routing_stand_in_test : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<TestPortalServer>();
        network = QJsonDocument::fromJson(oracle({ "network", "231", "12" })).object();
        // Only the served copy gets the service name; the stored network stays as the oracle wrote
        // it.
        QJsonObject served = network;
        served.insert("service", "Streets");
        control(QJsonObject { { "network", served } });
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running against a dead server.
        ASSERT_TRUE(server->isRunning());
        control(QJsonObject { { "disarm", true } });
    }

    // Posts one command and returns the reply as an object, which is empty if the reply is no JSON
    // object.
    static QJsonObject control(const QJsonObject& command)
    {
        return QJsonDocument::fromJson(StandInControl::send(server->httpUrl("/_server/routeservice"), "POST",
                                           QJsonDocument(command).toJson(QJsonDocument::Compact)))
            .object();
    }

    static QString url(const char* layer = "Route") { return server->httpUrl(layer_path + layer).toString(); }

    // The id is the position in the nodes array, and elements 1 and 2 of a node are x and y. An id
    // outside the array gives the point (0, 0) and no error.
    static Point junction(int id)
    {
        const QJsonArray node = network.value("nodes").toArray().at(id).toArray();
        return Point(node.at(1).toDouble(), node.at(2).toDouble(), SpatialReference(4326));
    }

    static int junction_count() { return network.value("nodes").toArray().size(); }

    // A route of `count` junctions drawn at random, no two in a row the same.
    static QJsonArray random_stops(std::mt19937& random, int count)
    {
        QJsonArray stops;
        // A draw equal to the last stop is thrown away and repeated, so 4, 7, 4 can occur but 4, 4
        // cannot. The network needs at least two junctions, or the loop would not end for a count
        // above 1.
        while (stops.size() < count) {
            const int id = std::uniform_int_distribution<int>(0, junction_count() - 1)(random);
            if (stops.isEmpty() || stops.last().toInt() != id)
                stops.append(id);
        }
        return stops;
    }

    // The junctions a problem names, as the oracle was given them.
    static QList<int> junction_ids(const QJsonArray& ids)
    {
        QList<int> list;
        for (const QJsonValue& id : ids)
            list.append(id.toInt());
        return list;
    }

    // Stops at the junctions, as graphics the owner keeps.
    static NAFeaturesAsFeature* stops_at(const QList<int>& junctions, QObject* owner)
    {
        // The collection and its graphics are all children of the owner, so the owner has to
        // outlive any solve that uses them.
        auto* stops = new NAFeaturesAsFeature(owner);
        for (int id : junctions)
            stops->addFeature(new StopGraphic(junction(id), owner));
        return stops;
    }

    static inline std::unique_ptr<TestPortalServer> server;
    static inline QJsonObject network;
};

} // namespace routing_stand_in

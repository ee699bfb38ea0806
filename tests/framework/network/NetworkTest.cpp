/*
 * Drives Network directly and through Velkit, which must hold a Network as its child and pass on
 * its online signal. Online state is forced through a static override, shared by the whole
 * process, so the tests decide when it changes and the fixture clears it afterwards. The
 * interface, address and configuration tests read what the machine really has, so they check the
 * keys and relations between values rather than fixed lists.
 */
#include "network/Network.h"
#include "network/NetworkProxy.h"
#include "plugin/Velkit.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class NetworkTest : public ::testing::Test
{
protected:
    // The override is static and outlives the Network objects, so a forced state would leak into
    // later tests. Clearing it here works even when an ASSERT has left the test body early.
    void TearDown() override { Network::setOnlineOverride(std::nullopt); }
};

TEST_F(NetworkTest, OnlineStateFollowsInterfacesGoingDownAndUp)
{
    Network network;
    // Forcing a known state before the spy is attached keeps the step from the machine's real
    // state out of the count.
    Network::setOnlineOverride(true);
    QSignalSpy changed(&network, &Network::onlineStateChanged);

    Network::setOnlineOverride(false);
    EXPECT_FALSE(network.isOnline());
    Network::setOnlineOverride(true);
    EXPECT_TRUE(network.isOnline());
    // Setting the state it already has must not emit: three calls since the spy was attached,
    // false, true and true, give two signals.
    Network::setOnlineOverride(true);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0), false);
    EXPECT_EQ(changed.at(1).at(0), true);
}

TEST_F(NetworkTest, VelkitForwardsTheStateAndWarnsOnceForTheDeprecatedMember)
{
    Network::setOnlineOverride(true);
    Velkit velkit;
    ASSERT_NE(velkit.network(), nullptr);
    EXPECT_EQ(velkit.network()->parent(), &velkit);
    QSignalSpy changed(&velkit, &Velkit::onlineStateChanged);

    Network::setOnlineOverride(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0), false);

    LogCapture log;
    EXPECT_FALSE(velkit.isOnline());
    EXPECT_FALSE(velkit.isOnline());
    // This third read goes by property name instead of the method, and all three together may log
    // the warning once.
    EXPECT_FALSE(velkit.property("isOnline").toBool());
    EXPECT_EQ(log.text().count("Deprectated"), 1);
}

TEST_F(NetworkTest, LoopbackInterfaceAndAddresses)
{
    Network network;
    bool loopbackInterface = false;
    const QVariantList interfaces = network.interfaces();
    for (const QVariant& value : interfaces) {
        const QVariantMap networkInterface = value.toMap();
        for (const char* key : { "hardwareAddress", "humanReadableName", "isValid", "name", "addressEntries" })
            EXPECT_TRUE(networkInterface.contains(key)) << key;
        for (const QVariant& entry : networkInterface.value("addressEntries").toList()) {
            const QVariantMap ip = entry.toMap().value("ip").toMap();
            if (ip.value("isLoopback").toBool())
                loopbackInterface = true;
            // IPv6 entries have no broadcast address: a null, not a map.
            if (ip.value("protocol").toInt() == Network::ProtocolIPv6) {
                // A missing key would give an invalid QVariant with another type, so this also
                // proves that the key is there.
                EXPECT_EQ(entry.toMap().value("broadcast").userType(), QMetaType::Nullptr);
            }
        }
    }
    EXPECT_TRUE(loopbackInterface);

    bool localhost = false;
    for (const QVariant& value : network.addresses()) {
        const QVariantMap address = value.toMap();
        if (address.value("address") == "127.0.0.1") {
            localhost = true;
            EXPECT_TRUE(address.value("isLoopback").toBool());
            EXPECT_EQ(address.value("protocol").toInt(), Network::ProtocolIPv4);
            EXPECT_EQ(address.value("scopeId").toString(), "");
        }
    }
    EXPECT_TRUE(localhost);
}

TEST_F(NetworkTest, ConfigurationsFilteredByState)
{
    Network network;
    const QVariantList all = network.getConfigurations();
    const QVariantList active = network.getConfigurations(Network::ConfigurationStateActive);
    EXPECT_LE(active.size(), all.size());
    // 14 is 8 + 4 + 2, and all three bits must be set: a state of 6 gives 6 & 14 = 6 and fails.
    // With no active configuration the loop checks nothing.
    for (const QVariant& value : active)
        EXPECT_EQ(value.toMap().value("state").toInt() & 14, 14);
    const QVariantMap configuration = network.defaultConfiguration();
    for (const char* key : { "bearerType", "bearerTypeFamily", "bearerTypeName", "children", "identifier",
             "isRoamingAvailable", "isValid", "name", "purpose", "state", "type" })
        EXPECT_TRUE(configuration.contains(key)) << key;
}

TEST_F(NetworkTest, ProxyIsMadeOnceWithTheNetworkAsParent)
{
    Network network;
    NetworkProxy* proxy = network.proxy();
    // A second call must return the same object, so callers can keep the pointer as long as the
    // network lives; as its child, the proxy is deleted with it.
    EXPECT_EQ(proxy, network.proxy());
    EXPECT_EQ(proxy->parent(), &network);
}

} // namespace

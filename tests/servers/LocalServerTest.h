#pragma once

#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <memory>

// A suite whose cases share one local HTTP server, started for the suite;
// each case begins with the server's request log empty.
class LocalServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<TestHttpServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        server->clearRequests();
    }

    static inline std::unique_ptr<TestHttpServer> server;
};

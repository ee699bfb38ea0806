#pragma once

#include "TestHttpServer.h"

// The portal stand-in (tests/servers/portalserver.py): HTTP and HTTPS on one
// port, the recording and routes of TestHttpServer.
class TestPortalServer : public TestHttpServer
{
public:
    explicit TestPortalServer(const QStringList& extraArguments = {});
};

/*
 * Runs the portal script through the base class's protected constructor.
 */
#include "TestPortalServer.h"

TestPortalServer::TestPortalServer(const QStringList& extraArguments)
    : TestHttpServer(QStringLiteral(TF_TEST_PORTAL_SERVER), extraArguments)
{ }

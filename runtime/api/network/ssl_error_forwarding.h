#pragma once

class QNetworkAccessManager;
class QThread;

namespace VexaRuntimeQt {

// Forwards the access manager's sslErrors to the identity manager: directly
// in the identity manager's own thread (a blocking call there would never
// return), blocking the network thread until it is handled otherwise.
void forward_ssl_errors(QNetworkAccessManager* access_manager);

// Waits for a network thread to end. From the identity manager's thread the
// wait also delivers the TLS questions that thread may be blocked on, so the
// two cannot wait for each other.
void wait_for_network_thread(QThread* thread);

} // namespace VexaRuntimeQt

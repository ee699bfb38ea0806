#pragma once

// Adds the certificates of the PEM file that SSL_CERT_FILE names to the
// default list of trusted authorities, beside the system's, as OpenSSL's own
// tools do. Without the variable (or without a certificate in the file) the
// default list is left alone, and so it is for a bundle in the system's own
// certificate folders, trusted already. Runs once per process; returns the
// number of certificates added.
int addEnvironmentCaCertificates();

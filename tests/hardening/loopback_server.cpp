// The loopback HTTP server of the cross-promotion tests, built into this program too.
#include "crosspromo/loopback_server.cpp"

#pragma once
// Whether the machine is on a network, as the game's host is asked: an
// interface that is up and running and has an address other than a loopback
// one. A local answer from the kernel's interface list; nothing is sent, so
// it never blocks (and says nothing of whether a given server is reachable).
struct ifaddrs;

namespace host {

// Reads the machine's interfaces; false when they cannot be read.
bool machineHasNetwork();

// The rule, over an interface list such as getifaddrs() gives.
bool listHasNetwork(const ifaddrs* list);

}  // namespace host

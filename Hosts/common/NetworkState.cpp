/*
 * Walks the kernel's interface list and stops at the first IPv4 or IPv6 address that counts as a
 * network.
 */
#include "NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace host {
namespace {

bool isLoopbackAddress(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
  }
  const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
  return std::memcmp(&v6->sin6_addr, &in6addr_loopback, sizeof in6addr_loopback) == 0;
}

}  // namespace

bool listHasNetwork(const ifaddrs* list) {
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    const sockaddr* address = i->ifa_addr;
    // An interface may have no address, so null is tested first; isLoopbackAddress() reads any
    // family but AF_INET as IPv6.
    if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6)) continue;
    const unsigned flags = i->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    if (!isLoopbackAddress(address)) return true;
  }
  return false;
}

bool machineHasNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  const bool up = listHasNetwork(list);
  freeifaddrs(list);
  return up;
}

}  // namespace host

// What a desktop host answers when the game asks: an identifier kept in the
// data folder, the machine's network state, web pages opened (here recorded)
// only when they are web pages, and the defaults for what nobody answers.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "Base/BasePlatform.h"
#include "GameHarness.h"
#include "GameLaunch.h"
#include "InstallationId.h"
#include "NetworkState.h"

namespace {

// A file that can't be opened reads as an empty string, so a missing identifier file fails the
// comparison that uses it instead of throwing.
std::string contentOf(const std::string& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// regex_match needs the whole string to fit: exactly 32 digits, lower case only, without the
// newline that the file carries after them.
bool wellFormed(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

// One interface of a made-up list, with an IPv4 or IPv6 address or none.
struct Interface {
  unsigned flags;
  const char* address;  // null: no address (a link-layer entry)
};

// Lays the entries out as the linked list getifaddrs would return, so listHasNetwork can be tried
// on interfaces this machine doesn't have. The list lives in local vectors and is valid only
// during the call.
bool hasNetwork(const std::vector<Interface>& interfaces) {
  // Both vectors get their full size here and never grow, because the entries point at each other
  // and into the addresses.
  std::vector<ifaddrs> list(interfaces.size());
  std::vector<sockaddr_storage> addresses(interfaces.size());
  for (size_t i = 0; i < interfaces.size(); ++i) {
    list[i] = {};
    list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
    list[i].ifa_flags = interfaces[i].flags;
    // The entry stays in the chain with a null ifa_addr.
    if (!interfaces[i].address) continue;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addresses[i]);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addresses[i]);
    // The text itself picks the family: "::1" doesn't parse as IPv4, so it is tried as IPv6. Both
    // pointers view the same zeroed storage, and the family is set only after a parse succeeds.
    if (inet_pton(AF_INET, interfaces[i].address, &v4->sin_addr) == 1) v4->sin_family = AF_INET;
    else if (inet_pton(AF_INET6, interfaces[i].address, &v6->sin6_addr) == 1) v6->sin6_family = AF_INET6;
    list[i].ifa_addr = reinterpret_cast<sockaddr*>(&addresses[i]);
  }
  return host::listHasNetwork(list.empty() ? nullptr : list.data());
}

}  // namespace

// The second call on the same folder must return the stored identifier, and another folder must
// get a different one. The file holds the identifier and a newline, and only its owner may read or
// write it.
TEST(InstallationId, IsMadeOnceAndKeptInTheDataFolder) {
  testing_support::TempDir one, other;
  const std::string id = host::installationId(one.path());
  EXPECT_TRUE(wellFormed(id)) << id;
  EXPECT_EQ(host::installationId(one.path()), id);
  EXPECT_EQ(contentOf(one.file(host::kInstallationIdFile)), id + "\n");
  struct stat st {};
  ASSERT_EQ(stat(one.file(host::kInstallationIdFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(host::installationId(other.path()), id);
}

// Each thread writes to its own element of a vector that is already full size, so the strings need
// no lock; they are compared only after every join. One distinct value in the set means all eight
// agreed.
TEST(InstallationId, EveryoneAskingAtOnceGetsTheOneThatReachedTheDisk) {
  testing_support::TempDir folder;
  std::vector<std::string> ids(8);
  std::vector<std::thread> askers;
  for (auto& id : ids) askers.emplace_back([&id, &folder] { id = host::installationId(folder.path()); });
  for (auto& t : askers) t.join();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
  EXPECT_EQ(contentOf(folder.file(host::kInstallationIdFile)), ids[0] + "\n");
}

TEST(InstallationId, ADamagedFileIsReplacedAndALinkIsNotFollowed) {
  // Empty, not hexadecimal, one digit short (31), and the right length but in upper case.
  for (const char* damaged : {"", "not an id", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789ABCDEF"}) {
    testing_support::TempDir folder;
    folder.write(host::kInstallationIdFile, damaged);
    const std::string id = host::installationId(folder.path());
    EXPECT_TRUE(wellFormed(id)) << damaged;
    // Asking again shows that the replacement was stored and not just made up for one answer.
    EXPECT_EQ(host::installationId(folder.path()), id) << damaged;
  }
  // A link planted under the name, to a file that holds a valid id: neither
  // read nor written through.
  testing_support::TempDir folder;
  // Thirty-two letters a pass wellFormed, so the content gives no reason to reject it; only its
  // being reached through a link does.
  const std::string planted(32, 'a');
  folder.write("elsewhere", planted + "\n");
  ASSERT_EQ(symlink(folder.file("elsewhere").c_str(), folder.file(host::kInstallationIdFile).c_str()), 0);
  const std::string id = host::installationId(folder.path());
  EXPECT_TRUE(wellFormed(id));
  EXPECT_NE(id, planted);
  EXPECT_EQ(contentOf(folder.file("elsewhere")), planted + "\n");
  struct stat st {};
  // lstat looks at the name itself; stat would follow a link and report the regular file behind
  // it.
  ASSERT_EQ(lstat(folder.file(host::kInstallationIdFile).c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(InstallationId, ADamagedFileRepairedByManyAtOnceGivesThemAllOneId) {
  for (int round = 0; round < 20; ++round) {
    testing_support::TempDir folder;
    folder.write(host::kInstallationIdFile, "damaged");
    std::vector<std::string> ids(8);
    std::atomic<int> ready{0};
    std::vector<std::thread> askers;
    for (auto& id : ids)
      askers.emplace_back([&] {
        // Each thread counts itself in and spins until all eight have, so the calls start close
        // together rather than in the order the threads were created.
        ++ready;
        while (ready < static_cast<int>(ids.size())) std::this_thread::yield();
        id = host::installationId(folder.path());
      });
    for (auto& t : askers) t.join();
    ASSERT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u) << "round " << round;
    ASSERT_TRUE(wellFormed(ids[0]));
    EXPECT_EQ(contentOf(folder.file(host::kInstallationIdFile)), ids[0] + "\n");
  }
}

// Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
TEST(InstallationId, AFifoUnderTheNameIsNeitherWaitedOnNorRead) {
  testing_support::TempDir folder;
  ASSERT_EQ(mkfifo(folder.file(host::kInstallationIdFile).c_str(), 0600), 0);
  // In a child, which an alarm ends if the answer waits for a writer; the
  // name then holds a plain file with the identifier.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto ask = [&] {
    // Unhandled, SIGALRM kills the child, which then doesn't count as exiting with code 0, so a
    // hang becomes a failure after a minute.
    alarm(60);
    const std::string id = host::installationId(folder.path());
    struct stat st {};
    const bool plain = lstat(folder.file(host::kInstallationIdFile).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // Status 0 needs all three: a well-formed identifier, a regular file under the name, and the
    // same answer on a second call.
    std::exit(wellFormed(id) && plain && host::installationId(folder.path()) == id ? 0 : 1);
  };
  EXPECT_EXIT(ask(), ::testing::ExitedWithCode(0), "");
}

// The parent folder doesn't exist, so nothing can be stored; the caller gets an empty string and
// the log says why.
TEST(InstallationId, AFolderThatCannotKeepOneGivesNothing) {
  testing_support::LogCapture log;
  EXPECT_EQ(host::installationId("/nonexistent/plindor"), "");
  EXPECT_TRUE(log.contains("cannot keep an identifier")) << testing::PrintToString(log.lines());
}

TEST(NetworkState, AnInterfaceUpAndRunningWithANonLoopbackAddressCounts) {
  // The loopback flags include up and running, so those entries can be turned down only for being
  // loopback.
  const unsigned up = IFF_UP | IFF_RUNNING, loopback = up | IFF_LOOPBACK;
  const struct {
    std::vector<Interface> list;
    bool network;
  } cases[] = {
      {{}, false},
      {{{loopback, "127.0.0.1"}, {loopback, "::1"}}, false},
      {{{up, "192.168.1.5"}}, true},
      {{{up, "2001:db8::5"}}, true},
      {{{up, "fe80::1"}}, true},                  // link-local is not loopback
      {{{IFF_UP, "192.168.1.5"}}, false},         // no carrier
      {{{IFF_RUNNING, "192.168.1.5"}}, false},    // switched off
      {{{up, nullptr}}, false},                   // no address yet
      {{{up, "127.0.0.2"}, {up, "::1"}}, false},  // loopback addresses anywhere
      {{{loopback, "127.0.0.1"}, {IFF_UP, "10.0.0.2"}, {up, nullptr}, {up, "10.0.0.3"}}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(hasNetwork(cases[i].list), cases[i].network) << "case " << i;
}

// Compared with the host's own answer rather than a fixed value, since the machine running the
// test may be offline. The data folder is the one launch set as the writable path.
TEST_F(GameHarness, TheGameHearsTheMachineAndTheDataFolder) {
  EXPECT_EQ(BasePlatform::IsNetworkOK(), host::machineHasNetwork());
  const std::string id = BasePlatform::DeviceId();
  EXPECT_TRUE(wellFormed(id)) << id;
  EXPECT_EQ(id, host::installationId(data.path()));
}

TEST_F(GameHarness, OnlyWebPagesAreOpenedAndTheRestIsRefusedWithALogLine) {
  testing_support::LogCapture log;
  // The element type is spelled out because it can't be deduced from string literals mixed with
  // nullptr.
  for (const char* url : std::initializer_list<const char*>{
           "https://example.org/s\xC3\xBC\xC3\x9F?q=\xF0\x9F\x98\x80", "HTTP://example.org/", "file:///etc/passwd",
           "javascript:alert(1)", "mailto:a@b.c", "", nullptr, "http:/x"})
    jniOpenNetworkURL(url);
  // The scheme matches in any case, and the address arrives byte for byte, its UTF-8 unescaped.
  EXPECT_EQ(game->openedUrls(), (std::vector<std::string>{"https://example.org/s\xC3\xBC\xC3\x9F?q=\xF0\x9F\x98\x80",
                                                          "HTTP://example.org/"}));
  // Eight addresses less the two opened leaves six, with null, the empty string and the
  // single-slash "http:/x" among them.
  EXPECT_EQ(log.count("only http and https pages are opened"), 6) << testing::PrintToString(log.lines());
}

TEST_F(GameHarness, WhatNoHostAnswersGivesTheDefaultsAndALogLine) {
  for (const char* m : {"jniDeviceId", "jniIsNetworkOK", "jniOpenNetworkURL", "jniExitApp"})
    HostMethods::Unregister(kHostActivityClass, m);
  testing_support::LogCapture log;
  EXPECT_EQ(BasePlatform::DeviceId(), "");
  EXPECT_FALSE(BasePlatform::IsNetworkOK());
  BasePlatform::OpenNetworkURL("https://example.org/");
  // With its handler gone this returns, and the checks below still run.
  BasePlatform::ExitApp();
  EXPECT_EQ(getStaticNoParamIntMethodJNI(kHostActivityClass, "jniCount"), 0);
  EXPECT_FALSE(getStaticOneIntParamBoolMethodJNI("org/plindor/game/Nowhere", "jniHas", 3));
  // One line for each call above: four to the methods just unregistered, one to an unknown method,
  // one to an unknown class.
  EXPECT_EQ(log.count("not found"), 6) << testing::PrintToString(log.lines());
  EXPECT_TRUE(game->openedUrls().empty());
}

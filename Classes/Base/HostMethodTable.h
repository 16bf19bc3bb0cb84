#pragma once
// The host methods a desktop host answers itself (BasePlatform.h), and how
// it ends the process: what HostMethods:: registers into, one per game
// context. Registrations may outlive it (they then do nothing).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Base/BasePlatform.h"
#include "Base/Registration.h"

class HostMethodTable {
 public:
  struct Entry {
    std::string signature;
    HostMethods::Handler handler;
    uint64_t id;  // of the registration that made it
  };
  using Key = std::pair<std::string, std::string>;  // class path, method
  using Entries = std::map<Key, Entry>;

  Registration Add(const std::string& classPath, const std::string& method, const std::string& signature,
                   HostMethods::Handler handler);
  void Remove(const std::string& classPath, const std::string& method) { m_Entries->erase({classPath, method}); }
  // The entry of that method, or null.
  const Entry* Find(const std::string& classPath, const std::string& method) const;

  Registered<std::function<void(int)>>& ProcessEnd() { return m_ProcessEnd; }

 private:
  // Shared with the registrations, which hold it weakly.
  std::shared_ptr<Entries> m_Entries = std::make_shared<Entries>();
  uint64_t m_LastId = 0;
  Registered<std::function<void(int)>> m_ProcessEnd;
};

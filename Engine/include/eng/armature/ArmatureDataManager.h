#pragma once
// The registry of armature data, keyed by armature name. A file is read the
// first time its armature is registered; later registrations of the same
// name are answered from memory. Armatures keep their data alive on their
// own, so removing an entry never breaks an armature on the stage.
#include <map>
#include <memory>
#include <string>

#include "eng/armature/ArmatureData.h"

namespace eng {

class ArmatureDataManager {
 public:
  static ArmatureDataManager& instance();

  // The armature name of a file: the name up to the last '.' of its last
  // path part, folders kept ("anim/hero.ExportJson" is "anim/hero"); the
  // whole name when that part has no '.'.
  static std::string armatureNameForFile(const std::string& file);

  // Reads `file` through the search paths and registers its armature. True
  // when the armature is (or already was) registered; false, with a log
  // line, when the file is missing or malformed.
  bool addArmatureFile(const std::string& file);
  // Registers an armature from text already in memory (same rules).
  bool addArmatureData(const std::string& name, std::string_view text, const std::string& directory = "");

  std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
  bool hasArmature(const std::string& name) const { return m_data.count(name) != 0; }
  size_t count() const { return m_data.size(); }
  void removeArmature(const std::string& name) { m_data.erase(name); }
  void removeAll() { m_data.clear(); }

 private:
  friend class EngineContext;
  ArmatureDataManager() = default;
  bool registerText(const std::string& name, std::string_view text, const std::string& directory,
                    const std::string& source);
  std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> m_data;
};

}  // namespace eng

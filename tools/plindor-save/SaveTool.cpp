/*
 * Turns a save file into JSON, or changes numeric slots in one, by way of the game's own
 * SaveManager singleton and streams. Both commands load the file into the singleton first; dump
 * then reads it out through the getters, while set applies its edits and saves it back. The
 * singleton and the writable folder are state of the whole process, so two calls must not overlap.
 */
#include "SaveTool.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "Base/BaseStream.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: plindor-save dump FILE\n"
    "       plindor-save set FILE slot=value ...   (slot 1..19)\n";

// Accepts only text that is a whole decimal int: "-5" passes, while "+5", "12x", " 7", an empty
// string and "3000000000" (out of range) are refused.
bool parseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Loads FILE into the save singleton; false with a message when it cannot.
bool load(const std::string& file, std::ostream& err) {
  SaveManager* save = SaveManager::Instance();
  // The tool can be called several times in one process, so the values of an earlier file are
  // cleared before this one is read.
  save->ResetToDefaults();
  InputStream in(file.c_str(), false);
  std::string why;
  if (!save->LoadFrom(in, &why)) {
    err << "plindor-save: " << file << " is damaged or unreadable: " << why << "\n";
    return false;
  }
  return true;
}

int dump(const std::string& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const fs::path path = fs::absolute(file, ec);  // never looked up in resource folders
  if (ec || !fs::is_regular_file(path, ec)) {
    err << "plindor-save: cannot read " << file << "\n";
    return kFileError;
  }
  if (!load(path.string(), err)) return kFileError;
  SaveManager* save = SaveManager::Instance();
  nlohmann::json doc;
  doc["numbers"] = nlohmann::json::array();
  // Slot 0 is read by its own getter and the loop starts at 1, which keeps each array index equal
  // to its slot number. The strings get a null in front for the same reason.
  doc["numbers"].push_back(save->GetNumStored(0));
  for (int i = 1; i < SavNum_Count; ++i) doc["numbers"].push_back(save->GetNumData(static_cast<SavNumIndex>(i)));
  doc["strings"] = nlohmann::json::array({nullptr});
  for (int i = 1; i < SavStr_Count; ++i) doc["strings"].push_back(save->GetStrData(static_cast<SavStrIndex>(i)));
  doc["unlocked"] = nlohmann::json::array();
  for (int i = 0; i < save->SnakeIdGetCount(); ++i) doc["unlocked"].push_back(save->SnakeIdGet(i));
  doc["boxes"] = nlohmann::json::array();
  for (int i = 0; i < save->BoxGetCount(); ++i) {
    const BoxData box = save->BoxGet(i);
    doc["boxes"].push_back({{"id", box.m_BoxId}, {"open_time", box.m_OpenTime}});
  }
  // Strings are the player's bytes: anything that is not UTF-8 is shown as U+FFFD.
  out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return kOk;
}

// Writes the singleton's data to `file` through the game's own output stream,
// which writes relative to the writable folder.
bool write(const fs::path& file, std::ostream& err) {
  // The writable folder is a global setting, so it is pointed at the file's folder for this one
  // write and put back whether or not the write worked. `file` needs a parent folder in its path;
  // set passes an absolute one.
  auto& fu = eng::FileUtils::instance();
  const std::string oldWritable = fu.writablePath();
  fu.setWritablePath(file.parent_path().string());
  auto stream = std::make_unique<OutputStream>(file.filename().string().c_str());
  SaveManager::Instance()->SaveTo(*stream);
  // Success is known only from the close, so it is taken before the stream is destroyed. The
  // stream is gone before the old folder returns.
  const bool ok = stream->close();
  stream.reset();
  fu.setWritablePath(oldWritable);
  if (!ok) err << "plindor-save: cannot write " << file.string() << "\n";
  return ok;
}

int set(const std::string& file, const std::vector<std::string>& edits, std::ostream& err) {
  // All edits are parsed before the file is touched, so one bad edit leaves it unchanged. They are
  // applied in order later: "3=1 3=7" leaves 7 in slot 3.
  std::vector<std::pair<int, int>> slots;
  for (const std::string& edit : edits) {
    const auto eq = edit.find('=');
    int slot = 0, value = 0;
    if (eq == std::string::npos || !parseInt(edit.substr(0, eq), slot) || !parseInt(edit.substr(eq + 1), value) ||
        slot < 1 || slot >= SavNum_Count) {
      err << "plindor-save: bad edit '" << edit << "': expected slot=value, slot 1..19, value a "
          << "32-bit integer\n";
      return kUsageError;
    }
    slots.emplace_back(slot, value);
  }
  std::error_code ec;
  const fs::path path = fs::absolute(file, ec);
  // A path that ends in a slash has no file name and is refused here.
  if (ec || path.filename().empty()) {
    err << "plindor-save: bad file name " << file << "\n";
    return kUsageError;
  }
  // The game's writer would make a missing folder: the tool only writes
  // where a folder is already.
  if (!fs::is_directory(path.parent_path(), ec)) {
    err << "plindor-save: cannot write " << file << ": no folder " << path.parent_path().string() << "\n";
    return kFileError;
  }
  if (fs::exists(path)) {
    // The existing data is loaded first so that what the edits don't name is carried over. A file
    // that fails to load ends the command here and is not overwritten.
    if (!load(path.string(), err)) return kFileError;
  } else {
    err << "plindor-save: " << file << " does not exist; starting from a new player\n";
    SaveManager::Instance()->ResetToDefaults();
  }
  for (auto [slot, value] : slots) SaveManager::Instance()->SetNumData(static_cast<SavNumIndex>(slot), value);
  return write(path, err) ? kOk : kFileError;
}

}  // namespace

// `args` starts at the command, without the program's name. dump takes exactly one file and set
// needs at least one edit; anything else prints the usage to `err` and returns 2.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "dump") return dump(args[1], out, err);
  if (args.size() >= 3 && args[0] == "set") {
    return set(args[1], std::vector<std::string>(args.begin() + 2, args.end()), err);
  }
  err << kUsage;
  return kUsageError;
}

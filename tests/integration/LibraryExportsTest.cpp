// What a Java VM sees of the libraries: the shipped libplindor.so exports
// JNI_OnLoad, JNI_OnUnload and the contract's natives, nothing else (read
// from its ELF dynamic symbol table); the Java host's libplindor-jvm.so has
// the same and its own natives beside them.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The names a shared object defines in its dynamic symbol table (64-bit ELF).
std::set<std::string> definedDynamicSymbols(const std::string& path) {
  // Opening at the end makes tellg() give the file size. If the open fails it gives -1, which is
  // clamped to 0, so an unreadable path ends as an empty set.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<char> file(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(file.data(), static_cast<std::streamsize>(file.size()));
  std::set<std::string> names;
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  // The section table is read in place with the 64-bit structs, so the class must match and the
  // table must end inside the file.
  if (header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > file.size())
    return names;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a dynamic symbol table, sh_link is the index of the section that holds its names.
    const Elf64_Shdr& strings = sections[sections[i].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
    for (size_t k = 0; k < sections[i].sh_size / sizeof(Elf64_Sym); ++k) {
      const Elf64_Sym& s = symbols[k];
      const int binding = ELF64_ST_BIND(s.st_info);
      // Undefined symbols are imports, not exports. Weak ones count because the dynamic linker can
      // resolve them just like global ones.
      if (s.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) || s.st_name == 0) continue;
      // st_name is a byte offset into the string table, where each name ends with a NUL.
      names.insert(file.data() + strings.sh_offset + s.st_name);
    }
  }
  return names;
}

std::set<std::string> contract() {
  std::set<std::string> names{"JNI_OnLoad", "JNI_OnUnload", "Java_org_plindor_game_JniCallC_CSetAndroidAppInfo",
                              "Java_org_plindor_game_JniCallC_CLogToHost"};
  for (const char* m : {"nativeStart", "nativeFrame", "nativeSurfaceCreated", "nativeSurfaceChanged", "nativeDrawFrame",
                        "nativeTouchesBegan", "nativeTouchesMoved", "nativeTouchesEnded", "nativeTouchesCancelled",
                        "nativeKeyDown", "nativeKeyUp", "nativePause", "nativeResume", "nativeEndStatus", "nativeEnd"})
    names.insert(std::string("Java_org_plindor_game_GameSurface_") + m);
  return names;
}

}  // namespace

TEST(LibraryExports, TheShippedLibraryShowsTheContractAndNothingElse) {
  const std::set<std::string> shipped = definedDynamicSymbols(PLINDOR_SHIPPED_LIBRARY);
  // Comparing whole sets catches a missing native as well as an extra export.
  EXPECT_EQ(shipped, contract());

  const std::set<std::string> host = definedDynamicSymbols(PLINDOR_HOST_LIBRARY);
  std::set<std::string> own;
  for (const std::string& name : host) {
    if (contract().count(name)) continue;
    // rfind with position 0 can match only at the start, so 0 means the name has this prefix.
    EXPECT_EQ(name.rfind("Java_org_plindor_host_", 0), 0u) << name << " in the Java host's library";
    own.insert(name);
  }
  // An empty host set would skip the loop above without a failure; these lookups make that case
  // fail.
  EXPECT_TRUE(host.count("Java_org_plindor_game_GameSurface_nativeDrawFrame"));
  EXPECT_TRUE(own.count("Java_org_plindor_host_Automation_parseOptions"));
  EXPECT_TRUE(own.count("Java_org_plindor_host_OffscreenSurface_create"));
}

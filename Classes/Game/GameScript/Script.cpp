/*
 * Loads a script file into cleaned lines and runs them one at a time. The constructor reads the
 * file through InitFile, which stores each kept line in m_Lines and, through InitFunction, one
 * entry in m_Actions at the same index. RunOne takes the line at m_CurrentLine and either calls
 * its bound command or stores a variable; RunToNeedTouch and RunAll are loops around it. Commands
 * are chosen while loading but carried out only when their line runs.
 */
#include "Game/GameScript/Script.h"

#include <cstdio>
#include <cstring>

#include "Game/GameScript/ScriptFunc.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace {

// Ties the start of a command text to the ScriptFunc method that carries it out.
struct Binding {
  const char* name;
  void (ScriptFunc::*command)(const std::string&);
};

// Compared in this order, each over the length of its name only.
const Binding kCommands[] = {
    {"NeedTouch", &ScriptFunc::NeedTouch}, {"LoadScript", &ScriptFunc::LoadScript},
    {"PlayMusic", &ScriptFunc::PlayMusic}, {"PlaySound", &ScriptFunc::PlaySound},
    {"Sleep", &ScriptFunc::Sleep},         {"DialogShow", &ScriptFunc::DialogShow},
    {"MsgShow", &ScriptFunc::MsgShow},     {"SelectInit", &ScriptFunc::SelectInit},
    {"SelectAdd", &ScriptFunc::SelectAdd}, {"SelectShow", &ScriptFunc::SelectShow},
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// A missing name or an unreadable file leaves no lines, so RunOne returns -1 and IsRunFinish is
// true from the start.
Script::Script(const char* fileName) {
  const bool named = fileName && std::strlen(fileName) > 0;
  ENG_ASSERT(named, "NULL != _fileName && strlen(_fileName) > 0");
  m_FileName = named ? fileName : "";
  if (named) InitFile(fileName);
  m_CurrentLine = 0;
  m_LineCount = static_cast<int>(m_Lines.size());
  PrintData();
}

Script::~Script() = default;

// Called by InitVar after the store, even when SetVar ignored an empty value.
void Script::RunVarSetCall(const char* key, const char* value) {
  ENG_LOGD("Script::RunVarSetCall, %d, %s = %s", m_CurrentLine, key ? key : "", value ? value : "");
}

void Script::RunFinishCall(const char* fileName) { ENG_LOGD("Script::RunFinishCall, %s", fileName ? fileName : ""); }

// Turns DialogShow("Mia", "Hi there") into DialogShow(Mia,Hi there): the space after the comma
// goes, the one inside quotes stays.
std::string Script::CleanLine(const std::string& raw) {
  std::string out;
  bool quoted = false;
  for (char c : raw) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\r' || c == '\n') {
      continue;
    } else if (c == ' ' && !quoted) {
      continue;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// DialogShow(Mia,Hi,head_01) becomes DialogShow,Mia,Hi,head_01, the form ScriptFunc::Split cuts at
// commas. A '(' inside an argument becomes a comma too and so starts another part.
std::string Script::CommandText(const std::string& line) {
  std::string out = line.substr(0, line.find(')'));
  for (char& c : out)
    if (c == '(') c = ',';
  return out;
}

void Script::InitFile(const char* fileName) {
  std::string text;
  if (!eng::FileUtils::instance().readString(fileName, text)) {
    ENG_LOGW("Script::InitFile, cannot open %s", fileName);
    return;
  }
  size_t start = 0;
  // After a final newline start equals the text's size; substr then gives an empty line, which is
  // skipped, and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string line = CleanLine(raw);
    // Blank lines and '#' lines are not stored, so line numbers in logs and return values count
    // kept lines only, not lines of the file.
    if (!line.empty() && line[0] != '#') {
      m_Lines.push_back(line);
      InitFunction(line.c_str());
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// Must add exactly one entry to m_Actions on every path, an empty one if need be, or later lines
// would run the wrong command.
void Script::InitFunction(const char* line) {
  if (IsFunction(line)) InitFunctionCallBack(CommandText(line).c_str());
  else m_Actions.emplace_back();
}

void Script::InitFunctionCallBack(const char* commandText) {
  std::string text = commandText ? commandText : "";
  for (const Binding& b : kCommands) {
    // Only the start of the text is compared, so a line beginning "SleepLong" binds to Sleep.
    if (text.compare(0, std::strlen(b.name), b.name) == 0) {
      auto command = b.command;
      // The text is captured by value because it is a local here and the action runs later.
      m_Actions.emplace_back([command, text] { (ScriptFunc::Instance()->*command)(text); });
      return;
    }
  }
  m_Actions.emplace_back();
}

// Splits at the first '=' and drops any further ones from the value: "a=b=c" stores "bc" under
// "a".
void Script::InitVar(const char* line) {
  std::string s = line ? line : "";
  size_t eq = s.find('=');
  std::string name = s.substr(0, eq), value;
  if (eq != std::string::npos)
    for (char c : s.substr(eq + 1))
      if (c != '=') value.push_back(c);
  SetVar(name.c_str(), value.c_str());
  RunVarSetCall(name.c_str(), value.c_str());
}

// Needs a '(' before the first ')' and at least one character before that '(': "Sleep()" passes,
// "(x)" does not.
bool Script::IsFunction(const char* text) {
  if (!text) return false;
  std::string s = text;
  size_t close = s.find(')');
  if (close == std::string::npos) return false;
  size_t open = s.rfind('(', close);
  return open != std::string::npos && open > 0;
}

// Needs text on both sides of the first '=': "a=1" passes, "a=" and "=1" do not. Without any '=' i
// becomes the size and the last test fails.
bool Script::IsVarSet(const char* text) {
  if (!text) return false;
  std::string s = text;
  size_t i = s.find('=');
  if (i == std::string::npos) i = s.size();
  return i > 0 && i + 1 < s.size();
}

bool Script::IsFunNextLine() const { return m_CurrentLine < m_LineCount && IsFunction(m_Lines[m_CurrentLine].c_str()); }

// Returns the number of the line just run, counted from 1, or -1 when none is left.
int Script::RunOne() {
  if (m_CurrentLine >= m_LineCount) return -1;
  const std::string text = m_Lines[m_CurrentLine];
  const std::function<void()> action = m_Actions[m_CurrentLine];
  ++m_CurrentLine;  // a command that starts another script sees us past this line
  // The command test comes first, so a line like Sleep(a=1) is a command and not a variable.
  if (IsFunction(text.c_str())) {
    if (action) {
      ENG_LOGD("Script::RunOne, %d, %s", m_CurrentLine, text.c_str());
      action();
    } else {
      ENG_LOGW("Script::RunOne, Warning!!!, Function not defined:%d, %s", m_CurrentLine, text.c_str());
    }
  } else if (IsVarSet(text.c_str())) {
    InitVar(text.c_str());
  } else {
    ENG_LOGE("Script::RunOne, Error:%d,%s\n", m_CurrentLine, text.c_str());
    ENG_ASSERT(false, "Script::RunOne, Error!");
  }
  if (m_CurrentLine == m_LineCount) RunFinishCall(m_FileName.c_str());
  return m_CurrentLine;
}

int Script::RunToNeedTouch() {
  for (int i = m_CurrentLine; i < static_cast<int>(m_Lines.size()); ++i) {
    const bool touchPoint = startsWith(m_Lines[i], "NeedTouch");
    RunOne();
    if (touchPoint) return m_CurrentLine;
  }
  return -1;
}

// Starts from the first line whatever the position was, and does not stop at NeedTouch.
void Script::RunAll() {
  for (int i = 0; i < m_LineCount; ++i) {
    m_CurrentLine = i;
    RunOne();
  }
}

// Matches by prefix: "Select" counts SelectInit, SelectAdd and SelectShow lines together.
int Script::GetFunctionNum(const char* name) const {
  if (!name || !*name) return 0;
  int n = 0;
  for (const auto& line : m_Lines)
    if (IsFunction(line.c_str()) && startsWith(line, name)) ++n;
  return n;
}

void Script::SetVar(const char* name, const char* value) {
  // An empty value is ignored, so the variable keeps its earlier value; DelVar removes one.
  if (!name || !*name || !value || !*value) return;
  m_Vars[name] = value;
}

// The pointer refers to text held in m_Vars, so it must not be kept across a SetVar or DelVar of
// that name.
const char* Script::GetVar(const char* name) const {
  if (!name || !*name) return nullptr;
  auto it = m_Vars.find(name);
  if (it == m_Vars.end() || it->second.empty()) return nullptr;
  return it->second.c_str();
}

void Script::DelVar(const char* name) {
  if (name && *name) m_Vars.erase(name);
}

void Script::PrintData() const {
  std::printf("%s\n", std::string(40, '*').c_str());
  std::printf("Script::PrintData\n");
  std::printf("%s\n", std::string(39, '-').c_str());
  std::printf("line data:\n");
  for (size_t i = 0; i < m_Lines.size(); ++i) std::printf("%zu %s\n", i + 1, m_Lines[i].c_str());
  std::printf("%s\n", std::string(39, '-').c_str());
  std::printf("var:\n");
  for (const auto& [k, v] : m_Vars) std::printf("%s=%s\n", k.c_str(), v.c_str());
  std::printf("%s\n", std::string(40, '*').c_str());
}

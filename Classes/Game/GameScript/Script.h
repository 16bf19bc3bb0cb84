#pragma once
// One loaded ".s" script: its cleaned lines, each command line bound to a
// command, and a position. It runs synchronously, line by line, up to the
// next line that waits for a touch ("NeedTouch...").
#include <functional>
#include <map>
#include <string>
#include <vector>

class Script {
 public:
  explicit Script(const char* fileName);
  virtual ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  virtual void RunVarSetCall(const char* key, const char* value);
  virtual void RunFinishCall(const char* fileName);

  void InitFile(const char* fileName);
  void InitFunction(const char* line);
  void InitFunctionCallBack(const char* commandText);
  void InitVar(const char* line);

  int RunOne();
  int RunToNeedTouch();
  void RunAll();
  bool IsRunFinish() const { return m_CurrentLine == m_LineCount; }
  bool IsFunNextLine() const;

  const std::string& GetFileName() const { return m_FileName; }
  int GetFunctionNum(const char* name) const;
  static bool IsFunction(const char* text);
  static bool IsVarSet(const char* text);
  void SetVar(const char* name, const char* value);
  const char* GetVar(const char* name) const;
  void DelVar(const char* name);
  void PrintData() const;

  int GetCurrentLine() const { return m_CurrentLine; }
  int GetLineCount() const { return m_LineCount; }
  const std::vector<std::string>& GetLines() const { return m_Lines; }

  // A file line as the interpreter stores it: quotes switch spaces on,
  // quote marks, CR and LF are removed.
  static std::string CleanLine(const std::string& raw);
  // A command line's text up to its first ')', with '(' turned into ','.
  static std::string CommandText(const std::string& line);

 private:
  std::string m_FileName;
  std::vector<std::string> m_Lines;
  std::vector<std::function<void()>> m_Actions;
  std::map<std::string, std::string> m_Vars;
  int m_CurrentLine = 0;
  int m_LineCount = 0;
};

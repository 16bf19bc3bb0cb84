#pragma once
// One comma-separated table: rows of text cells, row 0 being the header.
//
// Supported: plain fields, double-quoted fields with "" for a quote, text
// after a closing quote joined to the field, rows of differing lengths, empty
// lines (a row with no cells). A carriage return before a line feed stays in
// the last cell. Not supported: line breaks inside quoted fields.
#include <istream>
#include <string>
#include <vector>

// strtod with no end pointer.
double do_strtod(const char* s);

class CSVParse {
 public:
  // The stream argument is accepted for compatibility and not used.
  explicit CSVParse(const std::string& separator = ",", std::istream* unused = nullptr);

  // Reads the file through the engine's search paths and appends its rows.
  // 1 on success; 0 (with a log line, table unchanged) when it cannot be read.
  int openFile(const char* fileName);
  // Appends the rows of a whole file's bytes.
  void parseText(const std::string& text);

  void split(std::vector<std::string>& row, const std::string& line) const;
  int advquoted(const std::string& line, std::string& field, int start) const;
  int advplain(const std::string& line, std::string& field, int start) const;

  // Cell text; "" outside the table. Valid while this parser lives.
  const char* getData(int row, int col) const;
  int getDataSize() const { return static_cast<int>(m_rows.size()); }
  void printTable() const;

 private:
  std::string m_separator;
  std::vector<std::vector<std::string>> m_rows;
};

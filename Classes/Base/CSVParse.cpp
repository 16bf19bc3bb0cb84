/*
 * Turns the text of a file into rows of cells. openFile reads the bytes, parseText cuts them at
 * line feeds, and split cuts a line into fields through advquoted or advplain. Both of these
 * return the index of the separator they stopped at, or the line's length when there is none, and
 * split goes on one past it. Rows are appended, so a second file adds to the first.
 */
#include "Base/CSVParse.h"

#include <cstdio>
#include <cstdlib>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

double do_strtod(const char* s) { return s ? std::strtod(s, nullptr) : 0.0; }

CSVParse::CSVParse(const std::string& separator, std::istream*) : m_separator(separator) {}

int CSVParse::openFile(const char* fileName) {
  std::string text;
  if (!fileName || !eng::FileUtils::instance().readString(fileName, text)) {
    ENG_LOGE("CSVParse::openFile, cannot read %s", fileName ? fileName : "(null)");
    return 0;
  }
  parseText(text);
  std::printf("CSVParse::openFile--> %s \n", fileName);
  printTable();
  return 1;
}

void CSVParse::parseText(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its line feed. A final line feed adds no row: "a\nb\n" gives two.
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> row;
    split(row, text.substr(start, end - start));
    m_rows.push_back(std::move(row));
    start = end + 1;
  }
}

void CSVParse::split(std::vector<std::string>& row, const std::string& line) const {
  if (line.empty()) return;
  const int len = static_cast<int>(line.size());
  int i = 0;
  int j;
  // Testing after the body keeps the empty cell behind a trailing separator: "a," stops at 1, runs
  // once more at 2 and gives "a" and "".
  do {
    std::string field;
    if (i < len && line[i] == '"') {
      j = advquoted(line, field, i + 1);
    } else {
      j = advplain(line, field, i);
    }
    row.push_back(std::move(field));
    i = j + 1;
  } while (j < len);
}

// start is the index after the opening quote. For "a""b"c,d the doubled quote becomes one, the
// quote before c closes the field, and c is joined on: the field is a"bc and the result is the
// comma's index.
int CSVParse::advquoted(const std::string& line, std::string& field, int start) const {
  const int len = static_cast<int>(line.size());
  field.clear();
  int k = start;
  for (; k < len; ++k) {
    if (line[k] == '"') {
      if (k + 1 < len && line[k + 1] == '"') {
        field += '"';
        ++k;
        continue;
      }
      // Closing quote: the rest up to the next separator joins the field.
      size_t sep = line.find_first_of(m_separator, static_cast<size_t>(k + 1));
      const int end = sep == std::string::npos ? len : static_cast<int>(sep);
      field.append(line, static_cast<size_t>(k + 1), static_cast<size_t>(end - k - 1));
      return end;
    }
    field += line[k];
  }
  // No closing quote was found: the rest of the line, separators included, is the field, and the
  // returned length ends the loop in split.
  return k;
}

int CSVParse::advplain(const std::string& line, std::string& field, int start) const {
  // find_first_of takes the separator as a set of characters, so with ";," a field ends at either
  // one.
  const size_t sep = line.find_first_of(m_separator, static_cast<size_t>(start));
  const int end = sep == std::string::npos ? static_cast<int>(line.size()) : static_cast<int>(sep);
  field.assign(line, static_cast<size_t>(start), static_cast<size_t>(end - start));
  return end;
}

const char* CSVParse::getData(int row, int col) const {
  if (row < 0 || row >= getDataSize()) return "";
  const auto& cells = m_rows[static_cast<size_t>(row)];
  // Checked against this row's own length, since rows may differ and an empty line has no cells.
  if (col < 0 || col >= static_cast<int>(cells.size())) return "";
  return cells[static_cast<size_t>(col)].c_str();
}

void CSVParse::printTable() const {
  for (const auto& row : m_rows) {
    for (const auto& cell : row) std::printf("%s  ", cell.c_str());
    std::printf("\n");
  }
}

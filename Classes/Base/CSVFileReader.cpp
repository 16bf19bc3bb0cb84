/*
 * Keeps one parsed table per id and hands out its cells as text, int or float. Loading fills a
 * slot and freeing empties it; the readers go through Table(), which turns a bad id or an empty
 * slot into null, and the typed ones make that zero.
 */
#include "Base/CSVFileReader.h"

#include "Base/BaseUtil.h"
#include "GameContext.h"
#include "eng/base/Log.h"

namespace {
bool validId(CSVTable id) { return id >= 0 && id < CSVTable_Count; }
}  // namespace

CSVFileReader* CSVFileReader::Instance() { return &GameContext::Get().Tables(); }

void CSVFileReader::LoadTable(CSVTable id, const char* fileName) {
  if (!validId(id)) return;
  auto table = std::make_unique<CSVParse>(",");
  // A table without rows leaves the game without what it describes (every
  // candy, every level): as bad as a missing file, and said as loudly.
  if (table->openFile(fileName) && table->getDataSize() <= 1)
    ENG_LOGE("CSVFileReader::LoadTable, %s has no data rows", fileName);
  // The slot is filled even after a failed read, so its cells then read as "" rather than null.
  // Replacing a table destroys the old one and the cell pointers taken from it.
  m_tables[static_cast<size_t>(id)] = std::move(table);
}

void CSVFileReader::FreeTable(CSVTable id) {
  if (validId(id)) m_tables[static_cast<size_t>(id)].reset();
}

void CSVFileReader::FreeAll() {
  for (int i = 0; i < CSVTable_Count; ++i) FreeTable(static_cast<CSVTable>(i));
}

const CSVParse* CSVFileReader::Table(CSVTable id) const {
  return validId(id) ? m_tables[static_cast<size_t>(id)].get() : nullptr;
}

// Row 0 is the header, so 5 parsed rows count as 4, and data rows are read with indices 1 to 4.
int CSVFileReader::GetTableRowCount(CSVTable id) const {
  const CSVParse* t = Table(id);
  return (t && t->getDataSize() > 1) ? t->getDataSize() - 1 : 0;
}

const char* CSVFileReader::GetTableData(CSVTable id, int row, int col) const {
  const CSVParse* t = Table(id);
  return t ? t->getData(row, col) : nullptr;
}

int CSVFileReader::GetTableDataInt(CSVTable id, int row, int col) const {
  return BaseUtil::strToInt(GetTableData(id, row, col));
}

float CSVFileReader::GetTableDataFloat(CSVTable id, int row, int col) const {
  const char* cell = GetTableData(id, row, col);
  return BaseUtil::strIsNULL(cell) ? 0.0f : static_cast<float>(do_strtod(cell));
}

#pragma once
// Registry of the loaded data tables, one slot per table id.
#include <array>
#include <memory>

#include "Base/CSVParse.h"

// Table ids; the files loaded at start-up are named beside them.
enum CSVTable {
  CSVTable_0 = 0,
  CSVTable_1 = 1,
  CSVTable_Npc = 2,       // "Npc.csv"
  CSVTable_MapLevel = 3,  // "MapLevel.csv"
  CSVTable_NameXing = 4,  // "NameXing.csv"
  CSVTable_NameMing = 5,  // "NameMing.csv"
  CSVTable_6 = 6,
  CSVTable_7 = 7,
  CSVTable_Box = 8,      // "Box.csv"
  CSVTable_QianDao = 9,  // "QianDao.csv"
  CSVTable_Count = 10,
};

class CSVFileReader {
 public:
  static CSVFileReader* Instance();

  // A missing file leaves an empty table in the slot (and a log line).
  void LoadTable(CSVTable id, const char* fileName);
  void FreeTable(CSVTable id);
  void FreeAll();

  // Data rows, header excluded.
  int GetTableRowCount(CSVTable id) const;
  // Null for an unknown id or empty slot; "" outside the table.
  const char* GetTableData(CSVTable id, int row, int col) const;
  int GetTableDataInt(CSVTable id, int row, int col) const;
  float GetTableDataFloat(CSVTable id, int row, int col) const;

  ~CSVFileReader() { FreeAll(); }
  CSVFileReader(const CSVFileReader&) = delete;
  CSVFileReader& operator=(const CSVFileReader&) = delete;

 private:
  friend class GameContext;
  CSVFileReader() = default;
  const CSVParse* Table(CSVTable id) const;

  std::array<std::unique_ptr<CSVParse>, CSVTable_Count> m_tables;
};

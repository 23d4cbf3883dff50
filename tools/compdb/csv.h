#pragma once
// A small reader for the comma-separated source tables: a header line of column names, then
// one row per line; fields holding commas or quotes are quoted, a quote inside is doubled.
// Empty lines and lines starting with "#" are skipped.
#include <map>
#include <string>
#include <vector>

namespace caldon::compdb {

struct CsvRow {
  int line = 0;                              // line number in the file, for messages
  std::map<std::string, std::string> fields; // by column name
  // The field's text; throws when the column is unknown.
  const std::string &Text(const std::string &column) const;
  // The field as a number; throws when it is empty or not wholly a number.
  double Number(const std::string &column) const;
  // The field as a number, or the fallback when the field is empty.
  double NumberOr(const std::string &column, double fallback) const;
};

struct CsvTable {
  std::string path;
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;
};

// Reads the file; throws std::runtime_error with file and line on a malformed line.
CsvTable ReadCsv(const std::string &path);
std::vector<std::string> SplitCsvLine(const std::string &line);

} // namespace caldon::compdb

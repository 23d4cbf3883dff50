#include "tools/compdb/csv.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace caldon::compdb {

std::vector<std::string> SplitCsvLine(const std::string &line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (quoted) throw std::runtime_error("unterminated quote");
  fields.push_back(field);
  return fields;
}

CsvTable ReadCsv(const std::string &path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  CsvTable table;
  table.path = path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    try {
      fields = SplitCsvLine(line);
    } catch (const std::exception &e) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
    }
    if (table.columns.empty()) {
      table.columns = fields;
      continue;
    }
    if (fields.size() != table.columns.size())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " +
                               std::to_string(fields.size()) + " fields, expected " +
                               std::to_string(table.columns.size()));
    CsvRow row;
    row.line = number;
    for (std::size_t i = 0; i < fields.size(); ++i) row.fields[table.columns[i]] = fields[i];
    table.rows.push_back(std::move(row));
  }
  return table;
}

const std::string &CsvRow::Text(const std::string &column) const {
  const auto it = fields.find(column);
  if (it == fields.end())
    throw std::runtime_error("line " + std::to_string(line) + ": no column " + column);
  return it->second;
}

double CsvRow::Number(const std::string &column) const {
  const std::string &t = Text(column);
  double v = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size())
    throw std::runtime_error("line " + std::to_string(line) + ": column " + column +
                             " is not a number: '" + t + "'");
  return v;
}

double CsvRow::NumberOr(const std::string &column, double fallback) const {
  return Text(column).empty() ? fallback : Number(column);
}

} // namespace caldon::compdb

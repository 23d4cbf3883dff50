#pragma once
// Builds the rows of every shipped component database from the source tables in
// share/components and writes them as SQLite files.
#include <map>
#include <string>
#include <vector>

#include "tools/compdb/derive.h"

namespace caldon::compdb {

// Database name (file name without extension) -> its rows in code order. Throws
// std::runtime_error naming the file and line of any fault in the source tables.
std::map<std::string, std::vector<ComponentRow>> BuildDatabases(const std::string &sourceDir);
// Writes the rows as a new database file (replacing an existing one) with table "Component".
void WriteDatabase(const std::string &path, const std::vector<ComponentRow> &rows);

} // namespace caldon::compdb

// Builds the shipped component databases: make_component_db <source folder> <output folder>.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/compdb/build_databases.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[2]);
    const auto databases = caldon::compdb::BuildDatabases(argv[1]);
    for (const auto &[name, rows] : databases)
      caldon::compdb::WriteDatabase(std::string(argv[2]) + "/" + name + ".sqlite", rows);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "make_component_db: %s\n", e.what());
    return 1;
  }
  return 0;
}

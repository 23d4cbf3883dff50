// The whole state of the engine's model as named tables of bytes, for
// comparing two runs bit for bit. Only a program that links the engine in can
// take it: the library hands out no double.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/engine/bench_models.h"

namespace caldon::bench {

struct StateTable {
  std::string name;
  std::vector<unsigned char> bytes;
};
using EngineState = std::vector<StateTable>;

// The routines of the linked engine.
const EngineApi& linkedApi();

// Every element table over elements 0 to the highest number, the ambient
// slots, the connection table, the totals and the values of the time advance.
EngineState captureState();

// 64-bit FNV-1a digest of a table.
uint64_t digest(const StateTable& table);

// Largest difference between two tables of doubles relative to the larger
// magnitude of the pair; 0 when they are equal bit for bit.
double largestRelativeDifference(const StateTable& a, const StateTable& b);

// Writes and reads a state as a file of tables.
bool writeState(const std::string& path, const EngineState& state);
bool readState(const std::string& path, EngineState& state);

} // namespace caldon::bench

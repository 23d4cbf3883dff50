// The library exports exactly the 75 engine routines, each declared in the
// shared header, and nothing else.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/engine_api.h"

namespace caldon::test {
namespace {

const std::set<std::string> kRoutines = {
    // model set-up
    "SET_VER",
    "INIT",
    "SET_CMP",
    "SET_AW",
    "SET_ELE",
    "SET_CON",
    "SET_MPT_T",
    "SET_MPT_P",
    // surroundings
    "SET_TAM",
    "SET_RAM",
    "SET_VAM",
    "SET_DAM",
    "SET_PAM",
    "SET_WAT",
    "SET_BFA",
    "SET_VFA",
    "SET_ABS",
    "SET_BHT",
    "SET_BHV",
    "SET_TAS",
    "SET_RAS",
    "SET_VAS",
    "SET_DAS",
    "SET_WAS",
    // scaling and time advance
    "SET_WGT",
    "S_ADVA",
    // results
    "GET_TMP",
    "GET_MOIST",
    "GET_ICE",
    "GET_F0",
    "GET_TEM",
    "GET_PSI",
    "GET_MMM",
    "GET_H2O",
    "GET_MAW",
    "GET_QAW",
    "GET_ALF",
    "GET_POW",
    "GET_MAS",
    "GET_GEN",
    "GET_DET",
    "GET_ERR",
    // jar model, F0 and TPA
    "SET_KOPR",
    "SET_TKP",
    "SET_PKP",
    "SET_VKP",
    "SET_PHE",
    "SET_PST",
    "SET_PCO",
    "SET_VCH",
    "SET_POS",
    "SET_ZFV",
    "SET_TFV",
    "SET_ZPA",
    "SET_TPA",
    "GET_F0V",
    "GET_F0N",
    "GET_PRE",
    // soil and room model
    "KIMRAKEL",
    "ROOMKEL",
    "SET_BOD",
    "SET_GST",
    "SET_GSK",
    "SET_GWFLOW",
    "SET_GLM",
    "SET_GLH",
    "SET_ROOMSP",
    "SET_ROOMDT",
    "SET_ROOMKA",
    "SET_ROOMCP",
    "SET_ROOMSG",
    "GET_POW_BOD",
    "GET_PWR_BOD",
    "GET_AVGMED",
    "GET_TROOM",
};

std::vector<char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Defined symbols of the ELF dynamic symbol table (what `nm -D --defined-only` lists).
std::set<std::string> definedDynamicSymbols(const std::vector<char>& file) {
  std::set<std::string> names;
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) {
    return names;
  }
  auto section = [&](size_t i) {
    Elf64_Shdr sh;
    std::memcpy(&sh, file.data() + eh.e_shoff + i * eh.e_shentsize, sizeof sh);
    return sh;
  };
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr sh = section(i);
    if (sh.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr strtab = section(sh.sh_link);
    const size_t count = sh.sh_size / sizeof(Elf64_Sym);
    for (size_t k = 1; k < count; ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + sh.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
      if (sym.st_shndx == SHN_UNDEF) continue;
      names.insert(std::string(file.data() + strtab.sh_offset + sym.st_name));
    }
  }
  return names;
}

TEST(EngineSymbols, ExportsExactlyTheEngineRoutines) {
  ASSERT_TRUE(engineLibrary().load()) << engineLibrary().error();
  const std::vector<char> file = readFile(engineLibrary().path());
  ASSERT_FALSE(file.empty()) << engineLibrary().path();
  EXPECT_EQ(definedDynamicSymbols(file), kRoutines);
}

TEST(EngineSymbols, HeaderDeclaresExactlyTheEngineRoutines) {
  std::ifstream in(std::string(CALDON_ENGINE_SOURCE_DIR) + "/caldon_api.h");
  ASSERT_TRUE(in.good());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex declaration(R"(int16_t\s+([A-Z][A-Z0-9_]*)\s*\()");
  std::set<std::string> declared;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
       it != std::sregex_iterator(); ++it) {
    declared.insert((*it)[1].str());
  }
  EXPECT_EQ(declared, kRoutines);
}

} // namespace
} // namespace caldon::test

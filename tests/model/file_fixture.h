#pragma once
// A program state for the file tests: the shipped Dutch texts, a recording window, a fresh
// data folder and the component database of the chosen edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/component_db.h"
#include "model/core_texts.h"
#include "model/paths.h"
#include "model/product_reset.h"
#include "model/project_file.h"
#include "tests/support/mesh_fixtures.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {

inline std::string ProgramDir() { return CALDON_PROGRAM_DIR; }

// True when `part` stands somewhere in `text`.
inline bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

struct FileFixture : ::testing::Test {
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &s = *owner;
  RecordingWindows port;
  TempDir dir;
  TempDir journals; // the user's journal folder of this test's program

  void SetUp() override {
    port.AttachTo(s);
    s.Paths.ProgramDir = ProgramDir();
    s.Program.Language = 1;
    ASSERT_TRUE(ReadLanguageFile(s));
    s.Paths.Datapath = dir.path();
    s.Paths.JournalDir = journals.path();
    UseEdition(kKorkel);
    port.Clear();
  }

  void UseEdition(std::string_view edition) {
    s.Program.Edition = std::string(edition);
    s.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, 1);
    s.Paths.CompDbasePath =
        JoinPath(JoinPath(JoinPath(ProgramDir(), "Data"), "Product"), s.Paths.CompDbaseFile);
  }

  // A second program state with this one's language, edition and folders, on the same windows:
  // a program that opens what this one saved.
  std::unique_ptr<AppState> Fresh() {
    auto f = std::make_unique<AppState>();
    port.AttachTo(*f);
    f->Program.Lang = s.Program.Lang;
    f->Program.Language = s.Program.Language;
    f->Program.Edition = s.Program.Edition;
    f->Paths.Datapath = s.Paths.Datapath;
    f->Paths.JournalDir = s.Paths.JournalDir;
    f->Paths.CompDbasePath = s.Paths.CompDbasePath;
    f->Paths.CompDbaseFile = s.Paths.CompDbaseFile;
    return f;
  }

  // The texts of the message boxes shown so far.
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto &m : port.messages) t.push_back(m.text);
    return t;
  }
  std::string Msg(int n) const { return s.Program.Lang.Message[n]; }
  // The first words of the refusal of a number with more decimals than its field takes: the
  // decimals it takes, or that it takes whole numbers only.
  std::string DecimalsLead(int decimals) const {
    return decimals == 0 ? Msg(162) : FillIn(Msg(161), {std::to_string(decimals)});
  }

  // A product of nx * ny * nz cubes of 1 cm of lean beef (code 10) with one component row.
  void MakeProduct(int nx, int ny, int nz) {
    ClearProduct(s);
    BuildGrid(s, nx, ny, nz, 100, 10);
    s.Doc.Product.ProdName = "Blok";
    s.Doc.Product.ProdDescript = "Een blok rundvlees";
    s.Doc.Product.BaseGeometrie = "Blok";
    s.Doc.Product.LayerOrient = "2";
    s.Doc.Product.ActiveLayerNr = 1;
    s.Doc.NComponents = 1;
    s.Doc.Product.Component[1].Code = 10;
    s.Doc.Product.Component[1].ShortName = "Rundvlees mager";
    s.Doc.Product.Component[1].Descript = "Mager rundvlees";
    s.Doc.Product.Component[1].Color = 4;
    s.Doc.Product.Component[1].BeginTemp = 12.5f;
    for (int i = 1; i <= kMonitorPoints; ++i) {
      s.Doc.MonT[static_cast<std::size_t>(i)] = 0;
      s.Doc.MonX[static_cast<std::size_t>(i)] = 0;
      s.Doc.MonTn[static_cast<std::size_t>(i)] = "T" + std::to_string(i);
      s.Doc.MonXn[static_cast<std::size_t>(i)] = "X" + std::to_string(i);
    }
    const int count = nx * ny * nz;
    s.Doc.MonT[1] = static_cast<std::int16_t>(count > 1 ? 1 : 0);
    s.Doc.MonX[1] = static_cast<std::int16_t>(count > 2 ? 2 : 0);
  }
};

// A data folder with the part folders, for saving and opening whole projects.
struct ProjectFixture : FileFixture {
  void SetUp() override {
    FileFixture::SetUp();
    for (const char *f : {"Product", "Proces", "Calc", "Report"})
      std::filesystem::create_directories(dir.File(f));
  }
  // A complete project with parts of its own names, every document marked changed.
  void MakeProject() {
    MakeProduct(2, 2, 1);
    ProjectRec &p = s.Doc.Project;
    p.Name = "proef.kel";
    p.Description = "Proefproject";
    p.Editor = "Ingenieur";
    p.Remarks = "Opmerking";
    p.ProductName = "blok.pdx";
    p.ProcesName = "koelen.prx";
    p.SettingsName = "koelen.cax";
    p.ReportName = "proef.rtf";
    p.ReportTables = true;
    BuildProjectPaths(s, true);
    s.Paths.ProjectFile = dir.File("proef.kel");
    s.Doc.Process.nFasen = 1;
    s.Doc.Process.ProcesDescript = "Koelen";
    s.Doc.Process.Fases[0].ProcName = "Koelcel";
    s.Doc.Process.Fases[0].Time = 60;
    s.Doc.CalcSettings.OutputFrequency = 5;
    s.Program.ProjectChanged = s.Program.ProductChanged = s.Program.ProcesChanged =
        s.Program.CalcSettingsChanged = true;
    s.Program.ReportChanged = true;
  }
};

} // namespace caldon::testing

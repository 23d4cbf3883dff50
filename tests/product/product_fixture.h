#pragma once
// A program state for the product commands and popup commands: the shipped texts, a recording
// window that also records the other pages' fill, a data folder with its product folder, a
// project file and the component database of the edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "tests/product/layered_mesh.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {

// The recorder, also recording when the other pages are filled with a product read anew.
struct ProductWindows : RecordingWindows {
  // Forgets the calls, messages and file dialogs so far.
  void Clear() {
    RecordingWindows::Clear();
    fileRequests.clear();
  }
  // Runs where the calculation page would fill itself (a test lets it touch the flags).
  std::function<void()> onElsewhere;
  void ShowProductElsewhere() override {
    calls.push_back({"ShowProductElsewhere", {}});
    if (onElsewhere) onElsewhere();
  }
};

// The product dialogs, answering from a script and recording what they were shown.
struct ScriptedDialogs : ProductDialogs {
  bool ok = true;               // the answer of every dialog
  std::int16_t code = 0;        // component or boundary type chosen on OK
  std::function<void()> onShow; // runs inside the dialog (a dialog that changes the product)
  std::vector<std::string> shown;
  EditValues seen;
  int element = -1;

  bool ChooseComponent(EditValues &v) override {
    return Answer("ChooseComponent", v, v.NewComponentCode);
  }
  bool ChooseBoundary(EditValues &v) override {
    return Answer("ChooseBoundary", v, v.NewBorderCode);
  }
  bool EditElementFaces(int e) override { return Element("EditElementFaces", e); }
  bool EditElementCorners(int e) override { return Element("EditElementCorners", e); }
  void ShowElementProperties(int e) override { Element("ShowElementProperties", e); }
  void EditLayerThickness() override { Element("EditLayerThickness", -1); }
  void RescaleProduct() override { Element("RescaleProduct", -1); }
  bool EditFillingData() override { return Element("EditFillingData", -1); }

private:
  bool Answer(const char *what, EditValues &v, std::int16_t &chosen) {
    shown.push_back(what);
    seen = v;
    if (onShow) onShow();
    if (ok) chosen = code;
    return ok;
  }
  bool Element(const char *what, int e) {
    shown.push_back(what);
    element = e;
    if (onShow) onShow();
    return ok;
  }
};

struct ProductFixture : ::testing::Test {
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &s = *owner;
  ProductWindows port;
  TempDir dir;
  TempDir journals; // the user's journal folder of this test's program

  void SetUp() override {
    port.AttachTo(s);
    s.Paths.ProgramDir = CALDON_PROGRAM_DIR;
    s.Program.Language = 1;
    ASSERT_TRUE(ReadLanguageFile(s));
    s.Paths.Datapath = dir.path();
    s.Paths.JournalDir = journals.path();
    std::filesystem::create_directories(dir.File("Product"));
    std::filesystem::create_directories(dir.File("Auth"));
    s.Paths.AuthDatapath = dir.File("Auth/");
    s.Paths.ProjectFile = dir.File("proef.kel");
    UseEdition(kKorkel);
    port.Clear();
  }

  void UseEdition(std::string_view edition) {
    s.Program.Edition = std::string(edition);
    s.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, 1);
    s.Paths.CompDbasePath =
        JoinPath(JoinPath(JoinPath(CALDON_PROGRAM_DIR, "Data"), "Product"), s.Paths.CompDbaseFile);
  }

  // The layered product of lean beef (code 10), its derived data built.
  void MakeLayers() {
    BuildLayeredMesh(s);
    CalcElementVolumes(s);
    CalcConnections(s);
  }

  // A folder path without its final separator, in the file system's form.
  static std::string Folder(const std::string &path) {
    std::string f = NativePath(path);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
  }
  std::string Msg(int n) const { return s.Program.Lang.Message[n]; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto &m : port.messages) t.push_back(m.text);
    return t;
  }
  int Count(const std::string &method) const { return port.Count(method); }
};

} // namespace caldon::testing

#pragma once
// The edition's shipped data tree copied to a folder of the test, and its default project
// opened there, as a user's first start makes it: what the test changes (files, the component
// database) is the copy's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/app_state.h"
#include "model/component_db.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {

class CopiedData {
protected:
  TempDir dir;
  TempDir journals;

  // The edition's shipped data tree copied to a folder of the test, and the world set to it.
  void UseCopiedData(World &world) {
    namespace fs = std::filesystem;
    AppState &s = world.state;
    fs::copy(ShippedDataFolder(s), dir.path(),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    s.Paths.Datapath = dir.path();
    s.Paths.JournalDir = journals.path();
    s.Paths.ProjectFile = dir.path() + kDefaultProjectName;
    s.Paths.AuthDatapath = dir.path() + kAuthorisedFolder + "/";
    s.Paths.CompDbaseFile = ComponentDatabaseFileName(s.Program.Edition, s.Program.Language);
    s.Paths.CompDbasePath = ComponentDatabasePath(s);
  }
  // The copy's default project opened without a word.
  bool Open(World &world) {
    UseCopiedData(world);
    const bool opened = OpenProjectFile(world.state, dir.path() + kDefaultProjectName);
    EXPECT_TRUE(world.port.messages.empty()) << world.port.messages[0].text;
    world.port.Clear();
    return opened;
  }
};

} // namespace caldon::testing

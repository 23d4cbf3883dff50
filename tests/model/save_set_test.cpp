// Saves of several files across a kill, stale temporaries, and saves through links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "model/calc_settings_file.h"
#include "model/file_common.h"
#include "model/keyed_file.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "model/save_set.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::FileFixture;
using testing::ProjectFixture;
using testing::TempDir;

using Files = std::map<std::string, std::string>;

// The id of a process that has ended.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// The program's own files left in the folder tree: temporaries and journals.
std::vector<std::string> Leftovers(const std::string &root) {
  std::vector<std::string> found;
  for (const auto &e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (Contains(name, kTemporarySuffix) || Contains(name, kJournalSuffix))
      found.push_back(e.path().string());
  }
  return found;
}

struct SaveSetTest : ProjectFixture {
  void TearDown() override { SetSaveStopHook(nullptr); }

  // A change that every file of every save takes up.
  void ChangeEverything() {
    s.Doc.Project.Description = "Gewijzigd";
    s.Doc.Product.ProdDescript = "Ander blok";
    s.Doc.Process.Fases[0].Time = 90;
    s.Doc.CalcSettings.OutputFrequency = 7;
  }
  std::vector<std::string> PartFiles() const {
    return {s.Paths.ProjectFile, s.Paths.ProductFile, s.Paths.ProcesFile, s.Paths.SettingsFile};
  }
  Files Snapshot() const {
    Files f;
    for (const std::string &p : PartFiles()) f[p] = TempDir::Read(p);
    return f;
  }
  static void PutBack(const Files &files) {
    for (const auto &[path, bytes] : files) {
      fs::remove(path);
      if (!bytes.empty()) std::ofstream(path, std::ios::binary) << bytes;
    }
  }
};

struct SaveKind {
  const char *name;
  bool (*save)(AppState &);
};
const SaveKind kSaveKinds[] = {
    {"project", [](AppState &s) { return SaveProjectFile(s, s.Paths.ProjectFile); }},
    {"product", StoreProduct},
    {"process", StoreProcess},
    {"settings", SaveCalcSettings},
};

// A save cut off after any of its renames (or after storing its journal, before the first) is
// completed by the next open: every file of the set new, none left old, nothing left over.
TEST_F(SaveSetTest, ASaveCutOffAtAnyRenameIsCompletedByTheNextOpen) {
  for (const SaveKind &kind : kSaveKinds) {
    bool sawMixed = false;
    for (std::size_t stop = 0;; ++stop) {
      SCOPED_TRACE(std::string(kind.name) + " stopped after rename " + std::to_string(stop));
      MakeProject();
      for (const std::string &file : PartFiles()) fs::remove(file);
      ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
      const Files before = Snapshot();
      ChangeEverything();
      ASSERT_TRUE(kind.save(s));
      const Files after = Snapshot();
      ASSERT_NE(before, after);
      PutBack(before);

      SetSaveStopHook([stop](std::size_t renamed) { return renamed == stop; });
      const bool finished = kind.save(s);
      SetSaveStopHook(nullptr);
      if (finished) {
        EXPECT_GE(stop, 2u) << "a set of at least two files";
        break;
      }
      int olds = 0, news = 0;
      for (const auto &[path, bytes] : Snapshot())
        if (before.at(path) != after.at(path)) (bytes == before.at(path) ? olds : news)++;
      sawMixed = sawMixed || (olds > 0 && news > 0);
      EXPECT_FALSE(Leftovers(dir.path()).empty()) << "the journal waits";

      port.Clear();
      auto next = Fresh();
      ASSERT_TRUE(OpenProjectFile(*next, s.Paths.ProjectFile));
      EXPECT_EQ(Snapshot(), after);
      EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>());
    }
    EXPECT_TRUE(sawMixed) << kind.name << ": the stops fell between renames";
  }
}

// The next save in the folder completes a cut-off set as well, before it reads the files.
TEST_F(SaveSetTest, TheNextSaveCompletesACutOffSetFirst) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  s.Doc.Process.Fases[0].Time = 90;
  SetSaveStopHook([](std::size_t renamed) { return renamed == 1; });
  EXPECT_FALSE(StoreProcess(s));
  SetSaveStopHook(nullptr);
  s.Doc.CalcSettings.OutputFrequency = 7;
  ASSERT_TRUE(SaveCalcSettings(s));
  for (const std::string &file : {s.Paths.ProjectFile, s.Paths.ProcesFile})
    EXPECT_TRUE(Contains(TempDir::Read(file), "Time1=90")) << file;
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProjectFile), "OutputFrequency=7"));
  EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>());
}

// A journal is followed only when it is whole and names nothing but the program's own
// temporaries beside files in its folder; another is removed with the temporaries it names,
// and no file is replaced.
TEST_F(SaveSetTest, AJournalThatIsDamagedOrLeadsOutIsDiscarded) {
  TempDir outside;
  const std::string data = dir.path();
  fs::create_directory_symlink(outside.path(), data + "Uit");
  const long pid = ::getpid();
  const std::string tag = "." + std::to_string(pid) + ".aB3dE6" + kTemporarySuffix;
  const std::string good = SaveJournalText(
      pid, {{".proef.kel" + tag, "proef.kel"}, {"Proces/.koelen.prx" + tag, "Proces/koelen.prx"}});
  std::string damaged = good;
  damaged[damaged.find("koelen")] = 'K';
  const std::string outsidePath = outside.File("doel.kel");
  struct Case {
    const char *what;
    std::string journal;
    bool followed;
  };
  const Case cases[] = {
      {"whole", good, true},
      {"checksum wrong", damaged, false},
      {"cut short", good.substr(0, good.size() - 10), false},
      {"parent folder",
       SaveJournalText(pid,
                       {{".proef.kel" + tag, "proef.kel"}, {"../.doel.kel" + tag, "../doel.kel"}}),
       false},
      {"absolute path",
       SaveJournalText(pid, {{".proef.kel" + tag, "proef.kel"},
                             {outside.path() + ".doel.kel" + tag, outsidePath}}),
       false},
      {"link out",
       SaveJournalText(
           pid, {{".proef.kel" + tag, "proef.kel"}, {"Uit/.doel.kel" + tag, "Uit/doel.kel"}}),
       false},
      {"not a temporary",
       SaveJournalText(
           pid, {{".proef.kel" + tag, "proef.kel"}, {"Proces/notities.txt", "Proces/koelen.prx"}}),
       false},
      {"temporary of another file",
       SaveJournalText(pid, {{".proef.kel" + tag, "proef.kel"},
                             {"Proces/.ander.prx" + tag, "Proces/koelen.prx"}}),
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string project = dir.Write("proef.kel", "oud project");
    const std::string process = dir.Write("Proces/koelen.prx", "oud proces");
    const std::string notes = dir.Write("Proces/notities.txt", "van de gebruiker");
    const std::string target = outside.Write("doel.kel", "buiten");
    dir.Write(".proef.kel" + tag, "nieuw project");
    dir.Write("Proces/.koelen.prx" + tag, "nieuw proces");
    dir.Write("Proces/.ander.prx" + tag, "ander");
    const std::string outsideTemp = outside.Write(".doel.kel" + tag, "nieuw buiten");
    dir.Write(JournalName(pid), c.journal);

    EXPECT_EQ(CompleteInterruptedSaves(data), c.followed ? 1 : 0);
    EXPECT_EQ(TempDir::Read(project), c.followed ? "nieuw project" : "oud project");
    EXPECT_EQ(TempDir::Read(process), c.followed ? "nieuw proces" : "oud proces");
    EXPECT_EQ(TempDir::Read(notes), "van de gebruiker");
    EXPECT_EQ(TempDir::Read(target), "buiten");
    EXPECT_EQ(TempDir::Read(outsideTemp), "nieuw buiten") << "nothing outside is touched";
    EXPECT_FALSE(fs::exists(data + JournalName(pid)));
    EXPECT_FALSE(fs::exists(data + ".proef.kel" + tag));
    fs::remove(data + "Proces/.ander.prx" + tag);
    fs::remove(data + "Proces/.koelen.prx" + tag);
  }
}

// A temporary goes as soon as the save that made it is gone; one of a save that runs stays, as
// does one that a journal still names.
TEST_F(SaveSetTest, StaleTemporariesGoOnceTheirSaveIsGone) {
  const long ended = EndedProcess();
  const std::string folder = dir.File("Proces");
  auto temp = [&](long pid, const char *name) {
    return dir.Write("Proces/." + std::string(name) + "." + std::to_string(pid) + ".aB3dE6" +
                         kTemporarySuffix,
                     "half");
  };
  const std::string gone = temp(ended, "koelen.prx");
  const std::string running = temp(static_cast<long>(::getppid()), "koelen.prx");
  const std::string own = temp(static_cast<long>(::getpid()), "koelen.prx");
  EXPECT_EQ(RemoveStaleTemporaries(folder), 1);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(own));

  // Named by a journal of the ended save, in the data folder above: kept for its completion.
  const std::string waiting = temp(ended, "koelen.prx");
  dir.Write(JournalName(ended), "journal");
  EXPECT_EQ(RemoveStaleTemporaries(folder), 0);
  EXPECT_TRUE(fs::exists(waiting));
  fs::remove(dir.File(JournalName(ended)));
  EXPECT_EQ(RemoveStaleTemporaries(folder), 1);
}

// A save writes only the files whose content changes: the product file that the project save
// passes the active layer to is not replaced when it holds that already.
TEST_F(SaveSetTest, AFileThatKeepsItsBytesIsNotReplaced) {
  MakeProject();
  ASSERT_TRUE(StoreProduct(s));
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  auto inode = [](const std::string &path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
  };
  const auto product = inode(s.Paths.ProductFile);
  const auto process = inode(s.Paths.ProcesFile);
  s.Doc.CalcSettings.OutputFrequency = 8;
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_EQ(inode(s.Paths.ProductFile), product);
  EXPECT_EQ(inode(s.Paths.ProcesFile), process);
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.SettingsFile), "OutputFrequency=8"));
  s.Doc.Product.ActiveLayerNr = 2;
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_NE(inode(s.Paths.ProductFile), product);
}

// Every save refuses a file whose real path lies outside the data folder: through a link to a
// file elsewhere, a linked folder, or a link to nothing. A data folder that is a link itself
// is the data folder.
TEST_F(SaveSetTest, ASaveThroughALinkOutOfTheDataFolderIsRefused) {
  TempDir outside;
  enum class Place { FileLink, FolderLink, DanglingLink };
  for (const SaveKind &kind : kSaveKinds) {
    for (const Place place : {Place::FileLink, Place::FolderLink, Place::DanglingLink}) {
      SCOPED_TRACE(std::string(kind.name) + ", place " + std::to_string(static_cast<int>(place)));
      MakeProject();
      ASSERT_TRUE(StoreProduct(s));
      ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
      const Files before = Snapshot();
      // The file that a save of this kind writes besides the project file.
      const std::string file = kind.save == StoreProduct       ? s.Paths.ProductFile
                               : kind.save == StoreProcess     ? s.Paths.ProcesFile
                               : kind.save == SaveCalcSettings ? s.Paths.SettingsFile
                                                               : s.Paths.ProjectFile;
      const std::string folder = FolderOf(file).substr(0, FolderOf(file).size() - 1);
      // The project file's folder is the data folder itself (see the linked data folder).
      if (place == Place::FolderLink && file == s.Paths.ProjectFile) continue;
      const std::string elsewhere = outside.Write("elders/" + FileTitleOf(file), "buiten");
      fs::remove(file);
      if (place == Place::FileLink) {
        fs::create_symlink(elsewhere, file);
      } else if (place == Place::FolderLink) {
        fs::rename(folder, dir.File("bewaard"));
        fs::create_directory_symlink(outside.File("elders"), folder);
      } else {
        fs::create_symlink(outside.File("nergens/" + FileTitleOf(file)), file);
      }
      ChangeEverything();
      port.Clear();
      EXPECT_FALSE(kind.save(s));
      EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
      EXPECT_FALSE(fs::exists(outside.File("nergens")));
      EXPECT_EQ(Leftovers(outside.path()), std::vector<std::string>());
      ASSERT_EQ(port.messages.size(), 1u);
      const std::string &text = port.messages[0].text;
      EXPECT_EQ(text.rfind(Msg(27) + file, 0), 0u) << text;
      EXPECT_TRUE(
          Contains(text, place == Place::DanglingLink ? "niet bestaat" : "buiten de gegevensmap"))
          << text;
      // Nothing of the set was saved.
      for (const auto &[path, bytes] : before)
        if (FolderOf(path) != FolderOf(file)) {
          EXPECT_EQ(TempDir::Read(path), bytes) << path;
        }

      fs::remove(place == Place::FolderLink ? folder : file);
      if (place == Place::FolderLink) fs::rename(dir.File("bewaard"), folder);
      fs::remove_all(outside.File("elders"));
    }
  }
}

TEST_F(SaveSetTest, ALinkedDataFolderIsTheDataFolder) {
  TempDir other;
  const std::string link = other.File("data");
  fs::create_directory_symlink(dir.path(), link);
  MakeProject();
  s.Paths.Datapath = link + "/";
  BuildProjectPaths(s, true);
  s.Paths.ProjectFile = link + "/proef.kel";
  EXPECT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile))
      << (port.messages.empty() ? "" : port.messages[0].text);
  EXPECT_TRUE(Contains(TempDir::Read(dir.File("Proces/koelen.prx")), "Time1=60"));
}

// The program settings belong in their own folder: a link from there to elsewhere is refused.
TEST_F(SaveSetTest, ProgramSettingsAreNotWrittenThroughALinkOut) {
  TempDir outside;
  s.Paths.WinDir = dir.File("Win/");
  fs::create_directories(s.Paths.WinDir);
  const std::string elsewhere = outside.Write("inst.ini", "buiten");
  fs::create_symlink(elsewhere, SettingsFilePath(s));
  EXPECT_FALSE(SaveProgramSettings(s));
  EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(27) + SettingsFilePath(s), 0), 0u);
  fs::remove(SettingsFilePath(s));
  port.Clear();
  EXPECT_TRUE(SaveProgramSettings(s));
  EXPECT_TRUE(port.messages.empty());
}

} // namespace
} // namespace caldon

// Saves of several files across a kill, stale temporaries, and saves through links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "model/calc_settings_file.h"
#include "model/keyed_file.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "model/save_batch.h"
#include "model/save_set.h"
#include "model/user_folders.h"
#include "tests/model/file_fixture.h"
#include "tests/support/child_process.h"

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
std::vector<std::string> FilesLeftIn(const std::string &root) {
  std::vector<std::string> found;
  for (const auto &e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (Contains(name, kTemporarySuffix) || Contains(name, kJournalSuffix))
      found.push_back(e.path().string());
  }
  return found;
}

struct SaveSetTest : ProjectFixture {
  void TearDown() override { SaveHooks() = {}; }
  // What the saves left in the data folder and in the journal folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found = FilesLeftIn(dir.path());
    for (const std::string &f : FilesLeftIn(journals.path())) found.push_back(f);
    return found;
  }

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
  static Files Snapshot(const std::vector<std::string> &files) {
    Files f;
    for (const std::string &p : files) f[p] = TempDir::Read(p);
    return f;
  }
  Files Snapshot() const { return Snapshot(PartFiles()); }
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

      SaveHooks().stopAfterRename = [stop](std::size_t renamed) { return renamed == stop; };
      const bool finished = kind.save(s);
      SaveHooks().stopAfterRename = nullptr;
      if (finished) {
        EXPECT_GE(stop, 2u) << "a set of at least two files";
        break;
      }
      int olds = 0, news = 0;
      for (const auto &[path, bytes] : Snapshot())
        if (before.at(path) != after.at(path)) (bytes == before.at(path) ? olds : news)++;
      sawMixed = sawMixed || (olds > 0 && news > 0);
      EXPECT_FALSE(Leftovers().empty()) << "the journal waits";

      port.Clear();
      auto next = Fresh();
      ASSERT_TRUE(OpenProjectFile(*next, s.Paths.ProjectFile));
      EXPECT_EQ(Snapshot(), after);
      EXPECT_EQ(Leftovers(), std::vector<std::string>());
    }
    EXPECT_TRUE(sawMixed) << kind.name << ": the stops fell between renames";
  }
}

// The next save in the folder completes a cut-off set as well, before it reads the files.
TEST_F(SaveSetTest, TheNextSaveCompletesACutOffSetFirst) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  s.Doc.Process.Fases[0].Time = 90;
  SaveHooks().stopAfterRename = [](std::size_t renamed) { return renamed == 1; };
  EXPECT_FALSE(StoreProcess(s));
  SaveHooks().stopAfterRename = nullptr;
  s.Doc.CalcSettings.OutputFrequency = 7;
  ASSERT_TRUE(SaveCalcSettings(s));
  for (const std::string &file : {s.Paths.ProjectFile, s.Paths.ProcesFile})
    EXPECT_TRUE(Contains(TempDir::Read(file), "Time1=90")) << file;
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProjectFile), "OutputFrequency=7"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

// The real path of a file or folder of the test, without a trailing separator.
std::string RealPathOf(const std::string &folder) { return fs::canonical(folder).string(); }

// A journal's entry for a temporary and its file in a folder, the file as it stands now.
JournalEntry EntryFor(const std::string &folder, const std::string &temp, const std::string &file) {
  return {folder, temp, file, FileStateOf(JoinPath(folder, file))};
}

// A journal is followed only when it was committed, is whole and names nothing but the
// program's own temporaries beside their files in real folders; another is removed with the
// temporaries it names, and no file is replaced. One whose folder has become a link waits, and
// nothing outside is touched.
TEST_F(SaveSetTest, AJournalIsFollowedOnlyWhenWholeAndItsOwn) {
  TempDir outside;
  const std::string data = RealPathOf(dir.path());
  const std::string procesFolder = data + "/Proces";
  fs::create_directory_symlink(outside.path(), data + "/Uit");
  const long pid = EndedProcess();
  const std::string tag = "." + std::to_string(pid) + ".aB3dE6" + kTemporarySuffix;
  enum class Outcome { Followed, Discarded, Waits };
  struct Case {
    const char *what;
    std::function<std::string()> journal; // built once the files stand
    Outcome outcome;
    const char *nameEnd = ""; // ".new" while its save had not committed it
  };
  auto good = [&] {
    return SaveJournalText(pid, {EntryFor(data, ".proef.kel" + tag, "proef.kel"),
                                 EntryFor(procesFolder, ".koelen.prx" + tag, "koelen.prx")});
  };
  auto withSecond = [&](JournalEntry second) {
    return [&, second] {
      return SaveJournalText(pid, {EntryFor(data, ".proef.kel" + tag, "proef.kel"), second});
    };
  };
  const Case cases[] = {
      {"whole", good, Outcome::Followed},
      {"whole but never committed", good, Outcome::Discarded, ".new"},
      {"checksum wrong",
       [&] {
         std::string text = good();
         text[text.find("koelen")] = 'K';
         return text;
       },
       Outcome::Discarded},
      {"cut short", [&] { return good().substr(0, good().size() - 10); }, Outcome::Discarded},
      {"relative folder", withSecond({"Proces", ".koelen.prx" + tag, "koelen.prx", {}}),
       Outcome::Discarded},
      {"folder with ..", withSecond({procesFolder + "/..", ".proef.kel" + tag, "proef.kel", {}}),
       Outcome::Discarded},
      {"temporary in another folder",
       withSecond({procesFolder, "../.koelen.prx" + tag, "koelen.prx", {}}), Outcome::Discarded},
      {"not a temporary", withSecond({procesFolder, "notities.txt", "koelen.prx", {}}),
       Outcome::Discarded},
      {"temporary of another file",
       withSecond({procesFolder, ".ander.prx" + tag, "koelen.prx", {}}), Outcome::Discarded},
      {"folder become a link", withSecond({data + "/Uit", ".doel.kel" + tag, "doel.kel", {}}),
       Outcome::Waits},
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
    journals.Write(JournalFileName(pid, "Qw3rTy") + c.nameEnd, c.journal());

    const CompletedSaves done = CompleteInterruptedSaves(journals.path());
    const bool followed = c.outcome == Outcome::Followed;
    EXPECT_EQ(done.completed, followed ? 1 : 0);
    EXPECT_EQ(done.unfinished.size(), c.outcome == Outcome::Waits ? 1u : 0u);
    EXPECT_EQ(TempDir::Read(project),
              c.outcome == Outcome::Discarded ? "oud project" : "nieuw project");
    EXPECT_EQ(TempDir::Read(process), followed ? "nieuw proces" : "oud proces");
    EXPECT_EQ(TempDir::Read(notes), "van de gebruiker");
    EXPECT_EQ(TempDir::Read(target), "buiten");
    EXPECT_EQ(TempDir::Read(outsideTemp), "nieuw buiten") << "nothing outside is touched";
    EXPECT_FALSE(fs::exists(dir.File(".proef.kel" + tag)) && c.outcome == Outcome::Discarded)
        << "a discarded journal's temporaries go";
    EXPECT_EQ(fs::is_empty(journals.path()), c.outcome != Outcome::Waits);
    for (const auto &e : fs::directory_iterator(journals.path())) fs::remove(e.path());
    for (const char *temp : {".proef.kel", "Proces/.koelen.prx", "Proces/.ander.prx"})
      fs::remove(dir.File(temp + tag));
  }
}

// A journal whose save was cut off before its commit removes the temporaries it names only
// where no save holds them, and follows no link: a temporary that is a link goes as a link,
// and a folder that has become a link is not entered.
TEST_F(SaveSetTest, AJournalNeverCommittedRemovesOnlyWhatNoSaveHolds) {
  TempDir stick, outside;
  const long pid = EndedProcess();
  const std::string tag = "." + std::to_string(pid) + ".aB3dE6" + kTemporarySuffix;
  const std::string folder = RealPathOf(stick.path());
  const std::string held = stick.Write(".a.kel" + tag, "vast");
  const std::string loose = stick.Write(".b.kel" + tag, "los");
  const std::string target = outside.Write("doel.kel", "buiten");
  const std::string link = stick.File(".c.kel" + tag);
  fs::create_symlink(target, link);
  const std::string beyond = outside.Write("weg/.d.kel" + tag, "buiten");
  fs::create_directory_symlink(outside.File("weg"), stick.File("weg"));
  const int lock = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  journals.Write(JournalFileName(pid, "Qw3rTy") + ".new",
                 SaveJournalText(pid, {{folder, ".a.kel" + tag, "a.kel", {}},
                                       {folder, ".b.kel" + tag, "b.kel", {}},
                                       {folder, ".c.kel" + tag, "c.kel", {}},
                                       {folder + "/weg", ".d.kel" + tag, "d.kel", {}}}));

  const CompletedSaves done = CompleteInterruptedSaves(journals.path());
  EXPECT_EQ(done.completed, 0);
  EXPECT_TRUE(done.unfinished.empty());
  EXPECT_TRUE(fs::is_empty(journals.path()));
  EXPECT_FALSE(fs::exists(loose));
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(TempDir::Read(target), "buiten");
  EXPECT_EQ(TempDir::Read(beyond), "buiten");
  EXPECT_EQ(TempDir::Read(held), "vast") << "a save holds it";
  for (const char *file : {"a.kel", "b.kel", "c.kel"}) EXPECT_FALSE(fs::exists(stick.File(file)));
  ::close(lock);
  EXPECT_EQ(RemoveStaleTemporaries(stick.path(), journals.path()), 1);
}

// A journal never committed whose folder is not there now (a stick taken out) waits for it: once
// the folder is back, the next completion removes its temporary and then the journal.
TEST_F(SaveSetTest, AJournalNeverCommittedWaitsForAFolderThatIsAway) {
  TempDir root;
  const long pid = EndedProcess();
  const std::string tag = "." + std::to_string(pid) + ".aB3dE6" + kTemporarySuffix;
  const std::string stick = RealPathOf(root.path()) + "/stick";
  const std::string away = RealPathOf(root.path()) + "/uitgenomen";
  const std::string inData = dir.Write(".proef.kel" + tag, "nieuw");
  const std::string onStick = root.Write("stick/.doel.kel" + tag, "nieuw");
  const std::string journal = journals.File(JournalFileName(pid, "Qw3rTy") + ".new");
  journals.Write(
      FileTitleOf(journal),
      SaveJournalText(pid, {{RealPathOf(dir.path()), ".proef.kel" + tag, "proef.kel", {}},
                            {stick, ".doel.kel" + tag, "doel.kel", {}}}));
  fs::rename(stick, away);

  EXPECT_EQ(CompleteInterruptedSaves(journals.path()).unfinished.size(), 0u) << "nothing to tell";
  EXPECT_FALSE(fs::exists(inData));
  EXPECT_TRUE(fs::exists(journal)) << "kept while the stick is away";

  fs::rename(away, stick);
  port.Clear();
  FinishInterruptedSavesAtStart(s);
  EXPECT_EQ(FilesLeftIn(root.path()), std::vector<std::string>());
  EXPECT_TRUE(fs::is_empty(journals.path()));
  EXPECT_EQ(Texts(), std::vector<std::string>());
}

// A temporary goes once no save holds it and its process is gone; one of a save that runs
// stays, as does one that a journal still names. A temporary that is a link goes without
// being followed.
TEST_F(SaveSetTest, StaleTemporariesGoOnceNoSaveHoldsThem) {
  TempDir outside;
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
  const std::string held = temp(ended, "held.prx");
  const int lock = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const std::string elsewhere = outside.Write("doel.prx", "buiten");
  const std::string link =
      dir.File("Proces/.link.prx." + std::to_string(ended) + ".aB3dE6" + kTemporarySuffix);
  fs::create_symlink(elsewhere, link);

  EXPECT_EQ(RemoveStaleTemporaries(folder, journals.path()), 2);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(own));
  EXPECT_TRUE(fs::exists(held)) << "its save holds it";
  ::close(lock);
  EXPECT_EQ(RemoveStaleTemporaries(folder, journals.path()), 1);

  // Named by a journal that waits for its completion: kept until the journal goes.
  const std::string waiting = temp(ended, "koelen.prx");
  const std::string journal = journals.Write(
      JournalFileName(ended, "Qw3rTy"),
      SaveJournalText(ended, {EntryFor(RealPathOf(folder), FileTitleOf(waiting), "koelen.prx")}));
  EXPECT_EQ(RemoveStaleTemporaries(folder, journals.path()), 0);
  EXPECT_TRUE(fs::exists(waiting));
  fs::remove(journal);
  EXPECT_EQ(RemoveStaleTemporaries(folder, journals.path()), 1);
}

// The start clears what cut-off saves left in the data folder and its part folders, where no
// open or save may look for a long time, and in the folder of the program's settings file.
TEST_F(SaveSetTest, TheStartClearsStaleTemporariesOfThePartFolders) {
  const long ended = EndedProcess();
  const std::string tag = "." + std::to_string(ended) + ".aB3dE6" + kTemporarySuffix;
  for (const char *folder : {"", "Product/", "Proces/", "Calc/", "Report/"})
    dir.Write(std::string(folder) + ".x.kel" + tag, "half");
  TempDir settings;
  s.Paths.WinDir = settings.path();
  const std::string settingsTemp = settings.Write(".caldon.ini" + tag, "half");
  const std::string settingsFile = settings.Write("caldon.ini", "[Settings]");
  FinishInterruptedSavesAtStart(s);
  EXPECT_EQ(Leftovers(), std::vector<std::string>());
  EXPECT_FALSE(fs::exists(settingsTemp));
  EXPECT_EQ(TempDir::Read(settingsFile), "[Settings]");
  EXPECT_EQ(Texts(), std::vector<std::string>());
}

// Whether a save still runs is told by the lock on its journal, not by the process id in its
// name: a journal whose process id belongs to a running process but whose lock is free is
// completed; one whose lock is held waits. What stands in the journal folder under a
// journal's name but is no file (a folder, a link) is removed, never followed.
TEST_F(SaveSetTest, AJournalIsJudgedByItsLockNotItsProcessId) {
  TempDir outside;
  const long alive = static_cast<long>(::getppid());
  const std::string data = RealPathOf(dir.path());
  const std::string tag = "." + std::to_string(alive) + ".aB3dE6" + kTemporarySuffix;
  auto cutOffSet = [&] {
    const std::string project = dir.Write("proef.kel", "oud project");
    const std::string process = dir.Write("Proces/koelen.prx", "oud proces");
    dir.Write(".proef.kel" + tag, "nieuw project");
    dir.Write("Proces/.koelen.prx" + tag, "nieuw proces");
    return journals.Write(
        JournalFileName(alive, "Qw3rTy"),
        SaveJournalText(alive, {EntryFor(data, ".proef.kel" + tag, "proef.kel"),
                                EntryFor(data + "/Proces", ".koelen.prx" + tag, "koelen.prx")}));
  };

  const std::string journal = cutOffSet();
  const int lock = ::open(journal.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  EXPECT_EQ(CompleteInterruptedSaves(journals.path()).completed, 0) << "its save runs";
  EXPECT_EQ(TempDir::Read(dir.File("proef.kel")), "oud project");
  EXPECT_TRUE(fs::exists(journal));
  ::close(lock);

  const std::string elsewhere = outside.Write("buiten.txt", "buiten");
  fs::create_symlink(elsewhere, journals.File(JournalFileName(alive, "L1nkEd")));
  journals.Write(JournalFileName(alive, "F0ldEr") + "/inhoud", "iets");
  const CompletedSaves done = CompleteInterruptedSaves(journals.path());
  EXPECT_EQ(done.completed, 1);
  EXPECT_TRUE(done.unfinished.empty());
  EXPECT_EQ(TempDir::Read(dir.File("proef.kel")), "nieuw project");
  EXPECT_EQ(TempDir::Read(dir.File("Proces/koelen.prx")), "nieuw proces");
  EXPECT_TRUE(fs::is_empty(journals.path()));
  EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
}

// A journal folder that others may write to, or that is a link, could hold forged journals:
// a set is not saved through it, and the message names it.
TEST_F(SaveSetTest, AJournalFolderThatIsNotTheUsersAloneIsNotUsed) {
  TempDir other;
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link" : "writable by all");
    const std::string folder = other.File(link ? "link" : "open");
    if (link) {
      fs::create_directory_symlink(other.File("real"), folder);
      fs::create_directories(other.File("real"));
    } else {
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::all);
    }
    MakeProject();
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    const Files before = Snapshot();
    s.Paths.JournalDir = folder;
    ChangeEverything();
    port.Clear();
    EXPECT_FALSE(SaveProjectFile(s, s.Paths.ProjectFile));
    s.Paths.JournalDir = journals.path();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(Contains(port.messages[0].text, "opslagjournalen (" + folder + ")"))
        << port.messages[0].text;
    EXPECT_EQ(FilesLeftIn(other.path()), std::vector<std::string>());
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
  }
}

// A set cut off after any of its renames is completed at the next start wherever its files
// lie: in the data folder, saved as a project beside the data folder, or on another branch of
// the tree. The next start opens another project, a later save replaces one file of the set,
// and the first project is opened last: nothing newer is replaced, the set is whole, and
// nothing of the save is left over.
TEST_F(SaveSetTest, AnInterruptedSetIsCompletedWhereverItsFilesLie) {
  TempDir root;
  const std::string data = root.File("home/data/");
  for (const char *f : {"Product", "Proces", "Calc", "Report"}) fs::create_directories(data + f);
  struct Place {
    const char *name;
    std::string folder; // of the project saved
  };
  const Place places[] = {{"data folder", data},
                          {"beside the data folder", root.File("home/elders/")},
                          {"another branch", root.File("media/stick/")}};
  for (const Place &place : places) {
    fs::create_directories(place.folder);
    const std::string first = place.folder + "proef.kel";
    std::vector<SaveKind> kinds = {
        {"save as", [](AppState &st) { return SaveProjectFile(st, st.Paths.ProjectFile); }}};
    if (place.folder == data) kinds.assign(std::begin(kSaveKinds), std::end(kSaveKinds));
    for (const SaveKind &kind : kinds) {
      for (std::size_t stop = 0;; ++stop) {
        SCOPED_TRACE(std::string(place.name) + ", " + kind.name + ", stopped after rename " +
                     std::to_string(stop));
        s.Paths.Datapath = data;
        MakeProject();
        s.Paths.ProjectFile = first;
        ASSERT_TRUE(SaveProjectFile(s, data + "ander.kel"));
        ASSERT_TRUE(SaveProjectFile(s, first));
        const std::vector<std::string> files = {first, s.Paths.ProductFile, s.Paths.ProcesFile,
                                                s.Paths.SettingsFile};
        const Files before = Snapshot(files);
        ChangeEverything();
        ASSERT_TRUE(kind.save(s));
        const Files after = Snapshot(files);
        PutBack(before);
        SaveHooks().stopAfterRename = [stop](std::size_t renamed) { return renamed == stop; };
        const bool finished = kind.save(s);
        SaveHooks().stopAfterRename = nullptr;
        if (finished) break;
        port.Clear();

        // The next start opens another project and saves its process.
        auto next = Fresh();
        ASSERT_TRUE(OpenProjectFile(*next, data + "ander.kel"));
        next->Paths.ProjectFile = data + "ander.kel";
        next->Doc.Process.Fases[0].Time = 120;
        ASSERT_TRUE(StoreProcess(*next));
        const std::string later = TempDir::Read(s.Paths.ProcesFile);
        ASSERT_TRUE(Contains(later, "Time1=120"));

        auto last = Fresh();
        ASSERT_TRUE(OpenProjectFile(*last, first));
        EXPECT_EQ(TempDir::Read(s.Paths.ProcesFile), later) << "the later save stands";
        for (const auto &[path, bytes] : Snapshot(files))
          if (path != s.Paths.ProcesFile) {
            EXPECT_EQ(bytes, after.at(path)) << path;
          }
        EXPECT_EQ(FilesLeftIn(root.path()), std::vector<std::string>());
        EXPECT_TRUE(fs::is_empty(journals.path()));
        EXPECT_EQ(Texts(), std::vector<std::string>());
      }
    }
  }
}

// A save cut off after any of its temporaries, before its journal was committed, leaves
// nothing at the next start wherever its files lie: the temporaries beside the data folder and
// on another branch of the tree go as well as those in it, the journal goes, and the set is
// never rolled forward, not even with every temporary written. A single file is the same.
TEST_F(SaveSetTest, ASaveCutOffBeforeItsCommitLeavesNothingAfterTheNextStart) {
  TempDir root;
  const std::string data = root.File("home/data/");
  for (const char *f : {"Product", "Proces", "Calc", "Report"}) fs::create_directories(data + f);
  const std::string places[] = {data, root.File("home/elders/"), root.File("media/stick/")};
  for (const std::string &folder : places) {
    fs::create_directories(folder);
    for (const bool single : {false, true}) {
      for (std::size_t stop = 1;; ++stop) {
        SCOPED_TRACE(folder + (single ? ", one file" : ", a set") + ", stopped after temporary " +
                     std::to_string(stop));
        s.Paths.Datapath = data;
        MakeProject();
        const std::string first = folder + "proef.kel";
        s.Paths.ProjectFile = first;
        ASSERT_TRUE(SaveProjectFile(s, first));
        const std::string notes = folder + "notities.rtf";
        std::ofstream(notes, std::ios::binary | std::ios::trunc) << "oud";
        const std::vector<std::string> files =
            single ? std::vector<std::string>{notes}
                   : std::vector<std::string>{first, s.Paths.ProductFile, s.Paths.ProcesFile,
                                              s.Paths.SettingsFile};
        const Files before = Snapshot(files);
        SaveHooks().stopAfterTemporary = [stop](std::size_t written) { return written == stop; };
        bool finished = false;
        if (single) {
          FileBatch batch(s);
          batch.Put(notes, "nieuw");
          finished = batch.Commit();
        } else {
          ChangeEverything();
          finished = SaveProjectFile(s, first);
        }
        SaveHooks().stopAfterTemporary = nullptr;
        if (finished) {
          EXPECT_GE(stop, single ? 2u : 3u) << "the save was cut off after each temporary";
          break;
        }
        EXPECT_FALSE(FilesLeftIn(root.path()).empty()) << "the temporaries stand";
        EXPECT_FALSE(fs::is_empty(journals.path())) << "the journal stands";

        port.Clear();
        auto next = Fresh();
        FinishInterruptedSavesAtStart(*next);
        EXPECT_EQ(Snapshot(files), before);
        EXPECT_EQ(FilesLeftIn(root.path()), std::vector<std::string>());
        EXPECT_TRUE(fs::is_empty(journals.path()));
        EXPECT_EQ(Texts(), std::vector<std::string>());
      }
    }
  }
}

// Another program's start, open or save while a save runs leaves what that save has made: its
// journal, not yet committed, and its temporaries on every branch stay, and the save ends
// whole.
TEST_F(SaveSetTest, WhatARunningSaveHasMadeIsNeverTouched) {
  TempDir stick;
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  const std::string first = stick.File("proef.kel");
  s.Paths.ProjectFile = first;
  ASSERT_TRUE(SaveProjectFile(s, first));
  std::vector<std::string> made, afterOthers;
  SaveHooks().beforeWrite = [&](const std::string &path) {
    if (FileTitleOf(path) != FileTitleOf(s.Paths.SettingsFile)) return;
    made = Leftovers();
    for (const std::string &f : FilesLeftIn(stick.path())) made.push_back(f);
    auto other = Fresh();
    FinishInterruptedSavesAtStart(*other);
    ASSERT_TRUE(OpenProjectFile(*Fresh(), first));
    RemoveStaleTemporaries(stick.path(), journals.path());
    afterOthers = Leftovers();
    for (const std::string &f : FilesLeftIn(stick.path())) afterOthers.push_back(f);
  };
  ChangeEverything();
  port.Clear();
  ASSERT_TRUE(SaveProjectFile(s, first));
  SaveHooks().beforeWrite = nullptr;
  EXPECT_EQ(afterOthers, made);
  ASSERT_FALSE(FilesLeftIn(stick.path()).empty() && made.empty());
  EXPECT_TRUE(std::any_of(made.begin(), made.end(), [&](const std::string &f) {
    return f.rfind(stick.path(), 0) == 0;
  })) << "a temporary on the other branch stood";
  EXPECT_TRUE(Contains(TempDir::Read(first), "OutputFrequency=7"));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.SettingsFile), "OutputFrequency=7"));
  EXPECT_EQ(FilesLeftIn(stick.path()), std::vector<std::string>());
  EXPECT_EQ(Leftovers(), std::vector<std::string>());
  EXPECT_EQ(Texts(), std::vector<std::string>());
}

// The journals that the earlier versions kept beside the files of a set (".caldon-save.<process
// id>.journal", ".new" while written) are no use now: the start removes them from the data
// folder once their process is gone (or it is older than a save can take), a link as a link.
// A young one whose process runs, a folder of that name and a name that is not theirs stay.
TEST_F(SaveSetTest, TheStartRemovesJournalsOfTheEarlierVersions) {
  TempDir outside;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  const std::string elsewhere = outside.Write("doel.txt", "buiten");
  struct Case {
    std::string name;
    enum { File, Link, Folder } kind;
    bool old;
    bool goes;
  };
  const Case cases[] = {
      {".caldon-save." + ended + ".journal", Case::File, false, true},
      {"Proces/.caldon-save." + ended + ".journal.new", Case::File, false, true},
      {"Calc/.caldon-save." + ended + "1.journal", Case::Link, false, true},
      {".caldon-save." + running + ".journal", Case::File, false, false},
      {"Report/.caldon-save." + running + ".journal", Case::File, true, true},
      {"Product/.caldon-save." + ended + "2.journal", Case::Folder, false, false},
      {".caldon-save.notities.journal", Case::File, false, false},
  };
  for (const Case &c : cases) {
    if (c.kind == Case::File) dir.Write(c.name, "caldon save journal 1\n");
    if (c.kind == Case::Link) fs::create_symlink(elsewhere, dir.File(c.name));
    if (c.kind == Case::Folder) fs::create_directories(dir.File(c.name));
    if (c.old)
      fs::last_write_time(dir.File(c.name), fs::file_time_type::clock::now() -
                                                std::chrono::seconds(2 * kStaleTemporarySeconds));
  }
  FinishInterruptedSavesAtStart(s);
  for (const Case &c : cases)
    EXPECT_EQ(fs::symlink_status(dir.File(c.name)).type() == fs::file_type::not_found, c.goes)
        << c.name;
  EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
  EXPECT_EQ(Texts(), std::vector<std::string>());
}

// A file that changed after the journal was stored belongs to a later save: the completion
// leaves it as it is and drops the temporary, whether the file was replaced, changed in place
// or removed.
TEST_F(SaveSetTest, AFileChangedAfterItsJournalIsKept) {
  struct Case {
    const char *what;
    std::function<void(const std::string &)> change;
    const char *expected; // nullptr: the file is absent
  };
  const Case cases[] = {
      {"replaced",
       [](const std::string &path) {
         std::ofstream(path + ".x", std::ios::binary) << "van elders";
         fs::rename(path + ".x", path);
       },
       "van elders"},
      {"changed in place",
       [](const std::string &path) {
         std::ofstream(path, std::ios::binary | std::ios::trunc) << "ter plekke";
       },
       "ter plekke"},
      {"removed", [](const std::string &path) { fs::remove(path); }, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    MakeProject();
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    s.Doc.Process.Fases[0].Time = 90;
    SaveHooks().stopAfterRename = [](std::size_t renamed) { return renamed == 1; };
    EXPECT_FALSE(StoreProcess(s));
    SaveHooks().stopAfterRename = nullptr;
    c.change(s.Paths.ProcesFile);
    port.Clear();
    auto next = Fresh();
    ASSERT_TRUE(OpenProjectFile(*next, s.Paths.ProjectFile));
    EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProjectFile), "Time1=90"));
    if (c.expected)
      EXPECT_EQ(TempDir::Read(s.Paths.ProcesFile), c.expected);
    else
      EXPECT_FALSE(fs::exists(s.Paths.ProcesFile));
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
    EXPECT_EQ(Texts(), std::vector<std::string>());
  }
}

// A link put in after the save's check, while the set's first files are written, is not
// followed: one over the file is replaced by the new file, one over its folder refuses the
// save before anything is replaced. The file outside is untouched either way.
TEST_F(SaveSetTest, ALinkPutInAfterTheCheckIsNotFollowed) {
  TempDir outside;
  for (const bool folderLink : {false, true}) {
    SCOPED_TRACE(folderLink ? "link over the folder" : "link over the file");
    MakeProject();
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    const Files before = Snapshot();
    const std::string settings = s.Paths.SettingsFile;
    const std::string calc = dir.File("Calc");
    const std::string elsewhere = outside.Write(FileTitleOf(settings), "buiten");
    SaveHooks().beforeWrite = [&](const std::string &path) {
      if (FileTitleOf(path) != FileTitleOf(settings)) return;
      if (folderLink) {
        fs::rename(calc, dir.File("bewaard"));
        fs::create_directory_symlink(outside.path(), calc);
      } else {
        fs::remove(settings);
        fs::create_symlink(elsewhere, settings);
      }
    };
    ChangeEverything();
    port.Clear();
    EXPECT_EQ(SaveProjectFile(s, s.Paths.ProjectFile), !folderLink);
    SaveHooks().beforeWrite = nullptr;
    EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
    EXPECT_EQ(FilesLeftIn(outside.path()), std::vector<std::string>());
    if (folderLink) {
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_TRUE(Contains(port.messages[0].text, "buiten de gegevensmap"))
          << port.messages[0].text;
      fs::remove(calc);
      fs::rename(dir.File("bewaard"), calc);
      EXPECT_EQ(Snapshot(), before) << "nothing of the set was replaced";
    } else {
      EXPECT_EQ(Texts(), std::vector<std::string>());
      EXPECT_FALSE(fs::is_symlink(settings));
      EXPECT_TRUE(Contains(TempDir::Read(settings), "OutputFrequency=7"));
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
  }
}

// A completion that a folder refuses keeps its journal and says so once, naming the files and
// the folder; each later open of the set says that its files may not belong together; once the
// folder may be written to, the next open completes the set without a word.
TEST_F(SaveSetTest, ACompletionThatCannotFinishKeepsItsJournalAndSaysSoOnce) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, dir.File("ander.kel")));
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  const Files before = Snapshot();
  ChangeEverything();
  SaveHooks().stopAfterRename = [](std::size_t renamed) { return renamed == 1; };
  EXPECT_FALSE(SaveProjectFile(s, s.Paths.ProjectFile));
  SaveHooks().stopAfterRename = nullptr;
  const std::string calc = RealPathOf(dir.File("Calc"));
  // Calc may not be written to: its rename fails as on a read-only file system.
  SaveHooks().completionRename = [&calc](const std::string &folder) { return folder == calc; };

  port.Clear();
  ASSERT_TRUE(OpenProjectFile(*Fresh(), s.Paths.ProjectFile));
  ASSERT_EQ(port.messages.size(), 1u);
  const std::string told = port.messages[0].text;
  EXPECT_TRUE(Contains(told, "kon niet worden afgemaakt")) << told;
  EXPECT_TRUE(Contains(told, "in de map " + calc + " kon niet")) << told;
  EXPECT_TRUE(Contains(told, RealPathOf(s.Paths.SettingsFile))) << told;
  EXPECT_TRUE(Contains(told, RealPathOf(s.Paths.ProjectFile))) << told;
  EXPECT_EQ(TempDir::Read(s.Paths.SettingsFile), before.at(s.Paths.SettingsFile));
  EXPECT_FALSE(fs::is_empty(journals.path())) << "the journal is kept";

  for (int open = 0; open < 2; ++open) {
    port.Clear();
    ASSERT_TRUE(OpenProjectFile(*Fresh(), s.Paths.ProjectFile));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(Contains(port.messages[0].text, "horen mogelijk niet bij elkaar"));
    EXPECT_FALSE(Contains(port.messages[0].text, "in de map")) << "the refusal is told once";
  }
  // An open of a project that is no file of the set says nothing.
  port.Clear();
  ASSERT_TRUE(OpenProjectFile(*Fresh(), dir.File("ander.kel")));
  EXPECT_EQ(Texts(), std::vector<std::string>());

  SaveHooks().completionRename = nullptr;
  port.Clear();
  ASSERT_TRUE(OpenProjectFile(*Fresh(), s.Paths.ProjectFile));
  EXPECT_EQ(Texts(), std::vector<std::string>());
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.SettingsFile), "OutputFrequency=7"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

// The user and group id of the user "nobody": another user of the machine.
uid_t NobodyId() {
  const passwd *nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 65534;
}

// A set cut off after its commit, and what the next start may meet before it: a journal folder
// that is not the user's alone (open to the group or to all, another owner's, a link), another
// user's start in a data folder that both may write to, a folder that refuses the rename, a
// folder put under a temporary's name. While the journals cannot be read no temporary goes and
// the user is told once that a save waits; another user's start leaves what is not its own; a
// start and the open after it tell of a set once; a folder under a temporary's name stays with
// what is in it. Once the folder is right again, the next start completes the set without a
// word.
TEST_F(SaveSetTest, ACutOffSetOutlastsWhatTheNextStartMeets) {
  const std::string journalFolder = RealPathOf(journals.path());
  const std::string moved = journalFolder + "-echt";
  const std::string calc = RealPathOf(dir.File("Calc"));
  struct Case {
    const char *what;
    std::function<void()> meet, mend;
    std::string told; // in the one message of the start and the open after it; empty: none
    bool whole; // the set is completed; else all but the settings file, whose new content went
    bool needsRoot = false;
  };
  const Case cases[] = {
      {"journal folder open to all", [&] { fs::permissions(journalFolder, fs::perms::all); },
       [&] { fs::permissions(journalFolder, fs::perms::owner_all); }, "wacht", true},
      {"journal folder open to the group",
       [&] { fs::permissions(journalFolder, fs::perms::owner_all | fs::perms::group_all); },
       [&] { fs::permissions(journalFolder, fs::perms::owner_all); }, "wacht", true},
      {"journal folder a link",
       [&] {
         fs::rename(journalFolder, moved);
         fs::create_directory_symlink(moved, journalFolder);
       },
       [&] {
         fs::remove(journalFolder);
         fs::rename(moved, journalFolder);
       },
       "wacht", true},
      {"journal folder of another owner",
       [&] { ASSERT_EQ(::chown(journalFolder.c_str(), NobodyId(), NobodyId()), 0); },
       [&] { ASSERT_EQ(::chown(journalFolder.c_str(), 0, 0), 0); }, "wacht", true, true},
      {"another user's start in the shared data folder",
       [&] {
         fs::permissions(dir.path(), fs::perms::all);
         for (const auto &e : fs::recursive_directory_iterator(dir.path()))
           if (e.is_directory()) fs::permissions(e.path(), fs::perms::all);
         TempDir other;
         fs::permissions(other.path(), fs::perms::all);
         // The other user, with a journal folder of its own.
         const testing::ChildEnd end = testing::RunInChild([&](int) {
           if (::setgid(NobodyId()) != 0 || ::setuid(NobodyId()) != 0) return 2;
           auto start = Fresh();
           start->Paths.JournalDir = other.File("journals");
           FinishInterruptedSavesAtStart(*start);
           return 0;
         });
         ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0);
       },
       [] {}, "", true, true},
      {"a folder that refuses the rename",
       [&] { SaveHooks().completionRename = [&](const std::string &f) { return f == calc; }; },
       [] { SaveHooks().completionRename = nullptr; }, "in de map " + calc + " kon niet", true},
      {"a folder under a temporary's name",
       [&] {
         for (const std::string &f : FilesLeftIn(dir.path()))
           if (FolderOf(f) == calc + "/") {
             fs::remove(f);
             fs::create_directories(f);
             std::ofstream(f + "/notitie", std::ios::binary) << "van de gebruiker";
           }
       },
       [] {}, "is verdwenen", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue; // another user takes root to be
    MakeProject();
    for (const std::string &file : PartFiles()) fs::remove(file);
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    const Files before = Snapshot();
    ChangeEverything();
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    const Files after = Snapshot();
    PutBack(before);
    SaveHooks().stopAfterRename = [](std::size_t renamed) { return renamed == 1; };
    ASSERT_FALSE(SaveProjectFile(s, s.Paths.ProjectFile));
    SaveHooks().stopAfterRename = nullptr;
    const Files cut = Snapshot();
    const std::vector<std::string> temporaries = FilesLeftIn(dir.path());
    // The kill was long ago: no process or age keeps the temporaries from a sweep.
    for (const std::string &f : temporaries)
      fs::last_write_time(f, fs::file_time_type::clock::now() -
                                 std::chrono::seconds(2 * kStaleTemporarySeconds));
    ASSERT_TRUE(std::any_of(temporaries.begin(), temporaries.end(), [&](const std::string &f) {
      return FolderOf(f) == calc + "/";
    })) << "the settings file's temporary waits";

    c.meet();
    if (c.whole) {
      EXPECT_EQ(FilesLeftIn(dir.path()), temporaries) << "no temporary went";
    }
    port.Clear();
    auto next = Fresh();
    FinishInterruptedSavesAtStart(*next);
    ASSERT_TRUE(OpenProjectFile(*next, s.Paths.ProjectFile));
    if (c.told.empty()) {
      EXPECT_EQ(Texts(), std::vector<std::string>());
    } else {
      ASSERT_EQ(port.messages.size(), 1u) << "told once";
      EXPECT_TRUE(Contains(port.messages[0].text, c.told)) << port.messages[0].text;
    }
    c.mend();

    port.Clear();
    auto later = Fresh();
    FinishInterruptedSavesAtStart(*later);
    ASSERT_TRUE(OpenProjectFile(*later, s.Paths.ProjectFile));
    EXPECT_EQ(Texts(), std::vector<std::string>());
    Files expected = after;
    if (!c.whole) expected[s.Paths.SettingsFile] = cut.at(s.Paths.SettingsFile);
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_TRUE(fs::is_empty(journals.path()));
    if (c.whole) {
      EXPECT_EQ(FilesLeftIn(dir.path()), std::vector<std::string>());
    } else {
      ASSERT_EQ(FilesLeftIn(dir.path()).size(), 1u) << "the folder stays";
      EXPECT_EQ(TempDir::Read(FilesLeftIn(dir.path())[0] + "/notitie"), "van de gebruiker");
      fs::remove_all(FilesLeftIn(dir.path())[0]);
    }
  }
}

// A save that the system cuts short, in a program that ignores the file-size signal as the
// program does from its start: a file-size limit below the size of a file of the set (the
// write fails with EFBIG), or a journal that cannot be written (the same fault as a full disk
// or quota). The program goes on, the save says what could not be written, every old file
// stands byte for byte and nothing of the save is left over.
TEST_F(SaveSetTest, ASaveTheSystemCutsShortKeepsTheOldFilesAndSaysWhy) {
  struct Case {
    const char *what;
    rlim_t limit; // bytes a file may hold
    std::string told;
  };
  const Case cases[] = {
      {"a file larger than the limit", 8192, "kon niet worden geschreven (is de schijf vol?)"},
      {"a journal that cannot be written", 16,
       "Het opslagjournaal kon niet worden geschreven in de map " + journals.path()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    MakeProject();
    MakeProduct(8, 8, 4); // a product file of some 40 kB
    ASSERT_TRUE(StoreProduct(s));
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    const Files before = Snapshot();
    ASSERT_GT(before.at(s.Paths.ProductFile).size(), 4 * c.limit);
    ChangeEverything();
    port.Clear();
    const testing::ChildEnd end = testing::RunInChild([&](int out) {
      IgnoreFileSizeSignal();
      const rlimit limit{c.limit, c.limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const bool saved = StoreProduct(s);
      for (const std::string &text : Texts()) testing::TellParent(out, text);
      return saved ? 1 : 0;
    });
    ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
    EXPECT_EQ(WEXITSTATUS(end.status), 0) << "the save failed";
    EXPECT_TRUE(Contains(end.told, c.told)) << end.told;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
  }
}

// The journal folder that a message names is a real folder whatever HOME holds: unset, the
// home of the user database; the root, no doubled separator.
TEST_F(SaveSetTest, TheJournalFolderIsARealFolderWhateverHomeSays) {
  const char *home = std::getenv("HOME");
  const char *state = std::getenv("XDG_STATE_HOME");
  const std::string kept[] = {home ? home : "", state ? state : ""};
  ::unsetenv("XDG_STATE_HOME");
  const passwd *user = ::getpwuid(::geteuid());
  ASSERT_NE(user, nullptr);
  struct Case {
    const char *home; // nullptr: unset
    std::string folder;
  };
  const Case cases[] = {
      {nullptr, std::string(user->pw_dir) + "/.local/state/caldon"},
      {"/", "/.local/state/caldon"},
      {"/home/proef/", "/home/proef/.local/state/caldon"},
  };
  for (const Case &c : cases) {
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    EXPECT_EQ(SaveJournalFolder(), c.folder) << (c.home ? c.home : "unset");
  }
  if (home) ::setenv("HOME", kept[0].c_str(), 1);
  if (state) ::setenv("XDG_STATE_HOME", kept[1].c_str(), 1);
}

// A journal folder of another user (HOME names that user's home): the start cannot know of any
// save of this user's that waits there, so it says that the folder cannot be used, not that a
// save waits; whether it cannot even open the folder or finds that user's own journals in it.
// Nothing in it is touched.
TEST_F(SaveSetTest, AnotherUsersJournalFolderIsNamedAsOneThatCannotBeUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user takes root to be";
  TempDir other; // the other user's (root's) home
  fs::permissions(other.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  struct Case {
    const char *what;
    fs::perms mode;
    bool journal; // the folder holds a journal of that user's
  } cases[] = {
      {"a folder this user cannot open", fs::perms::owner_all, false},
      {"a folder that holds that user's journal",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec,
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = other.File(c.journal ? "met" : "dicht");
    fs::create_directories(folder);
    if (c.journal) other.Write("met/" + JournalFileName(1, "Qw3rTy"), "x");
    fs::permissions(folder, c.mode);
    const testing::ChildEnd end = testing::RunInChild([&](int out) {
      if (::setgid(NobodyId()) != 0 || ::setuid(NobodyId()) != 0) return 2;
      port.Clear();
      auto start = Fresh();
      start->Paths.JournalDir = folder;
      start->Paths.Datapath.clear();
      FinishInterruptedSavesAtStart(*start);
      FinishInterruptedSavesAtStart(*start); // told once a run
      for (const std::string &text : Texts()) testing::TellParent(out, text + "|");
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0);
    EXPECT_EQ(end.told, Msg(76) + folder + "\r\n" + Msg(77) + "|");
    if (c.journal) {
      EXPECT_EQ(TempDir::Read(folder + "/" + JournalFileName(1, "Qw3rTy")), "x");
    }
  }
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
      EXPECT_EQ(FilesLeftIn(outside.path()), std::vector<std::string>());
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

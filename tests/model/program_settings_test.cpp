#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "model/core_texts.h"
#include "model/keyed_file.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "model/save_batch.h"
#include "model/user_folders.h"
#include "tests/model/file_fixture.h"
#include "tests/support/child_process.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::ChildEnd;
using testing::FileFixture;
using testing::RunInChild;
using testing::TellParent;
using testing::TempDir;

// Environment variables set for one test and put back afterwards.
class ScopedEnv {
public:
  void Set(const char *name, const std::string &value) {
    Keep(name);
    ::setenv(name, value.c_str(), 1);
  }
  void Unset(const char *name) {
    Keep(name);
    ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

private:
  void Keep(const char *name) {
    const char *v = std::getenv(name);
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct ProgramSettingsTest : FileFixture {
  ScopedEnv env;
  std::string data, config;
  void SetUp() override {
    FileFixture::SetUp();
    data = dir.File("Data/");
    config = dir.File("config/caldon/");
    fs::create_directories(data);
    fs::create_directories(config);
    dir.Write("Data/Default.kel", "[Projectsettings]\r\nName=Default.kel\r\n");
    s.Paths.WinDir = config;
    s.Program.Language = 0;
  }
  std::string Settings(const std::string &keys) {
    return dir.Write("config/caldon/KORkel.ini", "[Caldon settings]\r\n" + keys);
  }
  std::string Read(const std::string &key) {
    return ReadIniApi(s, SettingsFilePath(s), kSettingsSection, key, "ontbreekt");
  }
};

TEST_F(ProgramSettingsTest, SettingsAreReadAndTheLastProjectFound) {
  dir.Write("Data/proef.kel", "x");
  Settings("Datapath=" + data + "\r\nLanguage=2.7\r\nLastProject=PROEF.kel\r\n");
  dir.Write("Data/PROEF.kel", "x");
  ASSERT_TRUE(LoadProgramSettings(s));
  EXPECT_EQ(s.Paths.Datapath, data);
  EXPECT_EQ(s.Program.Language, 2);
  EXPECT_EQ(s.Doc.Project.Name, "PROEF.kel");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProgramSettingsTest, MissingDataFolderAsksForOne) {
  Settings("Language=2\r\n");
  port.fileAnswers.push_back(data + "iets.kel");
  ASSERT_TRUE(LoadProgramSettings(s));
  ASSERT_GE(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(26) + "leeg");
  EXPECT_EQ(s.Paths.Datapath, data);
  EXPECT_EQ(s.Doc.Project.Name, "Default.kel");
  EXPECT_EQ(s.Program.Language, 2); // read after the folder was chosen
  ASSERT_EQ(port.fileRequests.size(), 1u);
  EXPECT_EQ(port.fileRequests[0].filter, "Caldon project (*.kel)|*.kel");
  EXPECT_EQ(port.fileRequests[0].fileName, "Default.kel");
}

TEST_F(ProgramSettingsTest, MissingLastProjectSwitchesToLanguageOneAndAsksForAFolder) {
  Settings("Datapath=" + data + "\r\nLanguage=2\r\nLastProject=weg.kel\r\n");
  port.fileAnswers.push_back(data + "Default.kel");
  ASSERT_TRUE(LoadProgramSettings(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(17) + "weg.kel");
  EXPECT_EQ(s.Program.Language, 1);
  EXPECT_EQ(s.Doc.Project.Name, "Default.kel");
  EXPECT_EQ(port.Count("LoadLanguageTexts"), 1);
}

TEST_F(ProgramSettingsTest, MopkelWithoutAuthorisedFolderAsksForOne) {
  UseEdition(kMopkel);
  dir.Write("config/caldon/MOPkel.ini", "[Caldon settings]\r\nDatapath=" + data +
                                            "\r\nAuthDatapath=" + dir.File("weg/") + "\r\n");
  fs::create_directories(data + "Authorised");
  port.fileAnswers.push_back(data + "Authorised/MOPcomp.sqlite");
  ASSERT_TRUE(LoadProgramSettings(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(61));
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[24]);
  EXPECT_EQ(s.Paths.AuthDatapath, data + "Authorised/");
  EXPECT_EQ(port.fileRequests[0].filter, "Component database file (*.sqlite)|*.sqlite");
}

TEST_F(ProgramSettingsTest, LastProjectWithAFolderIsNotUsed) {
  dir.Write("elders.kel", "x");
  Settings("Datapath=" + data + "\r\nLastProject=../elders.kel\r\n");
  ASSERT_TRUE(LoadProgramSettings(s));
  EXPECT_EQ(s.Doc.Project.Name, "Default.kel");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("../elders.kel"), std::string::npos);
}

TEST_F(ProgramSettingsTest, DataFolderChooserCanBeLeftAndAsksAgainForAWrongFolder) {
  fs::create_directories(dir.File("leeg/"));
  // A folder without Default.kel, then Cancel, then No: the chooser gives up.
  port.fileAnswers = {dir.File("leeg/x.kel"), std::nullopt};
  port.answers = {MsgAnswer::Ok, MsgAnswer::No};
  EXPECT_FALSE(ChooseDataFolder(s));
  ASSERT_EQ(port.messages.size(), 2u);
  EXPECT_EQ(port.messages[0].text, Msg(24) + "Default.kel");
  EXPECT_EQ(port.messages[1].text, Msg(21));
  EXPECT_EQ(port.messages[1].buttons, MsgButtons::YesNo);
  // Cancel, Yes, then a file in the data folder: chosen.
  port.Clear();
  port.fileAnswers = {std::nullopt, data + "wat dan ook.txt"};
  port.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(ChooseDataFolder(s));
  EXPECT_EQ(s.Paths.Datapath, data);
}

TEST_F(ProgramSettingsTest, AuthorisedFolderChooserCanBeLeft) {
  port.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(ChooseAuthFolder(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(61));
  EXPECT_EQ(port.messages[0].buttons, MsgButtons::OkCancel);
  port.fileAnswers = {std::nullopt, data + "MOPcomp.sqlite"};
  port.answers = {MsgAnswer::Ok};
  EXPECT_TRUE(ChooseAuthFolder(s));
  EXPECT_EQ(s.Paths.AuthDatapath, data);
}

TEST_F(ProgramSettingsTest, SavedSettingsHoldTheirKeysPerEdition) {
  struct Case {
    std::string_view edition;
    bool auth;
  };
  for (const auto &c : {Case{kKorkel, false}, Case{kVelnakel, false}, Case{kMopkel, true}}) {
    SCOPED_TRACE(c.edition);
    s.Program.Edition = std::string(c.edition);
    s.Paths.Datapath = data;
    s.Paths.AuthDatapath = data + "Authorised/";
    s.Program.Language = 2;
    s.Doc.Project.Name = "";
    fs::remove_all(config);
    ASSERT_TRUE(SaveProgramSettings(s)); // makes the settings folder
    EXPECT_EQ(Read("Datapath"), data);
    EXPECT_EQ(Read("Language"), "2");
    EXPECT_EQ(Read("LastProject"), "Default.kel");
    EXPECT_NE(Read("Installpath"), "ontbreekt");
    EXPECT_EQ(Read("AuthDatapath") != "ontbreekt", c.auth);
    // Reading back: AuthDatapath only in the Mopkel edition.
    s.Paths.AuthDatapath = "onveranderd";
    if (c.auth) fs::create_directories(data + "Authorised/");
    ASSERT_TRUE(LoadProgramSettings(s));
    EXPECT_EQ(s.Paths.AuthDatapath, c.auth ? data + "Authorised/" : "onveranderd");
  }
}

// What the writer stores, the reader gives back; a value it would not is refused with a message
// and the file keeps the previous one. The file is replaced once for all its keys.
TEST_F(ProgramSettingsTest, ValuesThatWouldNotReadBackAreRefused) {
  s.Paths.Datapath = data;
  s.Program.Language = 2;
  ASSERT_TRUE(SaveProgramSettings(s));
  struct Case {
    const char *name;
    std::string datapath;
  } cases[] = {{"330 characters", "/" + std::string(328, 'm') + "/"},
               {"a line break", "/data\nmap/"},
               {"a blank at the end", "/data/ "},
               {"quotes around it", "\"/data/\""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    s.Paths.Datapath = c.datapath;
    s.Program.Language = 1;
    EXPECT_FALSE(SaveProgramSettings(s));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(testing::Contains(port.messages[0].text, "Datapath")) << port.messages[0].text;
    EXPECT_TRUE(testing::Contains(port.messages[0].text, SettingsFilePath(s)));
    EXPECT_EQ(Read("Datapath"), data);
    EXPECT_EQ(Read("Language"), "1"); // the other keys are kept
  }
  // A path of 254 characters is the longest the reader gives back whole.
  port.Clear();
  s.Paths.Datapath = "/" + std::string(252, 'k') + "/";
  EXPECT_TRUE(SaveProgramSettings(s));
  EXPECT_EQ(Read("Datapath"), s.Paths.Datapath);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProgramSettingsTest, PlacesOfTheUsersFolders) {
  env.Set("HOME", dir.File("home"));
  env.Unset("XDG_CONFIG_HOME");
  env.Unset("XDG_DOCUMENTS_DIR");
  std::string path;
  EXPECT_EQ(GetWindowsFolder(path), 1);
  EXPECT_EQ(path, dir.File("home/.config/caldon"));
  env.Set("XDG_CONFIG_HOME", dir.File("cfg/"));
  GetWindowsFolder(path);
  EXPECT_EQ(path, dir.File("cfg/caldon"));

  bool found = false;
  GetSpecialFolderPath(5, path, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(path, dir.File("home/Documents"));
  dir.Write("cfg/user-dirs.dirs", "# xdg\nXDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n"
                                  "XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
  GetSpecialFolderPath(5, path, found);
  EXPECT_EQ(path, dir.File("home/Documenten"));
  env.Set("XDG_DOCUMENTS_DIR", dir.File("docs/"));
  GetSpecialFolderPath(5, path, found);
  EXPECT_EQ(path, dir.File("docs"));

  GetSpecialFolderPath(77, path, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(path, "SHGetSpecialFolderLocation Failed");
}

// The settings, documents and journal folders stand on one home: with HOME unset, the home the
// user database gives, exactly as when HOME names it.
TEST_F(ProgramSettingsTest, WithHomeUnsetTheFoldersStandOnTheHomeOfTheUserDatabase) {
  for (const char *name : {"XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_STATE_HOME"})
    env.Unset(name);
  const passwd *user = ::getpwuid(::geteuid());
  ASSERT_NE(user, nullptr);
  struct Folders {
    std::string settings, documents, journals;
    bool operator==(const Folders &) const = default;
  };
  auto folders = [] {
    Folders f;
    std::string path;
    bool found = false;
    if (GetWindowsFolder(path) == 1) f.settings = path;
    GetSpecialFolderPath(kDocumentsFolder, path, found);
    if (found) f.documents = path;
    f.journals = SaveJournalFolder();
    return f;
  };
  env.Set("HOME", user->pw_dir);
  const Folders named = folders();
  EXPECT_EQ(named.settings, std::string(user->pw_dir) + "/.config/caldon");
  env.Unset("HOME");
  const Folders unset = folders();
  EXPECT_TRUE(unset == named) << unset.settings << " | " << unset.documents << " | "
                              << unset.journals;
}

// Every file of a folder tree, by its path inside the tree, with its bytes.
std::map<std::string, std::string> TreeOf(const std::string &root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string inside = it->path().string().substr(root.size());
    files[inside] = it->is_regular_file() ? TempDir::Read(it->path().string()) : "<folder>";
  }
  return files;
}

// A user without a home: one the user database does not know, or one whose home there is a
// folder that is not there ("/nonexistent" of a system user), with HOME unset or empty. No
// settings folder, no documents folder, no journal folder of the home's: the start says that
// there is no home (naming the one that is not there), not that the folder is another user's,
// and writes nothing: no settings file in "/", no home made, no data folder in the program's own
// data tree.
TEST_F(ProgramSettingsTest, WithoutAHomeTheStartSaysSoAndWritesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user takes root to be";
  uid_t unknown = 54321;
  while (::getpwuid(unknown) != nullptr) ++unknown;
  // A user of the user database whose home is not there.
  std::optional<std::pair<uid_t, std::string>> homeless;
  ::setpwent();
  while (const passwd *p = ::getpwent())
    if (p->pw_uid != 0 && p->pw_dir != nullptr && p->pw_dir[0] == '/' && !fs::exists(p->pw_dir)) {
      homeless.emplace(p->pw_uid, p->pw_dir);
      break;
    }
  ::endpwent();
  struct Case {
    const char *what;
    uid_t user;
    std::optional<std::string> home; // HOME, unset when none
    std::string missing;             // the home of the user database that is not there
  };
  std::vector<Case> cases = {{"a user the user database does not know", unknown, std::nullopt, ""}};
  if (homeless) {
    cases.push_back(
        {"a home that is not there, HOME unset", homeless->first, std::nullopt, homeless->second});
    cases.push_back(
        {"a home that is not there, HOME empty", homeless->first, "", homeless->second});
  } else {
    ADD_FAILURE() << "the user database holds no user whose home is not there";
  }
  for (const char *name : {"XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_STATE_HOME"})
    env.Unset(name);
  s.Paths.ProgramDir = testing::ProgramDir();
  const auto shipped = TreeOf(ShippedDataFolder(s));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.home)
      env.Set("HOME", *c.home);
    else
      env.Unset("HOME");
    s.Paths.WinDir.clear();
    s.Paths.JournalDir.clear();
    const ChildEnd end = RunInChild([&](int out) {
      if (::setgid(c.user) != 0 || ::setuid(c.user) != 0) return 2;
      port.Clear();
      // As the start goes: the settings folder, whose owner is looked at, then the data folder.
      const bool found = FindSettingsFolder(s);
      TellParent(out, found ? "settings folder|" : "no settings folder|");
      TellParent(out, s.Paths.WinDir + "|");
      if (found) TellParent(out, SettingsFolderIsOwn(s) ? "own|" : "not own|");
      TellParent(out, CreateUserDataFolder(s) ? "data folder|" : "no data folder|");
      TellParent(out, s.Paths.Datapath + "|");
      TellParent(out, SaveJournalFolder() + "|");
      for (const std::string &text : Texts()) TellParent(out, text + "|");
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
    const std::string told =
        c.missing.empty() ? Msg(75) : Msg(75) + "\r\n" + Msg(kMessageMissingHome) + c.missing;
    EXPECT_EQ(end.told, "no settings folder||no data folder|||" + told + "|" + told + "|");
    if (!c.missing.empty()) {
      EXPECT_FALSE(fs::exists(c.missing));
    }
  }
  EXPECT_EQ(TreeOf(ShippedDataFolder(s)), shipped);
  EXPECT_FALSE(fs::exists("/KORkel.ini"));
}

// The settings folder is used only when it is this user's, or, while it is not there, the
// folder where it would be made is: HOME naming another user's home (whose program may have
// left its lock there) is told as such, and nothing is made. Taken by another user than root,
// the test's own.
TEST_F(ProgramSettingsTest, ASettingsFolderOfAnotherUserIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user takes root to be";
  const uid_t user = 65534;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  auto made = [&](const std::string &name, uid_t holder, mode_t mode) {
    const std::string folder = dir.File(name);
    fs::create_directories(folder);
    EXPECT_EQ(::chown(folder.c_str(), holder, holder), 0);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
  };
  const struct Case {
    const char *what;
    std::string folder; // the settings folder
    bool own;
  } cases[] = {
      {"the user's", made("eigen/caldon", user, 0755), true},
      {"not there, in a folder of the user's", made("eigen-leeg", user, 0755) + "/.config/caldon",
       true},
      {"another user's", made("ander/caldon", 0, 0755), false},
      {"not there, in a folder of another user's", made("ander-leeg", 0, 0755) + "/caldon", false},
      {"in a folder the user may not look into", made("dicht", 0, 0700) + "/caldon", false},
      {"not there, in a folder shared by all (as /tmp)", made("gedeeld", 0, 01777) + "/caldon",
       true},
  };
  const auto before = TreeOf(dir.path());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    s.Paths.WinDir = c.folder + "/";
    const ChildEnd end = RunInChild([&](int out) {
      if (::setgid(user) != 0 || ::setuid(user) != 0) return 2;
      port.Clear();
      TellParent(out, SettingsFolderIsOwn(s) ? "own|" : "not own|");
      for (const std::string &text : Texts()) TellParent(out, text + "|");
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
    EXPECT_EQ(end.told, c.own ? std::string("own|")
                              : "not own|" + Msg(114) + c.folder + "\r\n" + Msg(115) + "|");
  }
  EXPECT_EQ(TreeOf(dir.path()), before);
}

// The first start of a new user cut short while it copies the sample data: by a file-size
// limit below the size of Default.kel (the program ignores the signal, so the write fails), or
// by a kill in the middle of the copy (the same kind of limit, above Default.kel, with the
// signal's own action ending the process at the component database). The data folder is not
// there, stands empty (made by the user, for the user alone), or holds a file of the user's
// that is no part of the sample data. No settings file is left, nor any file of the sample data
// cut short, and the limit's message names the file and why: the folder stands as it stood. The
// next start copies the sample data again, whole and without a question, and removes what the
// killed start left beside it; an empty folder keeps its mode.
TEST_F(ProgramSettingsTest, AFirstStartCutShortIsMadeAgainByTheNextStart) {
  struct Cut {
    const char *what;
    bool ignoreSignal;
    rlim_t limit; // bytes a file may hold
  };
  const Cut cuts[] = {
      {"a file-size limit", true, 4096},
      {"a kill in the middle of the copy", false, 12000},
  };
  struct Folder {
    const char *what;
    std::function<void(const std::string &)> make; // the data folder before the first start
  };
  const Folder folders[] = {
      {"no data folder", [](const std::string &) {}},
      {"an empty data folder",
       [](const std::string &folder) {
         fs::create_directories(folder);
         ::chmod(folder.c_str(), 0700);
       }},
      {"a data folder with a file of the user's",
       [](const std::string &folder) {
         fs::create_directories(folder);
         std::ofstream(folder + "/.notities") << "van de gebruiker";
       }},
  };
  int n = 0;
  for (const Folder &f : folders)
    for (const Cut &c : cuts) {
      SCOPED_TRACE(std::string(f.what) + ", " + c.what);
      const std::string home = dir.File("home-" + std::to_string(++n));
      env.Set("HOME", home);
      env.Set("XDG_CONFIG_HOME", home + "/.config");
      env.Set("XDG_DOCUMENTS_DIR", home + "/Documenten");
      const std::string folder = home + "/Documenten/KORkel Data";
      fs::create_directories(home + "/Documenten");
      f.make(folder);
      const bool stood = fs::exists(folder);
      const auto before = stood ? TreeOf(folder + "/") : std::map<std::string, std::string>();
      auto start = [&] {
        auto a = std::make_unique<AppState>();
        port.AttachTo(*a);
        a->Paths.ProgramDir = testing::ProgramDir();
        a->Program.Edition = "KORkel";
        a->Program.Lang = s.Program.Lang;
        a->Paths.JournalDir = journals.path();
        return a;
      };
      auto first = start();
      ASSERT_TRUE(FindSettingsFolder(*first));
      const std::string settings = SettingsFilePath(*first);
      port.Clear();
      const ChildEnd end = RunInChild([&](int out) {
        if (c.ignoreSignal) IgnoreFileSizeSignal();
        const rlimit limit{c.limit, c.limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool done = SetUpNewUser(*first);
        for (const std::string &text : Texts()) TellParent(out, text);
        return done ? 1 : 0;
      });
      if (c.ignoreSignal) {
        ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "the set-up failed";
        EXPECT_EQ(end.told, Msg(73) + folder + "\r\nDefault.kel\r\n" +
                                WriteFaultReason(s, WriteError::WriteFailed) + "\r\n" + Msg(74));
        EXPECT_EQ(fs::exists(folder), stood);
        if (stood) {
          EXPECT_EQ(TreeOf(folder + "/"), before);
        }
      } else {
        ASSERT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGXFSZ) << end.status;
      }
      EXPECT_FALSE(fs::exists(settings));

      auto next = start();
      ASSERT_TRUE(FindSettingsFolder(*next));
      port.Clear();
      ASSERT_TRUE(SetUpNewUser(*next));
      // As the start does next, before a project is read: what a kill left of a file's copy
      // in place (its temporary) goes.
      FinishInterruptedSavesAtStart(*next);
      EXPECT_EQ(Texts(), std::vector<std::string>());
      EXPECT_EQ(next->Paths.Datapath, folder + "/");
      auto whole = TreeOf(ShippedDataFolder(*next));
      whole.insert(before.begin(), before.end());
      EXPECT_EQ(TreeOf(folder + "/"), whole);
      EXPECT_TRUE(fs::exists(settings));
      std::vector<std::string> beside;
      for (const auto &e : fs::directory_iterator(home + "/Documenten"))
        beside.push_back(e.path().filename().string());
      EXPECT_EQ(beside, std::vector<std::string>{"KORkel Data"});
      if (before.empty() && stood) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
      }
    }
}

// An empty data folder whose parent the user may not write to (made for the user by someone
// else) takes the sample data in place, each file whole; a copy cut off there (at the component
// database, after the files before it) takes out what it put in, so the folder stands empty
// again.
TEST_F(ProgramSettingsTest, AnEmptyDataFolderInAFolderOfSomeoneElseTakesTheCopyInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user takes root to be";
  const uid_t other = 65534;
  // The sample data where the other user may read it (the build's folder may lie in root's
  // home).
  s.Paths.ProgramDir = testing::ProgramDir();
  const std::string shipped = dir.File("Voorbeeld");
  fs::copy(ShippedDataFolder(s), shipped, fs::copy_options::recursive);
  const std::string documents = dir.File("Documenten");
  const std::string folder = documents + "/KORkel Data";
  fs::create_directories(folder);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder.c_str(), other, other), 0);
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut off" : "whole");
    const ChildEnd end = RunInChild([&](int out) {
      if (::setgid(other) != 0 || ::setuid(other) != 0) return 2;
      IgnoreFileSizeSignal();
      const rlimit limit{cut ? rlim_t{12000} : RLIM_INFINITY, cut ? rlim_t{12000} : RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const FolderCopyFault fault = CopyFolderWhole(shipped, folder);
      TellParent(out, fault.where + "|" + WriteFaultReason(s, fault.error));
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
    if (cut) {
      EXPECT_EQ(end.told, "Product/KORcomp.sqlite|" + WriteFaultReason(s, WriteError::WriteFailed));
      EXPECT_EQ(TreeOf(folder + "/"), (std::map<std::string, std::string>()));
    } else {
      EXPECT_EQ(end.told, "|");
      EXPECT_EQ(TreeOf(folder + "/"), TreeOf(shipped + "/"));
    }
  }
  std::vector<std::string> beside;
  for (const auto &e : fs::directory_iterator(documents))
    beside.push_back(e.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"KORkel Data"});
}

// An empty data folder that its user may not write to (mode 555, as a user may leave it), in a
// folder the user may write to, is replaced by the copy: the copy has the modes that a new folder
// gets from the user's umask, the owner's all of them, so that the first save into it succeeds;
// what the empty folder kept from the group and others stays kept. Taken by another user than
// root, whom no mode stops.
TEST_F(ProgramSettingsTest, AnEmptyDataFolderIsReplacedByACopyItsUserMayWriteIn) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user takes root to be";
  const uid_t user = 65534;
  s.Paths.ProgramDir = testing::ProgramDir();
  const std::string shipped = dir.File("Voorbeeld");
  fs::copy(ShippedDataFolder(s), shipped, fs::copy_options::recursive);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const struct Case {
    const char *what;
    mode_t empty, umask, copy;
  } cases[] = {
      {"read-only for all", 0555, 022, 0755},
      {"read-only for its user alone", 0500, 022, 0700},
      {"read-only, a private umask", 0555, 077, 0700},
      {"open to the group", 0750, 002, 0750},
      {"open to all", 0777, 022, 0755},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string documents = dir.File("Documenten-" + std::to_string(++n));
    const std::string folder = documents + "/KORkel Data";
    fs::create_directories(folder);
    for (const std::string &f : {documents, folder}) ASSERT_EQ(::chown(f.c_str(), user, user), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.empty), 0);
    const ChildEnd end = RunInChild([&](int out) {
      if (::setgid(user) != 0 || ::setuid(user) != 0) return 2;
      ::umask(c.umask);
      const FolderCopyFault fault = CopyFolderWhole(shipped, folder);
      TellParent(out, fault.where + "|" + WriteFaultReason(s, fault.error) + "|");
      // The first save of a project into the new data folder.
      TellParent(out, WriteFaultReason(s, WriteFileAtomic(folder + "/Nieuw.kel", "[Project]\r\n")));
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
    EXPECT_EQ(end.told, "||");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.copy) << std::oct << (st.st_mode & 07777);
    EXPECT_TRUE(fs::exists(folder + "/Default.kel"));
  }
}

// A data folder that is a link to where no folder stands (a drive not connected, a folder
// removed, a file) is neither followed nor replaced: the start names the link and where it
// leads, and says what to do; nothing is made. Once the user has made the folder it leads to,
// the next start copies the sample data into it, through the link.
TEST_F(ProgramSettingsTest, ADataFolderThatIsALinkToNoFolderIsNamedWithWhereItLeads) {
  const struct Case {
    const char *what;
    std::string to;    // the link's text
    std::string leads; // where it leads, inside the test's folder
    bool file;         // a file stands there
  } cases[] = {
      {"to a folder that is not there", dir.File("usb/KORkel Data"), "usb/KORkel Data", false},
      {"relative, to a folder that is not there", "../Weg/Data", "home-2/Weg/Data", false},
      {"to a file", dir.File("bestand"), "bestand", true},
  };
  s.Paths.ProgramDir = testing::ProgramDir();
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string home = dir.File("home-" + std::to_string(++n));
    env.Set("HOME", home);
    env.Set("XDG_CONFIG_HOME", home + "/.config");
    env.Set("XDG_DOCUMENTS_DIR", home + "/Documenten");
    fs::create_directories(home + "/Documenten");
    const std::string link = home + "/Documenten/KORkel Data";
    fs::create_symlink(c.to, link);
    const std::string leads = dir.File(c.leads);
    if (c.file) dir.Write(c.leads, "van de gebruiker");
    ASSERT_TRUE(FindSettingsFolder(s));
    port.Clear();
    EXPECT_FALSE(SetUpNewUser(s));
    EXPECT_EQ(Texts(),
              std::vector<std::string>{Msg(73) + link + "\r\n" +
                                       FillIn(Msg(kMessageDataFolderLinkToNothing), {leads})});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), c.to);
    EXPECT_EQ(fs::is_regular_file(leads), c.file);
    EXPECT_FALSE(fs::is_directory(leads));
    EXPECT_FALSE(fs::exists(SettingsFilePath(s)));
    std::vector<std::string> beside;
    for (const auto &e : fs::directory_iterator(home + "/Documenten"))
      beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"KORkel Data"});
    if (c.file) continue;

    // The user makes the folder the link leads to.
    fs::create_directories(leads);
    port.Clear();
    ASSERT_TRUE(SetUpNewUser(s));
    EXPECT_EQ(Texts(), std::vector<std::string>());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TreeOf(leads + "/"), TreeOf(ShippedDataFolder(s)));
    EXPECT_TRUE(fs::exists(SettingsFilePath(s)));
  }
}

// ---- Copying a folder tree --------------------------------------------------------------------

struct CopyTreeTest : FileFixture {
  std::string src, dst;
  void SetUp() override {
    FileFixture::SetUp();
    src = dir.File("src/");
    dst = dir.File("dst/");
    dir.Write("src/a.txt", "A");
    dir.Write("src/.verborgen", "H");
    dir.Write("src/Sub/b.txt", "B");
    dir.Write("src/Sub/Diep/c.txt", "C");
    fs::create_directories(dir.File("src/Leeg/Onder"));
    dir.Write("src/Leeg/Onder/d.txt", "D");
    dir.Write("src/Zz/e.txt", "E");
  }
};

TEST_F(CopyTreeTest, CopiesEveryFolderAndSkipsHiddenEntriesAndLinks) {
  fs::create_directory_symlink(dir.File("src/Sub"), dir.File("src/Link"));
  CopyFolderTree(s, src, dst);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(TempDir::Read(dst + "a.txt"), "A");
  EXPECT_EQ(TempDir::Read(dst + "Sub/Diep/c.txt"), "C");
  // A folder without files of its own is still descended into.
  EXPECT_EQ(TempDir::Read(dst + "Leeg/Onder/d.txt"), "D");
  EXPECT_FALSE(FileExists(dst + ".verborgen"));
  EXPECT_FALSE(fs::exists(dst + "Link"));
}

TEST_F(CopyTreeTest, AsksBeforeReplacingAndCancelEndsOnlyThatBranch) {
  dir.Write("dst/a.txt", "oud a");
  dir.Write("dst/Sub/b.txt", "oud b");
  dir.Write("dst/Zz/e.txt", "oud e");
  ::chmod(dir.File("dst/Zz/e.txt").c_str(), 0444);
  // a.txt: No; Sub/b.txt: Cancel (Sub and Sub/Diep are not copied); Zz/e.txt: Yes.
  port.answers = {MsgAnswer::No, MsgAnswer::Cancel, MsgAnswer::Yes};
  CopyFolderTree(s, src, dst);
  ASSERT_EQ(port.messages.size(), 3u);
  EXPECT_EQ(port.messages[0].text, Msg(23) + dst + "a.txt");
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[10]);
  EXPECT_EQ(port.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(TempDir::Read(dst + "a.txt"), "oud a");
  EXPECT_EQ(TempDir::Read(dst + "Sub/b.txt"), "oud b");
  EXPECT_FALSE(FileExists(dst + "Sub/Diep/c.txt"));
  EXPECT_EQ(TempDir::Read(dst + "Leeg/Onder/d.txt"), "D");
  EXPECT_EQ(TempDir::Read(dst + "Zz/e.txt"), "E"); // a read-only file is replaced after Yes
}

// A file whose copy is cut off (here by a file-size limit) is not left cut: the file it was to
// replace stays as it was, and the message names the file and why.
TEST_F(CopyTreeTest, AFileCutOffStaysAsItWasAndTheCauseIsNamed) {
  dir.Write("src/a.txt", std::string(10000, 'A'));
  dir.Write("dst/a.txt", "oud a");
  port.answers = {MsgAnswer::Yes};
  const ChildEnd end = RunInChild([&](int out) {
    IgnoreFileSizeSignal();
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    CopyFolderTree(s, src, dst);
    for (const std::string &text : Texts()) TellParent(out, text + "|");
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
  EXPECT_EQ(end.told, Msg(23) + dst + "a.txt|" + Msg(17) + src + "/ " + dst + "\r\n" + dst +
                          "a.txt\r\n" + WriteFaultReason(s, WriteError::WriteFailed) + "|");
  EXPECT_EQ(TreeOf(dst), (std::map<std::string, std::string>{{"a.txt", "oud a"}}));
}

TEST_F(CopyTreeTest, RefusesATargetInsideOrEqualToTheSource) {
  for (const std::string &target : {src, src + "Sub/Nieuw/", dir.File("src")}) {
    SCOPED_TRACE(target);
    port.Clear();
    CopyFolderTree(s, src, target);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(16) + src + "/ " + target + "\r\n", 0), 0u);
  }
  EXPECT_FALSE(fs::exists(src + "Sub/Nieuw"));
  // A folder beside the source whose name begins with the source's is no folder inside it.
  port.Clear();
  CopyFolderTree(s, src, dir.File("src2/"));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(TempDir::Read(dir.File("src2/a.txt")), "A");
}

TEST_F(CopyTreeTest, MissingSourceGivesItsMessage) {
  CopyFolderTree(s, dir.File("nergens/"), dst);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(17) + dir.File("nergens/") + "/ " + dst);
}

// ---- The first run
// ---------------------------------------------------------------------------------

TEST_F(ProgramSettingsTest, FirstRunCopiesTheDataTreeAndOpensTheDefaultProject) {
  for (std::string_view edition : {kKorkel, kKavkel, kMopkel, kVelnakel, kKimrakel}) {
    SCOPED_TRACE(edition);
    const std::string home = dir.File("home-" + std::string(edition));
    env.Set("HOME", home);
    env.Set("XDG_CONFIG_HOME", home + "/.config");
    env.Set("XDG_DOCUMENTS_DIR", home + "/Documenten");

    auto first = std::make_unique<AppState>();
    AppState &a = *first;
    port.AttachTo(a);
    a.Paths.ProgramDir = testing::ProgramDir();
    a.Program.Edition = std::string(edition);
    port.Clear();
    std::string win;
    ASSERT_EQ(GetWindowsFolder(win), 1);
    a.Paths.WinDir = win + "/";
    ASSERT_FALSE(FileExists(SettingsFilePath(a)));
    ASSERT_TRUE(CreateUserDataFolder(a));
    EXPECT_EQ(a.Paths.Datapath, home + "/Documenten/" + std::string(edition) + " Data/");
    ASSERT_TRUE(ReadLanguageFile(a));
    ASSERT_TRUE(SaveProgramSettings(a));
    EXPECT_TRUE(FileExists(home + "/.config/caldon/" + std::string(edition) + ".ini"));

    // The next start reads the settings and opens the default project without a message.
    auto next = std::make_unique<AppState>();
    AppState &b = *next;
    port.AttachTo(b);
    b.Paths.ProgramDir = a.Paths.ProgramDir;
    b.Program.Edition = a.Program.Edition;
    b.Paths.WinDir = a.Paths.WinDir;
    ASSERT_TRUE(LoadProgramSettings(b));
    ASSERT_TRUE(ReadLanguageFile(b));
    EXPECT_EQ(b.Paths.Datapath, a.Paths.Datapath);
    EXPECT_EQ(b.Program.Language, 1);
    b.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, b.Program.Language);
    if (edition == kMopkel) {
      EXPECT_EQ(b.Paths.AuthDatapath, a.Paths.Datapath + "Authorised/");
    }
    EXPECT_TRUE(FileExists(ComponentDatabasePath(b)));
    port.Clear();
    b.Paths.ProjectFile = b.Paths.Datapath + b.Doc.Project.Name;
    ASSERT_TRUE(OpenProjectFile(b, b.Paths.ProjectFile));
    EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
    EXPECT_GT(b.Doc.ElementCount, 0);
    EXPECT_GT(b.Doc.Process.nFasen, 0);
    EXPECT_EQ(b.Doc.Project.Name, "Default.kel");
  }
}

// A first start killed after its copy was put in place but before its settings were written:
// the next start finds the data folder whole and takes it without a question. Once the user
// has changed a file there, every file is replaced only at the user's word.
TEST_F(ProgramSettingsTest, ADataFolderThatHoldsTheWholeSampleIsTakenWithoutAQuestion) {
  const std::string home = dir.File("home");
  env.Set("HOME", home);
  env.Set("XDG_CONFIG_HOME", home + "/.config");
  env.Set("XDG_DOCUMENTS_DIR", home + "/Documenten");
  s.Paths.ProgramDir = testing::ProgramDir();
  s.Program.Language = 1;
  ASSERT_TRUE(FindSettingsFolder(s));
  ASSERT_TRUE(SetUpNewUser(s));
  const std::string folder = s.Paths.Datapath;
  const auto whole = TreeOf(folder);

  fs::remove(SettingsFilePath(s));
  port.Clear();
  ASSERT_TRUE(SetUpNewUser(s));
  EXPECT_EQ(Texts(), std::vector<std::string>());
  EXPECT_TRUE(fs::exists(SettingsFilePath(s)));
  EXPECT_EQ(TreeOf(folder), whole);

  fs::remove(SettingsFilePath(s));
  dir.Write(folder.substr(dir.path().size()) + "Default.kel", "van de gebruiker");
  port.Clear();
  std::size_t files = 0;
  for (const auto &[name, bytes] : whole) files += bytes == "<folder>" ? 0 : 1;
  port.answers.assign(files, MsgAnswer::No);
  ASSERT_TRUE(SetUpNewUser(s));
  ASSERT_EQ(Texts().size(), files);
  EXPECT_EQ(Texts()[0], Msg(23) + folder + "Default.kel");
  EXPECT_EQ(TempDir::Read(folder + "Default.kel"), "van de gebruiker");
  EXPECT_TRUE(fs::exists(SettingsFilePath(s)));
}

} // namespace
} // namespace caldon

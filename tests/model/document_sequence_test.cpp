// The one open / save / save-as sequence on a recorded document part: what it asks, in which
// order, with which texts, and what it asks of the part; refusals during a run and of a save
// that could not be written.
#include "model/document_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/app_state.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

// A document part that records what the sequence asks of it.
class RecordedPart : public DocumentPart {
public:
  std::string path;
  std::string name = "part one";
  bool changed = false;
  bool readOk = true;
  bool writeOk = true;
  bool clears = true;
  MsgButtons buttons = MsgButtons::YesNo;
  std::string folder = "/data";
  // Where a chosen file is kept: the folder it goes to instead ("" keeps it where chosen).
  std::string keptIn;
  std::vector<std::string> log;

  Titles titles() const override { return {6, 8, 9, 10}; }
  bool unsaved() const override { return changed; }
  std::string unsavedNameForNew() const override { return {}; }
  std::string unsavedNameForOpen(int source) const override {
    return " " + name + (source ? " from " + std::to_string(source) : "");
  }
  MsgButtons unsavedButtons() const override { return buttons; }
  void commitEdits() override { log.push_back("commit"); }
  bool clear() override {
    log.push_back("clear");
    if (clears) path.clear();
    return clears;
  }
  void showCleared() override { log.push_back("show cleared"); }
  FileDialogRequest openDialog(int source) const override {
    FileDialogRequest r;
    r.title = "Button" + std::to_string(7 + source * 10);
    r.folder = folder;
    r.fileName = name;
    r.filter = "Parts (*.prt)|*.prt";
    return r;
  }
  bool read(const std::string &chosen, int source) override {
    log.push_back("read " + chosen + (source ? " " + std::to_string(source) : ""));
    if (readOk) path = chosen;
    return readOk;
  }
  void showRead(int) override { log.push_back("show read"); }
  std::string saveTarget() override { return path; }
  bool write(const std::string &p) override {
    log.push_back("write " + p);
    if (writeOk) changed = false;
    return writeOk;
  }
  void showWritten(bool saved) override { log.push_back(saved ? "show saved" : "show failed"); }
  FileDialogRequest saveDialog() const override {
    FileDialogRequest r;
    r.title = "Button9";
    r.folder = folder;
    r.fileName = std::filesystem::path(path).filename().string();
    r.filter = "Parts (*.prt)|*.prt";
    return r;
  }
  std::string extension() const override { return "prt"; }
  std::optional<Place> place(const std::string &chosen) const override {
    if (chosen.find("..") != std::string::npos) return std::nullopt;
    if (keptIn.empty()) return Place{chosen, false};
    const std::string kept = keptIn + std::filesystem::path(chosen).filename().string();
    return Place{kept, kept != chosen};
  }
  bool writeAs(const std::string &p) override {
    log.push_back("write as " + p);
    if (!writeOk) return false;
    path = p;
    changed = false;
    return true;
  }
  std::string placedNote(const std::string &p) const override { return "kept in " + p; }

  // What changed the part, without the commits of page edits.
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    for (const std::string &entry : log)
      if (entry != "commit") out.push_back(entry);
    return out;
  }
};

using Log = std::vector<std::string>;

struct DocumentSequenceTest : ::testing::Test {
  AppState state;
  RecordingWindows windows;
  DocumentSequence files{state};
  RecordedPart part;
  TempDir dir;

  DocumentSequenceTest() {
    windows.AttachTo(state);
    part.folder = dir.path();
    // Numbered texts: "Message29", "Button7", ...
    for (TextTable *table :
         {&state.Program.Lang.Button, &state.Program.Lang.Caption, &state.Program.Lang.Message}) {
      const std::string name = table == &state.Program.Lang.Button    ? "Button"
                               : table == &state.Program.Lang.Caption ? "Caption"
                                                                      : "Message";
      table->Reset(80);
      for (int n = 1; n <= 80; ++n) table->Set(n, name + std::to_string(n));
    }
  }
  ~DocumentSequenceTest() override { state.Windows.DetachAll(); }

  int Count(const std::string &method) const { return windows.Count(method); }
  // Forgets the calls, messages and file dialogs so far.
  void Forget() {
    windows.Clear();
    windows.fileRequests.clear();
  }
  // A file in the test's folder, where the parts are kept.
  std::string D(const std::string &name) const { return dir.File(name); }
};

TEST_F(DocumentSequenceTest, OpenReadsTheChosenFileAndShowsIt) {
  part.path = D("old.prt");
  windows.fileAnswers = {D("new.prt")};
  ASSERT_TRUE(files.open(part));
  EXPECT_EQ(part.changes(), (Log{"read " + D("new.prt"), "show read"}));
  ASSERT_EQ(windows.fileRequests.size(), 1u);
  EXPECT_EQ(windows.fileRequests[0].title, "Button7");
  EXPECT_EQ(windows.fileRequests[0].folder, part.folder);
  EXPECT_EQ(windows.fileRequests[0].fileName, "part one");
  EXPECT_EQ(windows.fileRequests[0].filter, "Parts (*.prt)|*.prt");
  EXPECT_EQ(Count("SetStatus"), 1);
  // A file named by the caller is read without a dialog; the source goes to the part.
  Forget();
  ASSERT_TRUE(files.open(part, D("given.prt"), 2));
  EXPECT_TRUE(windows.fileRequests.empty());
  EXPECT_EQ(part.changes().at(2), "read " + D("given.prt") + " 2");
  EXPECT_TRUE(windows.messages.empty());
}

TEST_F(DocumentSequenceTest, OpenThatFailsOrIsCancelledKeepsThePart) {
  part.path = D("old.prt");
  windows.fileAnswers = {std::nullopt};
  EXPECT_FALSE(files.open(part));
  part.readOk = false;
  EXPECT_FALSE(files.open(part, D("broken.prt")));
  // The failed read went to the named file; the part keeps its own file, nothing is shown.
  EXPECT_EQ(part.changes(), (Log{"read " + D("broken.prt")}));
  EXPECT_EQ(part.path, D("old.prt"));
  EXPECT_EQ(Count("SetStatus"), 0);
}

// The question about unsaved work before new and open: No goes on without saving, Yes saves
// through save-as first, and a cancelled or failed save stops the command; with a Cancel button
// Cancel stops it too.
TEST_F(DocumentSequenceTest, UnsavedWorkIsAskedAbout) {
  enum Answer { No, YesSaved, YesCancelled, YesFailed, Cancel };
  struct Case {
    bool open;
    Answer answer;
    bool goesOn;
  };
  const Case cases[] = {
      {false, No, true},         {false, YesSaved, true},     {false, YesCancelled, false},
      {false, YesFailed, false}, {false, Cancel, false},      {true, No, true},
      {true, YesSaved, true},    {true, YesCancelled, false}, {true, YesFailed, false},
      {true, Cancel, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.open ? "open, " : "new, ") + std::to_string(c.answer));
    Forget();
    part = RecordedPart();
    part.folder = dir.path();
    part.path = D("old.prt");
    part.changed = true;
    part.writeOk = c.answer != YesFailed;
    if (c.answer == Cancel) part.buttons = MsgButtons::YesNoCancel;
    windows.answers = {c.answer == No       ? MsgAnswer::No
                       : c.answer == Cancel ? MsgAnswer::Cancel
                                            : MsgAnswer::Yes};
    if (c.answer == YesSaved || c.answer == YesFailed) windows.fileAnswers.push_back(D("kept"));
    if (c.answer == YesCancelled) windows.fileAnswers.push_back(std::nullopt);
    if (c.open && c.goesOn) windows.fileAnswers.push_back(D("next.prt"));

    const bool done = c.open ? files.open(part) : files.create(part);
    EXPECT_EQ(done, c.goesOn);
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0].text, c.open ? "Message29 part one" : "Message29");
    EXPECT_EQ(windows.messages[0].title, c.open ? "Button7" : "Button6");
    EXPECT_EQ(windows.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(windows.messages[0].buttons, part.buttons);
    const Log changes = part.changes();
    // The work was saved before anything else happened to the part.
    if (c.answer == YesSaved || c.answer == YesFailed) {
      ASSERT_GE(changes.size(), 1u);
      EXPECT_EQ(changes[0], "write as " + D("kept.prt"));
    }
    const bool replaced =
        std::find(changes.begin(), changes.end(), "clear") != changes.end() ||
        std::find(changes.begin(), changes.end(), "read " + D("next.prt")) != changes.end();
    EXPECT_EQ(replaced, c.goesOn);
  }
  // Nothing unsaved: no question.
  Forget();
  part = RecordedPart();
  EXPECT_TRUE(files.create(part));
  EXPECT_TRUE(windows.messages.empty());
  EXPECT_EQ(part.changes(), (Log{"clear", "show cleared"}));
}

TEST_F(DocumentSequenceTest, ANewPartThatDoesNotComeChangesNothing) {
  part.path = D("old.prt");
  part.clears = false;
  EXPECT_FALSE(files.create(part));
  EXPECT_EQ(part.changes(), (Log{"clear"}));
  EXPECT_EQ(part.path, D("old.prt"));
  EXPECT_EQ(Count("SetStatus"), 0);
}

TEST_F(DocumentSequenceTest, SaveWithoutAFileGoesThroughSaveAs) {
  part.path = "/elsewhere/first.prt";
  windows.fileAnswers = {D("second")};
  ASSERT_TRUE(files.saveAs(part));
  ASSERT_EQ(windows.fileRequests.size(), 1u);
  EXPECT_EQ(windows.fileRequests[0].title, "Button9");
  EXPECT_EQ(windows.fileRequests[0].fileName, "first.prt");
  // A name typed without extension gets the part's own.
  EXPECT_EQ(part.changes(), (Log{"write as " + D("second.prt"), "show saved"}));
  EXPECT_EQ(part.path, D("second.prt"));

  RecordedPart unnamed;
  Forget();
  windows.fileAnswers = {D("third.prt")};
  ASSERT_TRUE(files.save(unnamed));
  EXPECT_EQ(windows.fileRequests.size(), 1u);
  EXPECT_EQ(unnamed.path, D("third.prt"));
  EXPECT_EQ(Count("SetStatus"), 1);
}

TEST_F(DocumentSequenceTest, SaveAsksBeforeReplacingItsFile) {
  const std::string file = dir.Write("kept.prt", "old");
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    Forget();
    part.log.clear();
    part.path = file;
    windows.answers = {answer};
    EXPECT_EQ(files.save(part), answer == MsgAnswer::Yes);
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0].text, "Message1" + file + "\r\nMessage3");
    EXPECT_EQ(windows.messages[0].title, "Button8");
    EXPECT_EQ(part.changes().empty(), answer == MsgAnswer::No);
    EXPECT_EQ(Count("SetStatus"), answer == MsgAnswer::Yes ? 1 : 0);
  }
  // A file that is not there yet is written without a question.
  Forget();
  part.path = dir.File("new.prt");
  EXPECT_TRUE(files.save(part));
  EXPECT_TRUE(windows.messages.empty());
}

// A part kept in a folder of its own: a chosen file elsewhere is written there, a file of that
// name there is asked about first, and the part says where it went.
TEST_F(DocumentSequenceTest, SaveAsKeepsThePartInItsOwnPlace) {
  part.keptIn = dir.path();
  dir.Write("taken.prt", "old");
  windows.fileAnswers = {"/elders/taken.prt"};
  windows.answers = {MsgAnswer::No};
  EXPECT_FALSE(files.saveAs(part));
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "Message1" + dir.File("taken.prt") + "\r\nMessage3");
  EXPECT_EQ(windows.messages[0].title, "Button9");
  EXPECT_TRUE(part.changes().empty());

  Forget();
  windows.fileAnswers = {"/elders/free"};
  ASSERT_TRUE(files.saveAs(part));
  EXPECT_EQ(part.changes(), (Log{"write as " + dir.File("free.prt"), "show saved"}));
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "kept in " + dir.File("free.prt"));
  EXPECT_EQ(windows.messages[0].title, "Button10");
  EXPECT_EQ(windows.messages[0].icon, MsgIcon::Information);

  // Chosen in its own place: no question beyond the dialog's, no note.
  Forget();
  part.log.clear();
  windows.fileAnswers = {dir.File("taken.prt")};
  ASSERT_TRUE(files.saveAs(part));
  EXPECT_TRUE(windows.messages.empty());
  // A name the part cannot keep saves nothing and says nothing.
  Forget();
  part.log.clear();
  windows.fileAnswers = {"/elders/../x.prt"};
  EXPECT_FALSE(files.saveAs(part));
  EXPECT_TRUE(part.changes().empty());
  EXPECT_TRUE(windows.messages.empty());
}

TEST_F(DocumentSequenceTest, FailedWriteLeavesThePartChanged) {
  part.changed = true;
  part.writeOk = false;
  windows.fileAnswers = {D("full.prt")};
  EXPECT_FALSE(files.saveAs(part));
  ASSERT_FALSE(part.changes().empty());
  EXPECT_EQ(part.changes().back(), "show failed");
  EXPECT_TRUE(part.unsaved());
  // The status bar still follows.
  EXPECT_EQ(Count("SetStatus"), 1);
}

// What is typed in the windows reaches the records before the sequence weighs or writes
// anything; what the part's page holds besides is taken by a save.
TEST_F(DocumentSequenceTest, TypedTextIsTakenFirst) {
  part.changed = true;
  part.path = dir.File("kept.prt");
  windows.answers = {MsgAnswer::No};
  windows.fileAnswers = {std::nullopt};
  files.save(part);
  files.open(part);
  files.create(part);
  const std::vector<std::string> methods = windows.Methods();
  ASSERT_FALSE(methods.empty());
  EXPECT_EQ(methods.front(), "TakeTypedText");
  EXPECT_EQ(Count("TakeTypedText"), 3);
  EXPECT_EQ(part.log.front(), "commit");
  EXPECT_EQ(std::count(part.log.begin(), part.log.end(), "commit"), 1);
}

TEST_F(DocumentSequenceTest, RunningCalculationRefusesTheSequence) {
  state.Results.Run.TimerEnabled = true;
  part.changed = true;
  EXPECT_FALSE(files.create(part));
  EXPECT_FALSE(files.open(part, D("any.prt")));
  EXPECT_FALSE(files.save(part));
  EXPECT_FALSE(files.saveAs(part, true));
  EXPECT_TRUE(part.log.empty());
  ASSERT_EQ(windows.messages.size(), 4u);
  for (const RecordedMessage &m : windows.messages) {
    EXPECT_EQ(m.text, "Message63");
    EXPECT_EQ(m.title, "Caption2");
  }
  // The save-as that the questions about unsaved work use is not refused.
  windows.fileAnswers = {D("kept.prt")};
  EXPECT_TRUE(files.saveAs(part));
}

// A save that the save rules would refuse (here a link in the data folder to a file outside
// it) is said before any question, and nothing is written.
TEST_F(DocumentSequenceTest, ASaveThatWouldBeRefusedIsSaidBeforeAnyQuestion) {
  namespace fs = std::filesystem;
  state.Paths.Datapath = dir.File("Data/");
  fs::create_directories(dir.File("Data"));
  const std::string outside = dir.Write("outside.prt", "outside");
  const std::string link = dir.File("Data/link.prt");
  fs::create_symlink(outside, link);
  part.path = link;
  windows.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(files.save(part));
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text.rfind("Message27" + link, 0), 0u);
  EXPECT_EQ(windows.messages[0].buttons, MsgButtons::Ok);
  EXPECT_TRUE(part.changes().empty());
  ASSERT_TRUE(SaveRefusal(state, link).has_value());
  EXPECT_FALSE(SaveRefusal(state, dir.File("Data/plain.prt")).has_value());

  Forget();
  part.keptIn = dir.File("Data/");
  windows.fileAnswers = {dir.File("elders/link.prt")};
  EXPECT_FALSE(files.saveAs(part));
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text.rfind("Message27" + link, 0), 0u);
  EXPECT_TRUE(part.changes().empty());
  EXPECT_EQ(TempDir::Read(outside), "outside");
}

} // namespace
} // namespace caldon::testing

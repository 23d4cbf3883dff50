#pragma once
// The report builder: the report document of the project, built anew from scratch whenever it
// is asked for (never edited in place), and the report file it is saved to and opened from.
//
// The builder holds the document; the report page shows it (ReportView::ShowReport) and asks
// the builder for every command. What the builder needs of the windows goes through the roles
// of the program state: prompts for the questions and dialogs, the main frame for the status
// bar, saving the project and the project dates, and the report role for the pictures of the
// charts (PNG images), the result charts, the decimal mark and the page shown.
//
//   ReportBuilder builder(state);
//   builder.MakeReport(true, false);    // after a run: input, results, pictures
//   builder.RefreshReport();            // anew, from what the results are
//   builder.SaveReport();               // to Project.ReportName in the report folder
//
// Building a report only reads the result arrays (the general results are asked of the
// engine); writing a report file replaces the old file in one step or leaves it as it was.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/project_file.h" // the report's name and path for a project
#include "report/report_document.h"
#include "report/report_sections.h"

namespace caldon {

struct AppState;

// Twips per screen pixel: the pictures of the charts are drawn at one pixel per 15 twips
// (96 pixels per inch).
inline constexpr int kPictureTwipsPerPixel = 15;

// A picture of the report: the placeholder it replaces, the chart it is taken from (1..6), the
// graph kind drawn on the upper result chart first (0: the chart as it is shown), its size in
// twips (0 by 0: the size the chart is shown at) and whether it shows a run (the map as the run
// left it, the result graphs) or the input alone (the product's overview).
struct ReportPictureSpec {
  const char *placeholder;
  int chart;
  int graphKind;
  int widthTwips;
  int heightTwips;
  bool ofTheRun;
};
// Every picture of a report of the edition, in the order they are put in place.
std::vector<ReportPictureSpec> ReportPictures(std::string_view edition);

// Reads the engine's seven general results into the array; 1 on success, otherwise the engine
// call's own result (it has shown its message).
using GeneralResultsSource = std::function<std::int16_t(std::array<float, 7> &)>;

class ReportBuilder {
public:
  // Without a source the general results are asked of the engine library through a call
  // wrapper of its own (the engine holds one model, whoever asks).
  explicit ReportBuilder(AppState &state, GeneralResultsSource source = {});
  ~ReportBuilder();
  ReportBuilder(const ReportBuilder &) = delete;
  ReportBuilder &operator=(const ReportBuilder &) = delete;

  const ReportDocument &Document() const { return doc_; }
  // The report page puts the user's edits of the shown report here before it saves.
  ReportDocument &Document() { return doc_; }

  // Offers to save a report the user edited (Message(49), Yes and No: Yes saves a copy under a
  // new name, which the project file does not record: the project's report is the new one),
  // then, whatever the answer, empties the report and both result charts, clears ResultsFinal
  // and ReportChanged and names the report after the project.
  void ClearReport();

  // Builds the whole report from the results of the current run: finished (`final`) or
  // interrupted. Input, results, general results and the pictures of the charts; shows the
  // report page (finished) or the calculation page; sets ResultsFinal to `final` and clears
  // ReportChanged (a built report holds no edits). With `save` the report is then stored under
  // the project's name. False when the general results could not be read: Message(44) and the
  // report stays empty.
  bool MakeReport(bool final, bool save);

  // Builds the report according to the state of the results: the finished run's, the
  // interrupted run's, or the input section alone (the result arrays emptied).
  bool RefreshReport();

  // ---- The report file --------------------------------------------------------------------
  // The report's commands go through the document sequence with the report file as its part.
  //
  // Saves under Project.ReportName in the report folder, after asking before an existing file
  // is replaced (Message(1), the path, Message(3)); records the name and the project's date in
  // the project file in the same save. False when nothing was written (refused, or a failed
  // write of either file: said with Message(27)). A written report holds no unsaved edits:
  // ReportChanged is cleared.
  bool SaveReport();
  // Asks for a name and saves under it in the report folder (the dialog asks before replacing a
  // file where it was chosen, the sequence before replacing one of that name in the report
  // folder); ReportChanged is cleared when written. False after Cancel or a failed write (the
  // report keeps its former name then).
  bool SaveAsReport();
  // Asks whether to save a changed report first (Yes, No, Cancel), then for a report file; the
  // file of the chosen name in the report folder is opened. A file chosen in another folder is
  // told first to be read from the report folder (Message(78) and the path, titled Button(34)).
  // When it opens, it becomes the report and ReportChanged and ResultsFinal are cleared; the
  // project keeps its own report name. When it does not (the report folder holds no file of that
  // name: Message(2) and the path; the file is no report: Message(48) and the path), the report,
  // the flags and the results stay as they were. False then, or after Cancel.
  bool OpenReport();
  // The project's save of its report: as SaveReport, except that the project's own report
  // file (the one the report was loaded from with the project, or last saved to) is replaced
  // without a question; only another file of that name is asked about.
  bool SaveWithProject();
  // The project's report file, when a project is opened or restored: the report becomes the
  // file's content. When the file cannot be read the report stays as it was (Message(48)).
  bool LoadReport(const std::string &path);

  // The context of a build: the date and time, the version, the decimal mark and whether the
  // main window is shown.
  ReportContext Context() const;

private:
  // The report file as a document part.
  class FilePart;

  // Writes the document to the file and, when the project has a file, the report's name and
  // the date into the project file, the two saved as one (see FileBatch): both or neither.
  // A failure is shown in one message. The file written becomes the project's own report file.
  // A copy kept before the report is cleared is only the file: neither recorded nor own.
  bool WriteReportFile(const std::string &path, const std::string &date);
  // Puts the pictures in place of their placeholders; without a run only those of the input.
  // A placeholder whose picture is not made is taken out.
  void PutPictures(bool withRun);
  void StoreReport();

  AppState &state_;
  GeneralResultsSource source_;
  ReportDocument doc_;
  std::unique_ptr<FilePart> file_;
  std::string ownFile_;      // the report file loaded with the project or last written
  bool keepingCopy_ = false; // an edited report is saved as a copy before it is cleared
};

} // namespace caldon

/*
 * Adapts the chart's dialog requests for colours, files, warnings, printers, the decimal mark and
 * texts to the Prompter and to the language tables. File requests become FileRequests, a printer
 * choice goes through ChooseUsablePrinter, and the dialog texts are read from the language tables
 * by entry number. Each of the hook's callbacks (start folder, language, texts, no-printer
 * message) is tested before it is called, so an unset one gives a default.
 */
#include "ui/kit/prompted_chart_hook.h"

#include "model/input_check.h"
#include "model/text_tables.h"
#include "ui/kit/printer_choice.h"
#include "ui/kit/prompter.h"

namespace caldon {

namespace {

// The language file's entries of the chart's dialogs.
constexpr int kEditorTitle = 19;  // Caption
constexpr int kPreviewTitle = 20; // Caption
constexpr int kExportTitle = 26;  // Caption
// Labels, in the order of ChartDialogTexts.
constexpr int kChartPage = 192;
// Label entries are indices into tables.Label and run as one block from 192 to 239, one per field
// of ChartDialogTexts.
constexpr int kAxesPage = 193;
constexpr int kSeriesPage = 194;
constexpr int kView3DPage = 195;
constexpr int kHeaderLines = 196;
constexpr int kShowHeader = 197;
constexpr int kShowLegend = 198;
constexpr int kLegendPosition = 199;
constexpr int kRight = 200;
constexpr int kLeft = 201;
constexpr int kTop = 202;
constexpr int kBottom = 203;
constexpr int kBackgroundColour = 204;
constexpr int kShowWalls = 205;
constexpr int kAxis = 206;
constexpr int kDepthAxis = 207;
constexpr int kTitle = 208;
constexpr int kAutomaticRange = 209;
constexpr int kMinimum = 210;
constexpr int kMaximum = 211;
constexpr int kAxisLabels = 212;
constexpr int kGrid = 213;
constexpr int kSeriesNumber = 214;
constexpr int kColour = 215;
constexpr int kVisible = 216;
constexpr int kLineWidth = 217;
constexpr int kView3D = 218;
constexpr int kOrthogonal = 219;
constexpr int kRotation = 220;
constexpr int kElevation = 221;
constexpr int kZoom = 222;
constexpr int kHorizontalOffset = 223;
constexpr int kVerticalOffset = 224;
constexpr int kDepth = 225;
constexpr int kPerspective = 226;
constexpr int kSaveTemplate = 227;
constexpr int kOpenTemplate = 228;
constexpr int kChartTemplate = 229;
constexpr int kMetafile = 230;
constexpr int kBitmap = 231;
constexpr int kJpegImage = 232;
constexpr int kGifImage = 233;
constexpr int kFormat = 234;
constexpr int kWidthPixels = 235;
constexpr int kHeightPixels = 236;
constexpr int kJpegQuality = 237;
constexpr int kSave = 238;
constexpr int kCopy = 239;
// Messages.
constexpr int kAxisNoNumber = 164;
// Message entries are indices into tables.Message, numbered apart from the labels.
constexpr int kAxisMaximumNotAbove = 165;
constexpr int kTemplateNotWritten = 166;
constexpr int kNoTemplate = 167;
constexpr int kPictureNotWritten = 168;

// With no start name and a folder callback set, the dialog opens in the callback's folder with no
// file name; otherwise the start name becomes the file name, even when it is empty.
FileRequest FileRequestOf(const ChartFileRequest &r, const std::function<QString()> &startFolder) {
  FileRequest request;
  request.title = r.title;
  if (r.start.isEmpty() && startFolder)
    request.folder = startFolder();
  else
    request.fileName = r.start;
  // The type name and the pattern are joined by a bar: "Pictures" and "*.png" give
  // "Pictures|*.png".
  request.filter = r.typeName + QLatin1Char('|') + r.pattern;
  return request;
}

} // namespace

std::optional<QColor> PromptedChartHook::chooseColor(QWidget *parent, const QColor &initial) {
  // The colour dialog gets no title.
  return prompter_.chooseColor(parent, QString(), initial);
}

std::optional<QString> PromptedChartHook::openFile(QWidget *parent,
                                                   const ChartFileRequest &request) {
  return prompter_.openFile(parent, FileRequestOf(request, startFolder_));
}

std::optional<QString> PromptedChartHook::saveFile(QWidget *parent,
                                                   const ChartFileRequest &request) {
  return prompter_.saveFile(parent, FileRequestOf(request, startFolder_));
}

void PromptedChartHook::warn(QWidget *parent, const QString &title, const QString &text) {
  // The prompter takes the text before the title, the reverse of this method's order.
  prompter_.message(parent, text, title, PromptIcon::Warning, PromptButtons::Ok);
}

QChar PromptedChartHook::decimalMark() const {
  // The decimal mark of the current language, or "." when no language callback is set.
  return QLatin1Char(language_ ? LanguageDecimalMark(language_()) : '.');
}

ChartDialogTexts ChartDialogTextsOf(const LanguageTables &tables) {
  // Each entry is converted from std::string, whose bytes fromStdString reads as UTF-8.
  const auto q = [](const std::string &text) { return QString::fromStdString(text); };
  const auto label = [&](int n) { return q(tables.Label[n]); };
  const auto message = [&](int n) { return q(tables.Message[n]); };
  ChartDialogTexts t;
  t.editorTitle = q(tables.Caption[kEditorTitle]);
  t.previewTitle = q(tables.Caption[kPreviewTitle]);
  t.exportTitle = q(tables.Caption[kExportTitle]);
  t.chartPage = label(kChartPage);
  t.axesPage = label(kAxesPage);
  t.seriesPage = label(kSeriesPage);
  t.view3DPage = label(kView3DPage);
  t.headerLines = label(kHeaderLines);
  t.showHeader = label(kShowHeader);
  t.showLegend = label(kShowLegend);
  t.legendPosition = label(kLegendPosition);
  t.right = label(kRight);
  t.left = label(kLeft);
  t.top = label(kTop);
  t.bottom = label(kBottom);
  t.backgroundColour = label(kBackgroundColour);
  t.showWalls = label(kShowWalls);
  t.axis = label(kAxis);
  t.depthAxis = label(kDepthAxis);
  t.title = label(kTitle);
  t.automaticRange = label(kAutomaticRange);
  t.minimum = label(kMinimum);
  t.maximum = label(kMaximum);
  t.axisLabels = label(kAxisLabels);
  t.grid = label(kGrid);
  t.axisNoNumber = message(kAxisNoNumber);
  t.axisMaximumNotAbove = message(kAxisMaximumNotAbove);
  t.seriesNumber = label(kSeriesNumber);
  t.colour = label(kColour);
  t.visible = label(kVisible);
  t.lineWidth = label(kLineWidth);
  t.view3D = label(kView3D);
  t.orthogonal = label(kOrthogonal);
  t.rotation = label(kRotation);
  t.elevation = label(kElevation);
  t.zoom = label(kZoom);
  t.horizontalOffset = label(kHorizontalOffset);
  t.verticalOffset = label(kVerticalOffset);
  t.depth = label(kDepth);
  t.perspective = label(kPerspective);
  t.saveTemplate = label(kSaveTemplate);
  t.openTemplate = label(kOpenTemplate);
  t.chartTemplate = label(kChartTemplate);
  t.templateNotWritten = message(kTemplateNotWritten);
  t.noTemplate = message(kNoTemplate);
  t.metafile = label(kMetafile);
  t.bitmap = label(kBitmap);
  t.jpegImage = label(kJpegImage);
  t.gifImage = label(kGifImage);
  t.format = label(kFormat);
  t.widthPixels = label(kWidthPixels);
  t.heightPixels = label(kHeightPixels);
  t.jpegQuality = label(kJpegQuality);
  t.save = label(kSave);
  t.copy = label(kCopy);
  t.pictureNotWritten = message(kPictureNotWritten);
  return t;
}

// Without a texts callback the dialogs get default-constructed texts.
ChartDialogTexts PromptedChartHook::texts() const { return texts_ ? texts_() : ChartDialogTexts{}; }

bool PromptedChartHook::choosePrinter(QWidget *parent, const QString &title, QPrinter &printer) {
  // Only whether a usable printer was chosen is passed on, with the printer left set up by the
  // dialog; without a noPrinter callback the warning text is empty.
  return ChooseUsablePrinter(prompter_, parent, printer, PrintRequest{},
                             noPrinter_ ? noPrinter_() : QString(), title)
      .has_value();
}

} // namespace caldon

#pragma once
// The chart's own dialogs: the chart editor, the print preview and the export dialog, and the
// hook through which they ask the user for a colour, a file or their attention.

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

#include "ui/chart/chart_widget.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace caldon {

// A file the chart's dialogs ask for.
struct ChartFileRequest {
  QString title;
  QString start;    // the file the dialog starts at; empty: where the hook starts
  QString typeName; // the file type's name ("Chart template")
  QString pattern;  // its pattern ("*.tee")
};

// Every text the chart's dialogs show, in the language of whoever opens them; without one they
// show these. "%1", "%2" and "%3" stand for what the dialog fills in.
struct ChartDialogTexts {
  QString editorTitle = QStringLiteral("Chart editor");
  QString previewTitle = QStringLiteral("Print preview");
  QString exportTitle = QStringLiteral("Export chart");
  // The editor's pages.
  QString chartPage = QStringLiteral("Chart");
  QString axesPage = QStringLiteral("Axes");
  QString seriesPage = QStringLiteral("Series");
  QString view3DPage = QStringLiteral("3-D");
  // The chart page.
  QString headerLines = QStringLiteral("Header lines");
  QString showHeader = QStringLiteral("Show header");
  QString showLegend = QStringLiteral("Show legend");
  QString legendPosition = QStringLiteral("Legend position");
  QString right = QStringLiteral("Right");
  QString left = QStringLiteral("Left");
  QString top = QStringLiteral("Top");
  QString bottom = QStringLiteral("Bottom");
  QString backgroundColour = QStringLiteral("Background colour");
  QString showWalls = QStringLiteral("Show walls");
  // The axes page.
  QString axis = QStringLiteral("Axis");
  QString depthAxis = QStringLiteral("Depth");
  QString title = QStringLiteral("Title");
  QString automaticRange = QStringLiteral("Automatic range");
  QString minimum = QStringLiteral("Minimum");
  QString maximum = QStringLiteral("Maximum");
  QString axisLabels = QStringLiteral("Labels");
  QString grid = QStringLiteral("Grid");
  QString axisNoNumber = QStringLiteral("%1 (%2 axis): \"%3\" is no number.");
  QString axisMaximumNotAbove =
      QStringLiteral("%1 axis: the maximum must be greater than the minimum.");
  // The series page.
  QString seriesNumber = QStringLiteral("Series %1");
  QString colour = QStringLiteral("Colour");
  QString visible = QStringLiteral("Visible");
  QString lineWidth = QStringLiteral("Line width");
  // The 3-D page.
  QString view3D = QStringLiteral("3-D view");
  QString orthogonal = QStringLiteral("Orthogonal");
  QString rotation = QStringLiteral("Rotation");
  QString elevation = QStringLiteral("Elevation");
  QString zoom = QStringLiteral("Zoom (%)");
  QString horizontalOffset = QStringLiteral("Horizontal offset");
  QString verticalOffset = QStringLiteral("Vertical offset");
  QString depth = QStringLiteral("Depth (%)");
  QString perspective = QStringLiteral("Perspective (%)");
  // The templates.
  QString saveTemplate = QStringLiteral("Save template...");
  QString openTemplate = QStringLiteral("Open template...");
  QString chartTemplate = QStringLiteral("Chart template");
  QString templateNotWritten = QStringLiteral("The template could not be written to %1.");
  QString noTemplate = QStringLiteral("%1 is no chart template.");
  // The export dialog.
  QString metafile = QStringLiteral("Windows metafile");
  QString bitmap = QStringLiteral("Bitmap");
  QString jpegImage = QStringLiteral("JPEG image");
  QString gifImage = QStringLiteral("GIF image");
  QString format = QStringLiteral("Format");
  QString widthPixels = QStringLiteral("Width (pixels)");
  QString heightPixels = QStringLiteral("Height (pixels)");
  QString jpegQuality = QStringLiteral("JPEG quality");
  QString save = QStringLiteral("Save...");
  QString copy = QStringLiteral("Copy");
  QString pictureNotWritten = QStringLiteral("The picture could not be written to %1.");
};

// What the chart's dialogs ask of the user: a colour, a file to open or to write, and a warning;
// and the texts they show. Whoever opens a chart dialog hands it a hook, and the dialog asks
// nothing but through it: the windows' hook asks through their prompter and gives the texts of
// the program's language at that moment, a test's answers from a script.
class ChartDialogHook {
public:
  virtual ~ChartDialogHook() = default;
  // A colour; nothing when cancelled.
  virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
  // An existing file to open; nothing when cancelled.
  virtual std::optional<QString> openFile(QWidget *parent, const ChartFileRequest &request) = 0;
  // A file to write, asking before one is replaced; nothing when cancelled.
  virtual std::optional<QString> saveFile(QWidget *parent, const ChartFileRequest &request) = 0;
  // A warning with an OK button.
  virtual void warn(QWidget *parent, const QString &title, const QString &text) = 0;
  // The decimal mark the user types in the dialogs' number boxes (the comma in Dutch); the
  // point is taken as well. The chart's numbers are shown with the point.
  virtual QChar decimalMark() const { return QLatin1Char('.'); }
  // Sets `printer` up for a print titled `title`; false when cancelled, or when no printer can be
  // used (the hook has told the user): nothing is printed then.
  virtual bool choosePrinter(QWidget *parent, const QString &title, QPrinter &printer) = 0;
  // The texts of the dialogs, asked each time one opens.
  virtual ChartDialogTexts texts() const { return {}; }
};

// A chart editor kept by a window and pointed at one chart at a time.
class ChartEditor {
public:
  enum Page { GeneralPage = 1, AxesPage = 2, SeriesPage = 4, View3DPage = 8, AllPages = 15 };

  explicit ChartEditor(ChartDialogHook &hook, QWidget *parent = nullptr)
      : m_hook(hook), m_parent(parent) {}
  void setChart(ChartWidget *chart) { m_chart = chart; }
  ChartWidget *chart() const { return m_chart; }
  // Pages offered (a restricted editor offers fewer).
  void setPages(int pages) { m_pages = pages; }
  int pages() const { return m_pages; }
  // Editing of the series themselves (titles, colours, line widths): on for the
  // result graphs, off for charts whose series carry fixed colours.
  void setSeriesEditing(bool on) { m_seriesEditing = on; }
  bool seriesEditing() const { return m_seriesEditing; }
  // The template file the editor's template commands propose (asked each time the editor
  // opens); none: they propose no file.
  void setTemplateFile(std::function<QString()> file) { m_templateFile = std::move(file); }
  // Shows the editor modally; QDialog::Accepted when the changes were applied.
  int exec();

private:
  ChartDialogHook &m_hook;
  QWidget *m_parent;
  QPointer<ChartWidget> m_chart;
  int m_pages = AllPages;
  bool m_seriesEditing = true;
  std::function<QString()> m_templateFile;
};

class ChartEditorDialog : public QDialog {
  Q_OBJECT
public:
  ChartEditorDialog(ChartWidget *chart, int pages, bool seriesEditing, ChartDialogHook &hook,
                    QWidget *parent = nullptr, const QString &templateFile = QString());
  // Puts the dialog's values on the chart (done by OK). A fixed axis range that is no number,
  // or a typed one whose maximum is not above its minimum, is refused: the hook warns, the box
  // is shown, nothing is put on the chart and false comes back.
  bool apply();
  // The template commands (the chart's own template format, ChartWidget::saveTemplate):
  // saving puts the dialog's values on the chart and writes its look; opening gives the chart
  // the look of the file and closes the dialog as accepted. False when the file could not be
  // written or read.
  bool saveTemplateTo(const QString &path);
  bool openTemplateFrom(const QString &path);

private:
  struct AxisEdit {
    QString title;
    bool automatic, labels, grid;
    QString min, max;
    QString shownMin, shownMax; // the range as the dialog showed it
  };
  struct SeriesEdit {
    QString title;
    QColor color;
    bool visible;
    int lineWidth;
  };
  // The tabs, one function each, built from the chart's settings: the header, legend,
  // background and walls; the axes, one shown at a time; the series' titles, colours and lines;
  // the 3-D view. Then the buttons under them.
  QWidget *generalTab();
  QWidget *axesTab();
  QWidget *seriesTab();
  QWidget *view3DTab();
  QDialogButtonBox *buttonBox();

  void loadAxis(int k);
  void storeAxis(int k);
  // The range typed for each fixed axis (the shown axis's boxes taken first); none where the
  // range stays as it is (automatic, or an empty range the user left as shown). False when a
  // range is refused: the hook has warned and the box is shown.
  struct AxisRange {
    double min, max;
  };
  bool typedRanges(std::array<std::optional<AxisRange>, 4> &ranges);
  void refuseAxisBox(int k, QLineEdit *box, const QString &text);
  void loadSeries(int i);
  void storeSeries(int i);

  void askTemplate(bool save);
  void askColor(QPushButton *button, QColor &color);

  ChartWidget *m_chart;
  ChartDialogHook &m_hook;
  ChartDialogTexts m_texts;
  QString m_templateFile;
  QTabWidget *m_tabs;
  // General.
  QPlainTextEdit *m_headerText = nullptr;
  QCheckBox *m_headerVisible = nullptr, *m_legendVisible = nullptr, *m_wallsVisible = nullptr;
  QComboBox *m_legendAlign = nullptr;
  QPushButton *m_panelColor = nullptr;
  QColor m_panelColorValue;
  // Axes.
  QComboBox *m_axisChoice = nullptr;
  QLineEdit *m_axisTitle = nullptr, *m_axisMin = nullptr, *m_axisMax = nullptr;
  QCheckBox *m_axisAuto = nullptr, *m_axisLabels = nullptr, *m_axisGrid = nullptr;
  AxisEdit m_axes[4];
  int m_axisShown = -1;
  // Series.
  QListWidget *m_seriesList = nullptr;
  QLineEdit *m_seriesTitle = nullptr;
  QPushButton *m_seriesColor = nullptr;
  QCheckBox *m_seriesVisible = nullptr;
  QSpinBox *m_seriesWidth = nullptr;
  QVector<SeriesEdit> m_series;
  int m_seriesShown = -1;
  // 3-D.
  QCheckBox *m_3d = nullptr, *m_ortho = nullptr;
  QSpinBox *m_rot = nullptr, *m_elev = nullptr, *m_zoom = nullptr, *m_hoff = nullptr,
           *m_voff = nullptr, *m_depth = nullptr, *m_persp = nullptr;
};

// Print preview of one chart, kept by a window like the editor. Its print command asks for the
// printer through the hook and closes the preview once the chart is printed; when nothing can
// be printed the preview stays open.
class ChartPreviewer {
public:
  explicit ChartPreviewer(ChartDialogHook &hook, QWidget *parent = nullptr)
      : m_hook(hook), m_parent(parent) {}
  void setChart(ChartWidget *chart) { m_chart = chart; }
  ChartWidget *chart() const { return m_chart; }
  int exec();

private:
  ChartDialogHook &m_hook;
  QWidget *m_parent;
  QPointer<ChartWidget> m_chart;
};

// Writes the chart to a picture file of a chosen format and size, or copies it.
class ChartExportDialog : public QDialog {
  Q_OBJECT
public:
  enum Format { Metafile, Bitmap, Jpeg, Gif };
  ChartExportDialog(ChartWidget *chart, ChartDialogHook &hook, QWidget *parent = nullptr);
  // Writes the picture as the dialog is set; true when the file was written.
  bool exportTo(const QString &path);
  void setFormat(Format f);
  void setPictureSize(const QSize &s);

  // Asks for the file and writes the picture to it (the dialog's Save button).
  void saveClicked();

private:
  ChartWidget *m_chart;
  ChartDialogHook &m_hook;
  ChartDialogTexts m_texts;
  QComboBox *m_format;
  QSpinBox *m_width, *m_height, *m_quality;
};

} // namespace caldon

#include "ui/graphs/graphs_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/file_common.h"
#include "model/paths.h"
#include "model/text_util.h"
#include "ui/kit/control_set.h"
#include "ui/kit/prompter.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

// Pictures of a graph: the size, and the formats the save dialog offers with the chart's writer
// of each.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;
constexpr int kJpegQuality = 75;
constexpr const char *kPictureFilter = "Windows Meta File (*.wmf)|*.wmf|Bitmap file (*.bmp)|*.bmp|"
                                       "JPEG image (*.jpg)|*.jpg|GIF image (*.gif)|*.gif";

// A picture file's name that has none of the types the page writes.
constexpr int kPictureNeedsItsType = 163;

bool WritesPicture(const std::string &type) {
  return type == "WMF" || type == "BMP" || type == "JPG" || type == "JPEG" || type == "GIF";
}

bool WritePicture(MainChart &chart, const QString &path, const std::string &type) {
  const QSize size(kPictureWidth, kPictureHeight);
  if (type == "WMF") return chart.saveMetafile(path, size);
  if (type == "BMP") return chart.saveBitmap(path, size);
  if (type == "JPG" || type == "JPEG") return chart.saveJpeg(path, size, kJpegQuality);
  if (type == "GIF") return chart.saveGif(path, size);
  return false;
}

// The extensions of the save dialog's filter, as a message lists them (".wmf, .bmp, ...").
QString PictureExtensions() {
  const QStringList parts = QString::fromLatin1(kPictureFilter).split(QLatin1Char('|'));
  QStringList extensions;
  for (qsizetype i = 1; i < parts.size(); i += 2) extensions << parts[i].mid(1);
  return extensions.join(QStringLiteral(", "));
}

} // namespace

GraphsPage::GraphsPage(AppState &state, const TextLookup &texts, QWidget *page, Prompter &prompter,
                       QObject *parent)
    : QObject(parent), own_(Designs(), page), Command3(own_.set().Get<QPushButton>("Command3")),
      TChart5(own_.set().Get<MainChart>("TChart5")), TChart6(own_.set().Get<MainChart>("TChart6")),
      CmbGraph(own_.set().Array<QComboBox, 2>("CmbGraph")),
      CmdGraph(own_.set().Array<QPushButton, 5>("CmdGraph")),
      ChkGraph(own_.set().Array<QCheckBox, 4>("ChkGraph")),
      FrmGraphButtons(own_.set().Get<QGroupBox>("FrmGraphButtons")), state_(state), texts_(texts),
      prompter_(prompter) {
  // The graphs show which line is which.
  ChkGraph[3]->setChecked(true);
  for (int i = 0; i < static_cast<int>(CmbGraph.size()); ++i)
    connect(CmbGraph[static_cast<std::size_t>(i)], &QComboBox::activated, this,
            [this, i] { CmbGraph_Click(i); });
  for (int i = 0; i < static_cast<int>(ChkGraph.size()); ++i)
    connect(ChkGraph[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
            [this, i] { ChkGraph_Click(i); });
  for (int i = 0; i < static_cast<int>(CmdGraph.size()); ++i)
    connect(CmdGraph[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { CmdGraph_Click(i); });
  for (QWidget *w : {static_cast<QWidget *>(TChart5), static_cast<QWidget *>(TChart6),
                     static_cast<QWidget *>(CmbGraph[0]), static_cast<QWidget *>(CmbGraph[1])})
    w->installEventFilter(this);
  keepTitlesClear();
}

void GraphsPage::keepTitlesClear() {
  for (std::size_t i = 0; i < CmbGraph.size(); ++i) {
    MainChart *chart = i == 0 ? TChart5 : TChart6;
    const QComboBox *list = CmbGraph[i];
    QRect area;
    if (!list->isHidden() && list->parentWidget() == chart->parentWidget())
      area = list->geometry().translated(-chart->pos()).intersected(chart->rect());
    chart->header().setKeepClear(area);
  }
}

bool GraphsPage::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
      keepTitlesClear();
      // The graphs of a fill made while the page was hidden.
      if (watched == TChart5 && drawWhenShown_) {
        drawWhenShown_ = false;
        draw(0);
        draw(1);
      }
      break;
    case QEvent::Hide: keepTitlesClear(); break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

int GraphsPage::kindOf(int list) const {
  return GraphKindAt(state_.Program.Edition,
                     CmbGraph[static_cast<std::size_t>(list)]->currentIndex());
}

GraphOptions GraphsPage::options() const {
  GraphOptions o;
  o.threeD = ChkGraph[0]->isChecked();
  o.showValues = ChkGraph[2]->isChecked();
  o.legend = ChkGraph[3]->isChecked();
  return o;
}

MainChart *GraphsPage::activeChart() const {
  return state_.Program.ActiveChart == 6 ? TChart6 : TChart5;
}

std::string GraphsPage::templatePath() const {
  return DataFilePath(state_.Paths.Datapath, kReportFolder, "default.tee");
}

void GraphsPage::draw(int list) {
  MainChart *chart = list == 0 ? TChart5 : TChart6;
  drawnKinds_[static_cast<std::size_t>(list)] = kindOf(list);
  DrawGraph(*chart, state_, kindOf(list), options());
  // Both result charts share the 3-D view.
  (list == 0 ? TChart6 : TChart5)->set3D(ChkGraph[0]->isChecked());
  SetValueTools();
}

void GraphsPage::DrawResultGraph(int kind) { DrawGraph(*TChart5, state_, kind, options()); }

void GraphsPage::FillResultForm() {
  for (int i = 0; i < static_cast<int>(CmbGraph.size()); ++i) {
    QComboBox *kinds = CmbGraph[static_cast<std::size_t>(i)];
    const QSignalBlocker quiet(kinds);
    kinds->setCurrentIndex(i < kinds->count() ? i : -1);
  }
  if (EditionOf(state_.Program.Edition).hasJarProcess && ChkGraph[1]->isChecked()) {
    ChkGraph[1]->setChecked(false);
    emit layoutRequested();
  }
  // A hidden page draws its graphs when it is shown.
  drawWhenShown_ = !TChart5->isVisible();
  if (drawWhenShown_) {
    drawnKinds_ = {kindOf(0), kindOf(1)};
    return;
  }
  draw(0);
  draw(1);
}

void GraphsPage::ShowLanguage() {
  for (int i = 0; i < static_cast<int>(CmbGraph.size()); ++i) {
    QComboBox *kinds = CmbGraph[static_cast<std::size_t>(i)];
    const QSignalBlocker quiet(kinds);
    kinds->setCurrentIndex(
        GraphKindPosition(state_.Program.Edition, drawnKinds_[static_cast<std::size_t>(i)]));
  }
  draw(0);
  draw(1);
}

void GraphsPage::RefreshGraphs() {
  const std::string path = templatePath();
  if (FileExists(path)) {
    TChart5->importTemplate(Q(path));
    TChart6->importTemplate(Q(path));
  }
  draw(0);
  draw(1);
}

void GraphsPage::SetValueTools() {
  for (MainChart *chart : {TChart5, TChart6}) {
    chart->removeAllTools();
    if (!ChkGraph[2]->isChecked()) continue;
    CursorTool *cursor = chart->addCursorTool();
    cursor->setFollowMouse(true);
    cursor->setStyle(CursorTool::Style::Both);
    MarksTipTool *tip = chart->addMarksTipTool();
    tip->setStyle(MarksStyle::XY);
  }
}

void GraphsPage::CmbGraph_Click(int index) { draw(index); }

void GraphsPage::ChkGraph_Click(int index) {
  const bool ticked = ChkGraph[static_cast<std::size_t>(index)]->isChecked();
  switch (index) {
    case 0:
      TChart5->set3D(ticked);
      TChart6->set3D(ticked);
      break;
    case 1: emit layoutRequested(); break;
    case 2: SetValueTools(); break;
    case 3:
      TChart5->legend().setVisible(ticked);
      TChart6->legend().setVisible(ticked);
      break;
    default: break;
  }
}

void GraphsPage::CmdGraph_Click(int index) {
  switch (index) {
    case 0: RefreshGraphs(); break;
    case 1: emit editRequested(); break;
    case 2: SaveGraph(); break;
    case 3: emit exportRequested(); break;
    case 4: emit previewRequested(); break;
    default: break;
  }
}

void GraphsPage::SaveGraph() {
  AppState &s = state_;
  FileRequest request;
  request.title = text(TextKind::Button, 42);
  request.filter = QString::fromLatin1(kPictureFilter);
  request.folder = Q(FindNoCase(s.Paths.Datapath, kReportFolder));
  request.fileName = Q(FileTitleOf(StripExtension(s.Paths.ProjectFile)));
  // The page asks before replacing a file, once, for the name it writes.
  request.confirmOverwrite = false;
  int filter = 0;
  request.chosenFilter = &filter;
  QWidget *parent = TChart5->window();
  const std::optional<QString> picked = prompter_.saveFile(parent, request);
  if (!picked) return;
  // A name given without its type takes that of the filter chosen.
  const QString chosen = WithFilterExtension(*picked, request.filter, filter);
  const std::string path = chosen.toStdString();
  // The type is the extension of the file name, whatever points the folders hold.
  const std::string type = ToUpperAscii(ExtensionOf(path));
  if (!WritesPicture(type)) {
    prompter_.message(parent,
                      text(TextKind::Message, kPictureNeedsItsType).arg(PictureExtensions()),
                      text(TextKind::Button, 42), PromptIcon::Warning, PromptButtons::Ok);
    return;
  }
  if (FileExists(path) &&
      prompter_.message(parent, text(TextKind::Message, 3) + chosen, text(TextKind::Caption, 10),
                        PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  if (!WritePicture(*activeChart(), chosen, type))
    prompter_.message(parent, text(TextKind::Message, 27) + chosen, text(TextKind::Caption, 8),
                      PromptIcon::Critical, PromptButtons::Ok);
}

} // namespace caldon

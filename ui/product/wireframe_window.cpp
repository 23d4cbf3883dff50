/*
 * Shows the wire model of the product in a resizable dialog: a toolbar, a chart with a WireView
 * drawing on it, a check box placed on the chart, and a frame holding OK. The constructor builds
 * the widgets, hands the chart to the view with the wireframe look, draws once, then sizes the
 * window. From then on resizeEvent places every child by rules written in twips on the window's
 * outer size. Toolbar buttons are numbered 1..4 and go to the main window's chart services or to
 * the clipboard. The ViewShift is passed in, so the right-button drag state is shared with the
 * other chart.
 */
#include "ui/product/wireframe_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>

#include <cmath>

#include "ui/chart/chart_widget.h"
#include "ui/kit/help_window.h"
#include "ui/kit/pictures.h"
#include "ui/kit/twips.h"
#include "ui/product/wire_view.h"

namespace caldon {

namespace {

// The window as designed, in twips: its outer size, and the part of it that the title bar and
// the borders take (the layout's rules count on the outer size).
constexpr double kOpenWidth = 7800;
constexpr double kOpenHeight = 7590;
// Taken off the designed outer size when the window opens and added back in resizeEvent, so the
// layout rules always work on the outer size.
constexpr double kFrameWidth = 120;
constexpr double kFrameHeight = 450;
constexpr double kButtonFrameHeight = 900;
constexpr double kOkWidth = 1455;
constexpr double kOkHeight = 375;

// Tool tips and glyphs are indexed by button number minus one and must stay in the order of the
// switch in Toolbar2_ButtonClick.
const char *const kToolTips[] = {"Wijzig grafiek", "Print grafiek", "Bewaar grafiek",
                                 "Grafiek naar klembord"};
const ToolGlyph kGlyphs[] = {ToolGlyph::EditChart, ToolGlyph::PrintChart, ToolGlyph::SaveChart,
                             ToolGlyph::CopyChart};

} // namespace

// Check1 is a child of the chart and OKButton of Frame1. Members are built in header order, so
// TChart8 and Frame1 already exist when these use them.
WireframeWindow::WireframeWindow(const AppState &state, ViewShift &shift, const Texts &texts,
                                 ChartServices services, QWidget *parent)
    : QDialog(parent), Toolbar2(new QToolBar(this)), TChart8(new ChartWidget(this)),
      Check1(new QCheckBox(TChart8)), Frame1(new QFrame(this)), OKButton(new QPushButton(Frame1)),
      shift_(shift), services_(std::move(services)) {
  setObjectName(QStringLiteral("frmWireframe"));
  setWindowTitle(texts.title);
  if (parent) setWindowIcon(parent->windowIcon());
  setSizeGripEnabled(true);
  Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
  Toolbar2->setIconSize(QSize(16, 16));
  // Counting from 1 keeps the object names and the number passed to Toolbar2_ButtonClick in step
  // with its cases.
  for (int i = 1; i <= 4; ++i) {
    QAction *button = Toolbar2->addAction(ToolIcon(kGlyphs[i - 1]), QString());
    button->setObjectName(QStringLiteral("Toolbar2_%1").arg(i));
    button->setToolTip(QString::fromUtf8(kToolTips[i - 1]));
    connect(button, &QAction::triggered, this, [this, i] { Toolbar2_ButtonClick(i); });
  }
  TChart8->setObjectName(QStringLiteral("TChart8"));
  TChart8->setToolTip(texts.chartTip);
  TChart8->panel().setColor(palette().color(QPalette::Button));
  TChart8->panel().setBevelInner(BevelStyle::Raised);
  TChart8->panel().setBevelOuter(BevelStyle::Lowered);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setText(texts.surfaceOnly);
  // Ticked here to match setAllFaces(false) below; changing one without the other makes the box
  // lie about the drawing.
  Check1->setChecked(true);
  Check1->adjustSize();
  Frame1->setObjectName(QStringLiteral("Frame1"));
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setText(texts.ok);
  OKButton->setDefault(true);
  GiveHelpTopic(*this, 18, state);
  SetHelpContext(OKButton, 18);

  view_ = new WireView(state, TChart8, shift_, WireframeLook(), this);
  view_->setAxisCaptions(QStringLiteral(" X-as"), QStringLiteral(" Y-as"), QStringLiteral(" Z-as"));
  view_->setAllFaces(false);
  // Captions and faces are set first, so the first drawing already uses them.
  view_->DrawAxes();

  connect(Check1, &QCheckBox::clicked, this, &WireframeWindow::Check1_Click);
  connect(OKButton, &QPushButton::clicked, this, &WireframeWindow::OKButton_Click);
  // A click on the chart gives the keyboard to the OK button.
  connect(TChart8, &ChartWidget::clicked, this, [this] { OKButton->setFocus(); });
  // For example, 7800 - 120 = 7680 twips wide and 7590 - 450 = 7140 twips high.
  resize(TwipsToPixels(kOpenWidth - kFrameWidth), TwipsToPixels(kOpenHeight - kFrameHeight));
}

// Ticked means surface only, so all faces is the opposite.
void WireframeWindow::Check1_Click() { view_->setAllFaces(!Check1->isChecked()); }

void WireframeWindow::OKButton_Click() {
  // Clears the shared right-button state, so the other chart using this ViewShift does not start
  // with a shift marked as held.
  shift_.ViewShifting = false;
  accept();
}

void WireframeWindow::Toolbar2_ButtonClick(int button) {
  switch (button) {
    case 1:
      // A service left empty makes its button do nothing.
      if (services_.edit) services_.edit(TChart8);
      break;
    case 2:
      if (services_.preview) services_.preview(TChart8);
      break;
    case 3:
      if (services_.exportPicture) services_.exportPicture(TChart8);
      break;
    case 4: TChart8->copyToClipboard(); break;
    default: break;
  }
}

void WireframeWindow::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  // The window's rules in twips, on its outer size.
  const double w = width() * kTwipsPerPixel + kFrameWidth;
  const double h = height() * kTwipsPerPixel + kFrameHeight;
  const double bar = Toolbar2->sizeHint().height() * kTwipsPerPixel;
  Toolbar2->setGeometry(0, 0, TwipsToPixels(w - 100), TwipsToPixels(bar));
  // The chart takes what is left after the toolbar and a 1500-twip bottom band. For example, h =
  // 7590 and bar = 390 give 5700. abs keeps the height positive in a very short window.
  const double chartH = std::abs(h - 1500 - bar);
  TChart8->setGeometry(TwipsToPixels(10), TwipsToPixels(bar + 10), TwipsToPixels(w - 200),
                       TwipsToPixels(chartH));
  // Coordinates are on the chart, since the box is its child: 400 twips above the chart's bottom.
  Check1->move(TwipsToPixels(120), TwipsToPixels(chartH - 400));
  const double frameW = w - 200;
  Frame1->setGeometry(TwipsToPixels(50), TwipsToPixels(h - 1400), TwipsToPixels(frameW),
                      TwipsToPixels(kButtonFrameHeight));
  // About centred: frameW = 7600 puts OK at 3000 twips, and abs keeps it from going negative in a
  // narrow frame.
  OKButton->setGeometry(TwipsToPixels(std::abs(frameW / 2 - 800)), TwipsToPixels(150),
                        TwipsToPixels(kOkWidth), TwipsToPixels(kOkHeight));
}

} // namespace caldon

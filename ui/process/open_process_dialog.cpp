/*
 * Builds the open-process dialog: four radio buttons for the kind of input, captioned number boxes
 * to their right, and OK and Cancel in a lower frame. Choosing a kind asks OpenProcessBoxes which
 * of boxes 9 to 14 that kind uses, preloads those from the current state and shows only them.
 * previous_ keeps each box's last accepted text. Leaving a box runs its check through the
 * LeaveValidator. OK builds a JarProcessChoice from type_ and the box texts and closes only if
 * CheckJarChoice also accepts it; the choice is then read through choice().
 */
#include "ui/process/open_process_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "model/app_state.h"
#include "model/jar_process.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/leave_validator.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

// The kinds of input, fixed texts of the window.
const char *const kOptions[4] = {"Geautoriseerd std. proces", "Sterilisatie simulatie",
                                 "Bandpasteur simulatie", "Import Tarvo meetfile"};
// Top of each option in twips, 435 to 450 apart. The caption and box rows are placed near these.
constexpr double kOptionTops[4] = {360, 795, 1245, 1680};

} // namespace

OpenProcessDialog::OpenProcessDialog(AppState &state, QWidget *parent)
    : QDialog(parent), OptMopProc{new QRadioButton(this), new QRadioButton(this),
                                  new QRadioButton(this), new QRadioButton(this)},
      Frame1(new QFrame(this)),
      OKButton(DialogButton(Frame1, Q(state.Program.Lang.Button[35]), true)),
      CancelButton(DialogButton(Frame1, Q(state.Program.Lang.Button[36]), false)), state_(state),
      previous_(OpenProcessLoadTexts()), validator_(new LeaveValidator(this)) {
  setObjectName(QStringLiteral("frmOpenMopProc"));
  setWindowTitle(Q(state.Program.Lang.Button[19]));
  MakeFixedDialog(*this, 8355, 3210);

  // Returns the label so the heading can be made bold afterwards; n is its LblMop slot.
  auto label = [this](int n, const char *text, double left, double top, double width) {
    auto *l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QStringLiteral("LblMop_%1").arg(n));
    PlaceTwips(l, left, top, width, 300);
    LblMop[static_cast<std::size_t>(n)] = l;
    return l;
  };
  QLabel *heading = label(8, "Type procesinvoer", 120, 360, 1750);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  for (int i = 0; i < 4; ++i) {
    QRadioButton *option = OptMopProc[static_cast<std::size_t>(i)];
    option->setObjectName(QStringLiteral("OptMopProc_%1").arg(i));
    option->setText(QString::fromUtf8(kOptions[i]));
    PlaceTwips(option, 1920, kOptionTops[i], 2450, 300);
    connect(option, &QRadioButton::clicked, this, [this, i] { OptMopProc_Click(i); });
  }
  label(9, "Sterilisatietijd [min]", 4440, 360, 1880);
  label(10, "Einddruk 1e been [bara]", 4440, 795, 1880);
  label(11, "Druk steriliseren [bara]", 4440, 1245, 1880);
  // Caption 14, like box 14 below, lies almost on caption 11. Which of them is seen follows from
  // the kind's box list in OptMopProc_Click.
  label(14, "Pasteurisatietijd [min]", 4440, 1200, 1880);
  label(12, "Lezen scan nrs van / tot", 4440, 1680, 1880);
  struct BoxPlace {
    int box;
    double left, top, width;
  };
  // Boxes 12 and 13 share one row as a from/to pair, each 735 wide; box 13 starts 960 twips right
  // of box 12.
  const BoxPlace places[] = {{9, 6360, 360, 1695},   {10, 6360, 765, 1695}, {11, 6360, 1200, 1695},
                             {14, 6360, 1200, 1695}, {12, 6360, 1680, 735}, {13, 7320, 1680, 735}};
  for (const BoxPlace &p : places) {
    auto *box = new QLineEdit(Q(previous_[static_cast<std::size_t>(p.box)]), this);
    box->setObjectName(QStringLiteral("TxtMop_%1").arg(p.box));
    PlaceTwips(box, p.left, p.top, p.width, 300);
    TxtMop[static_cast<std::size_t>(p.box)] = box;
    // Box 14 gets no leave check, and TxtMop_Validate also waves 14 through.
    if (p.box != 14)
      validator_->watchCheck(box, [this, n = p.box](QWidget *) { return TxtMop_Validate(n); });
  }
  // Until a kind that needs numbers is chosen, no box is shown.
  for (int n : {9, 10, 11, 12, 14}) LblMop[static_cast<std::size_t>(n)]->hide();
  // Box 13 is hidden too; it has no caption of its own to hide above.
  for (int n = 9; n <= 14; ++n) TxtMop[static_cast<std::size_t>(n)]->hide();

  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(Frame1, 0, 2160, 8295, 1000);
  PlaceTwips(OKButton, 1920, 240, 1575, 600);
  PlaceTwips(CancelButton, 4440, 240, 1575, 600);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &OpenProcessDialog::OKButton_Click);
  connect(CancelButton, &QPushButton::clicked, this, &OpenProcessDialog::CancelButton_Click);

  // setChecked does not emit clicked, so no boxes are shown or preloaded until the user clicks an
  // option. type_ is already 0 to match this checked option.
  OptMopProc[0]->setChecked(true);
}

// Copies boxes 9..14 into their own slots; lower slots keep their default value.
OpenProcessTexts OpenProcessDialog::Texts() const {
  OpenProcessTexts t;
  for (int n = 9; n <= 14; ++n)
    t[static_cast<std::size_t>(n)] = TxtMop[static_cast<std::size_t>(n)]->text().toStdString();
  return t;
}

void OpenProcessDialog::OptMopProc_Click(int index) {
  // Indexes outside 0..3 are ignored.
  if (index < 0 || index > 3) return;
  type_ = index;
  OptMopProc[static_cast<std::size_t>(index)]->setChecked(true);
  OpenProcessTexts texts = Texts();
  // The current box texts go in, and PreloadOpenProcessBoxes may replace them with values from the
  // state for this kind.
  PreloadOpenProcessBoxes(state_, index, texts);
  const std::vector<int> shown = OpenProcessBoxes(index);
  auto isShown = [&](int n) { return std::find(shown.begin(), shown.end(), n) != shown.end(); };
  for (int n = 9; n <= 14; ++n) {
    QLineEdit *box = TxtMop[static_cast<std::size_t>(n)];
    // Only shown boxes take the preloaded text and record it as accepted; hidden boxes keep what
    // they had.
    if (isShown(n)) {
      box->setText(Q(texts[static_cast<std::size_t>(n)]));
      previous_[static_cast<std::size_t>(n)] = texts[static_cast<std::size_t>(n)];
    }
    box->setVisible(isShown(n));
    // Box 13 has no caption of its own: it shares the one of box 12.
    if (QLabel *caption = LblMop[static_cast<std::size_t>(n)]) caption->setVisible(isShown(n));
  }
}

bool OpenProcessDialog::TxtMop_Validate(int box) {
  // Only boxes 9..13 are checked. The check gets every box's text, not just this one's, plus the
  // box's last accepted text.
  if (box < 9 || box > 13) return true;
  OpenProcessTexts texts = Texts();
  if (CheckOpenProcessBox(state_, box, texts, previous_[static_cast<std::size_t>(box)])) {
    previous_[static_cast<std::size_t>(box)] = texts[static_cast<std::size_t>(box)];
    return true;
  }
  TxtMop[static_cast<std::size_t>(box)]->setText(Q(texts[static_cast<std::size_t>(box)]));
  return false;
}

void OpenProcessDialog::OKButton_Click() {
  // A refused check of the box OK was clicked from stops here, and the dialog stays open.
  if (!validator_->takeAccepted()) return;
  int refused = 0;
  // OpenProcessChoice checks the kind's boxes again. On refusal it names the box, which gets its
  // last accepted text back and takes focus.
  choice_ = OpenProcessChoice(state_, type_, Texts(), &refused);
  if (!choice_) {
    QLineEdit *box = TxtMop[static_cast<std::size_t>(refused)];
    box->setText(Q(previous_[static_cast<std::size_t>(refused)]));
    box->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A process that could not be begun, or not opened again once saved, keeps the dialog open
  // with the values typed.
  if (!CheckJarChoice(state_, *choice_)) {
    // Dropping the choice keeps choice() empty unless the dialog is accepted. Focus goes to the
    // first box the kind uses, if it uses any.
    choice_.reset();
    const std::vector<int> boxes = OpenProcessBoxes(type_);
    if (!boxes.empty())
      TxtMop[static_cast<std::size_t>(boxes.front())]->setFocus(Qt::OtherFocusReason);
    return;
  }
  accept();
}

void OpenProcessDialog::CancelButton_Click() {
  // Clearing choice_ keeps the rule that only an accepted dialog carries a choice.
  choice_.reset();
  reject();
}

} // namespace caldon

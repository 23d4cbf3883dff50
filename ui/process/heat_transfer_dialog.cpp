/*
 * Builds the heat-transfer dialog from two frames placed in twips. The upper frame holds two bold
 * headings and five captioned boxes, filled with the texts HeatTransferLoadTexts reads from the
 * state. The lower frame holds OK and Cancel. Each box is handed to a LeaveValidator, which runs
 * TxtMop_Validate when the box is left. previous_ keeps each box's last accepted text, so the
 * check can compare against it. OK first asks the validator whether the pending check passed, then
 * gives all five texts to ApplyHeatTransfer and closes only if it takes them.
 */
#include "ui/process/heat_transfer_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/app_state.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/leave_validator.h"

namespace caldon {

namespace {
QString Q(const std::string &text) { return QString::fromStdString(text); }
} // namespace

HeatTransferDialog::HeatTransferDialog(AppState &state, QWidget *parent)
    : QDialog(parent), Frame2(new QFrame(this)), Frame1(new QFrame(this)),
      // The two buttons' captions are the window's own.
      OKButton(DialogButton(Frame1, QStringLiteral("OK"), true)),
      CancelButton(DialogButton(Frame1, QStringLiteral("Annuleer"), false)), state_(state),
      previous_(HeatTransferLoadTexts(state)), validator_(new LeaveValidator(this)) {
  setObjectName(QStringLiteral("frmWOInfo"));
  const TextTable &label = state.Program.Lang.Label;
  setWindowTitle(Q(label[186] + " Info"));
  MakeFixedDialog(*this, 4995, 4455);
  for (QFrame *frame : {Frame2, Frame1}) frame->setFrameShape(QFrame::StyledPanel);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame1->setObjectName(QStringLiteral("Frame1"));
  PlaceTwips(Frame2, 0, 0, 4935, 3375);
  PlaceTwips(Frame1, 0, 3375, 4935, 1000);

  // Each label is placed 60 twips above the given top and is 420 twips high, so its centre (top +
  // 150) matches a 300-twip box at the same top. n is both its LblMop slot and its object-name
  // suffix.
  auto makeLabel = [this](int n, const std::string &text, double left, double top, double width,
                          bool heading) {
    auto *l = new QLabel(Q(text), Frame2);
    l->setObjectName(QStringLiteral("LblMop_%1").arg(n));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (heading) {
      QFont bold = l->font();
      bold.setBold(true);
      l->setFont(bold);
    }
    PlaceTwips(l, left, top - 60, width, 420);
    LblMop[static_cast<std::size_t>(n)] = l;
  };
  // The trailing space lets each coefficient caption read as the coefficient text, a space, the
  // medium and then its unit.
  const std::string coefficient = label[35] + " ";
  makeLabel(5, label[84] + " " + label[164], 360, 240, 1935, true);
  makeLabel(6, label[165] + "/" + label[166] + "/" + label[174], 360, 1440, 1935, true);
  const std::string captions[5] = {label[33], label[32], coefficient + label[165] + " [W/m2K]",
                                   coefficient + label[166] + " [W/m2K]",
                                   coefficient + label[174] + " [W/m2K]"};
  // Rows within a group are 480 twips apart. The jump from 1080 to 1800 leaves room for the second
  // heading, which is placed at 1440.
  const double tops[5] = {600, 1080, 1800, 2280, 2760};
  for (int i = 0; i < 5; ++i) {
    makeLabel(i, captions[i], 480, tops[i], 2385, false);
    // The box starts with the same text previous_ holds, so a box left untouched matches its last
    // accepted text.
    auto *box = new QLineEdit(Q(previous_[static_cast<std::size_t>(i)]), Frame2);
    box->setObjectName(QStringLiteral("TxtMop_%1").arg(i));
    PlaceTwips(box, 2880, tops[i], 1335, 300);
    TxtMop[static_cast<std::size_t>(i)] = box;
    // i is captured by value, so each box's check addresses its own slot.
    validator_->watchCheck(box, [this, i](QWidget *) { return TxtMop_Validate(i); });
  }
  PlaceTwips(OKButton, 360, 240, 1575, 600);
  PlaceTwips(CancelButton, 2760, 240, 1575, 600);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &HeatTransferDialog::OKButton_Click);
  connect(CancelButton, &QPushButton::clicked, this, &HeatTransferDialog::CancelButton_Click);
}

bool HeatTransferDialog::TxtMop_Validate(int box) {
  // An index outside 0..4 is waved through, so it never reaches TxtMop.
  if (box < 0 || box > 4) return true;
  const auto i = static_cast<std::size_t>(box);
  std::string text = TxtMop[i]->text().toStdString();
  // CheckHeatTransferBox gets the typed text and the last accepted one. On success the typed text
  // becomes the new accepted one. On refusal the box is set to text as the check left it.
  if (CheckHeatTransferBox(state_, box, text, previous_[i])) {
    previous_[i] = text;
    return true;
  }
  TxtMop[i]->setText(Q(text));
  return false;
}

void HeatTransferDialog::OKButton_Click() {
  // takeAccepted reports whether the check of the box OK was clicked from passed; a refusal stops
  // here and the dialog stays open.
  if (!validator_->takeAccepted()) return;
  HeatTransferTexts texts;
  // The boxes are copied by position, so TxtMop order must match the order of HeatTransferTexts.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = TxtMop[i]->text().toStdString();
  int refused = 0;
  // On refusal, refused names the box ApplyHeatTransfer turned down. Focus goes there with its
  // text selected for retyping, and the dialog stays open.
  if (!ApplyHeatTransfer(state_, texts, &refused)) {
    QLineEdit *box = TxtMop[static_cast<std::size_t>(refused)];
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return;
  }
  accept();
}

void HeatTransferDialog::CancelButton_Click() { reject(); }

} // namespace caldon

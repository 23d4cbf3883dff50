#include "ui/calc/criteria_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/input_check.h"
#include "ui/kit/help_window.h"
#include "ui/kit/key_check.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_prompter.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

CriteriaDialog::CriteriaDialog(AppState &state, const TextLookup &texts, Prompter &prompter,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Check1(new QCheckBox(this)), LblCriteria{new QLabel(this), new QLabel(this),
                                               new QLabel(this)},
      CmbCriteria{nullptr, new QComboBox(this), new QComboBox(this), new QComboBox(this)},
      TxtCriterium(new QLineEdit(this)), OKButton(new QPushButton(this)),
      CancelButton(new QPushButton(this)), state_(state), texts_(texts), prompter_(prompter),
      edition_(state.Program.Edition) {
  setObjectName(QStringLiteral("frmCriteria"));
  Check1->setObjectName(QStringLiteral("Check1"));
  for (std::size_t i = 0; i < LblCriteria.size(); ++i)
    LblCriteria[i]->setObjectName(QStringLiteral("LblCriteria_%1").arg(i));
  for (std::size_t i = 1; i < CmbCriteria.size(); ++i)
    CmbCriteria[i]->setObjectName(QStringLiteral("CmbCriteria_%1").arg(i));
  TxtCriterium->setObjectName(QStringLiteral("TxtCriterium"));
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton->setObjectName(QStringLiteral("CancelButton"));

  // Texts, the icon of the main window.
  setWindowTitle(TextOf(texts_, TextKind::Caption, 4));
  GiveHelpTopic(*this, 85, state);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  OKButton->setText(TextOf(texts_, TextKind::Button, 35));
  CancelButton->setText(TextOf(texts_, TextKind::Button, 36));
  LblCriteria[0]->setText(TextOf(texts_, TextKind::Message, 43));
  LblCriteria[0]->setWordWrap(true);
  LblCriteria[1]->setText(TextOf(texts_, TextKind::Label, 64));
  auto fill = [this](QComboBox *list, const std::vector<int> &labels) {
    list->clear();
    for (int n : labels) list->addItem(TextOf(texts_, TextKind::Label, n));
  };
  fill(CmbCriteria[1], CriterionStatisticLabels());
  fill(CmbCriteria[2], CriterionQuantityLabels(edition_));
  fill(CmbCriteria[3], CriterionComparisonLabels());

  // The sentence: stop the calculation when [the mean] of [the quantity] [is above] [value].
  auto *grid = new QGridLayout;
  grid->addWidget(Check1, 0, 0);
  grid->addWidget(LblCriteria[1], 0, 1, 1, 3);
  grid->addWidget(CmbCriteria[1], 1, 1);
  grid->addWidget(CmbCriteria[2], 1, 2, 1, 2);
  grid->addWidget(CmbCriteria[3], 2, 1);
  grid->addWidget(TxtCriterium, 2, 2);
  grid->addWidget(LblCriteria[2], 2, 3);
  grid->addWidget(LblCriteria[0], 3, 1, 1, 3);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto *page = new QVBoxLayout(this);
  page->addLayout(grid);
  page->addSpacing(8);
  page->addLayout(buttons);
  page->setSizeConstraint(QLayout::SetFixedSize);
  LblCriteria[0]->setMinimumWidth(360);
  OKButton->setDefault(true);

  // The stored criterion; the quantity's rules apply to the lists, then the box shows the
  // stored value rather than the quantity's proposal.
  FillUnsetCriterionLists(state_.Doc.CalcSettings);
  const CriterionChoice stored =
      CriterionChoiceOf(state_.Doc.CalcSettings, edition_, state_.Program.Language);
  stored_ = stored.threshold;
  Check1->setChecked(stored.armed);
  showArmed();
  CmbCriteria[1]->setCurrentIndex(stored.statistic);
  CmbCriteria[3]->setCurrentIndex(stored.comparison);
  CmbCriteria[2]->setCurrentIndex(stored.quantity);
  CmbCriteria2_Click();
  TxtCriterium->setText(Q(stored_));

  connect(Check1, &QCheckBox::toggled, this, [this] { showArmed(); });
  connect(CmbCriteria[2], &QComboBox::activated, this, [this] { CmbCriteria2_Click(); });
  new KeyCheck(TxtCriterium, [this](const QString &typed) { return TxtCriterium_Edited(typed); });
  connect(OKButton, &QPushButton::clicked, this, &CriteriaDialog::OKButton_Click);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  LblCriteria[1]->installEventFilter(this);
  TxtCriterium->installEventFilter(this);
}

bool CriteriaDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == LblCriteria[1] && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    LblCriteria1_Click();
    return true;
  }
  // Left for another control of the dialog; not for a message box (a refused key's) or a menu,
  // after which the typing goes on.
  if (watched == TxtCriterium && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      TxtCriterium_Left();
  }
  return QDialog::eventFilter(watched, event);
}

void CriteriaDialog::showArmed() {
  QFont font = LblCriteria[1]->font();
  font.setBold(Check1->isChecked());
  LblCriteria[1]->setFont(font);
}

void CriteriaDialog::LblCriteria1_Click() { Check1->toggle(); }

void CriteriaDialog::CmbCriteria2_Click() {
  const std::optional<CriterionQuantity> q =
      CriterionQuantityAt(edition_, CmbCriteria[2]->currentIndex());
  if (!q) return;
  LblCriteria[2]->setText(Q(q->unit));
  if (q->locks) {
    CmbCriteria[1]->setCurrentIndex(1); // maximum
    CmbCriteria[3]->setCurrentIndex(0); // above
  }
  if (q->locks || q->unlocks) {
    CmbCriteria[1]->setEnabled(!q->locks);
    CmbCriteria[3]->setEnabled(!q->locks);
  }
  if (q->proposal)
    TxtCriterium->setText(Q(LanguageDecimalText(*q->proposal, state_.Program.Language)));
}

bool CriteriaDialog::TxtCriterium_Edited(const QString &typed) {
  const int quantity = CmbCriteria[2]->currentIndex();
  const std::string text = typed.toStdString();
  if (CheckThreshold(edition_, quantity, text, state_.Program.Language) != ThresholdCheck::Refused)
    return true;
  refuse(ThresholdRefusal(state_, quantity, text));
  return false;
}

void CriteriaDialog::TxtCriterium_Left() {
  const std::string text = TxtCriterium->text().toStdString();
  if (text == stored_) return; // the stored value, as it was shown
  const int quantity = CmbCriteria[2]->currentIndex();
  const ThresholdCheck check = CheckThreshold(edition_, quantity, text, state_.Program.Language);
  if (check == ThresholdCheck::Accepted) return;
  if (check == ThresholdCheck::Refused) refuse(ThresholdRefusal(state_, quantity, text));
  TxtCriterium->setText(Q(stored_));
}

void CriteriaDialog::refuse(const std::string &reason) {
  prompter_.beep();
  ShowMessage(prompter_, this, reason, state_.Program.Lang.Caption[15], PromptIcon::Warning);
}

void CriteriaDialog::OKButton_Click() {
  // An unfinished number gives way to the stored value, as leaving the box does; any other text
  // is judged as it stands.
  if (CheckThreshold(edition_, CmbCriteria[2]->currentIndex(), TxtCriterium->text().toStdString(),
                     state_.Program.Language) == ThresholdCheck::Unfinished)
    TxtCriterium->setText(Q(stored_));
  CriterionChoice choice;
  choice.armed = Check1->isChecked();
  choice.statistic = std::max(0, CmbCriteria[1]->currentIndex());
  choice.quantity = std::max(0, CmbCriteria[2]->currentIndex());
  choice.comparison = std::max(0, CmbCriteria[3]->currentIndex());
  choice.threshold = TxtCriterium->text().toStdString();
  if (const std::string refusal = ApplyCriterionChoice(choice, state_); !refusal.empty()) {
    ShowMessage(prompter_, this, refusal, state_.Program.Lang.Caption[15], PromptIcon::Warning);
    TxtCriterium->setFocus(Qt::OtherFocusReason);
    TxtCriterium->selectAll();
    return;
  }
  accept();
}

} // namespace caldon

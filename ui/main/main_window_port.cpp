#include "ui/main/main_window_port.h"

#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>

#include "lang/language_file.h"
#include "ui/main/main_window.h"
#include "ui/main/prompter.h"

namespace caldon {

namespace {

PromptIcon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return PromptIcon::None;
    case MsgIcon::Critical: return PromptIcon::Critical;
    case MsgIcon::Question: return PromptIcon::Question;
    case MsgIcon::Exclamation: return PromptIcon::Warning;
    case MsgIcon::Information: return PromptIcon::Information;
  }
  return PromptIcon::None;
}

PromptButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return PromptButtons::Ok;
    case MsgButtons::OkCancel: return PromptButtons::OkCancel;
    case MsgButtons::YesNo: return PromptButtons::YesNo;
    case MsgButtons::YesNoCancel: return PromptButtons::YesNoCancel;
  }
  return PromptButtons::Ok;
}

MsgAnswer AnswerOf(PromptAnswer answer) {
  switch (answer) {
    case PromptAnswer::Ok: return MsgAnswer::Ok;
    case PromptAnswer::Cancel: return MsgAnswer::Cancel;
    case PromptAnswer::Yes: return MsgAnswer::Yes;
    case PromptAnswer::No: return MsgAnswer::No;
  }
  return MsgAnswer::Cancel;
}

// Texts of the data model break lines with CR LF; a message box wants LF.
QString BoxText(const std::string &text) {
  QString t = QString::fromStdString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

} // namespace

MsgAnswer MainWindowPort::MessageBox(const std::string &text, const std::string &title,
                                     MsgIcon icon, MsgButtons buttons) {
  // Once the program ends nothing more is asked: the answer that changes nothing.
  if (window_.programEnded()) {
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
  }
  return AnswerOf(prompter_.message(&window_, BoxText(text), QString::fromStdString(title),
                                    IconOf(icon), ButtonsOf(buttons)));
}

void MainWindowPort::Beep() { prompter_.beep(); }
void MainWindowPort::SetStatus() { window_.SetStatus(); }
void MainWindowPort::FillProdForm() { window_.FillProdForm(); }

void MainWindowPort::SetLanguageMenuCaption(int item, const std::string &caption) {
  if (QAction *a = window_.action(QStringLiteral("mnuLang%1").arg(item)))
    a->setText(QString::fromStdString(caption));
}

void MainWindowPort::HideLanguageMenuItem(int item) {
  if (QAction *a = window_.action(QStringLiteral("mnuLang%1").arg(item))) a->setVisible(false);
}

void MainWindowPort::EndProgramNow() { window_.EndProgramNow(); }

namespace {

FileRequest RequestOf(const FileDialogRequest &r) {
  FileRequest request;
  request.title = QString::fromStdString(r.title);
  request.folder = QString::fromStdString(r.folder);
  request.fileName = QString::fromStdString(r.fileName);
  request.filter = QString::fromStdString(r.filter);
  return request;
}

std::optional<std::string> PathOf(const std::optional<QString> &path) {
  if (!path) return std::nullopt;
  return path->toStdString();
}

} // namespace

std::optional<std::string> MainWindowPort::OpenFileDialog(const FileDialogRequest &request) {
  if (window_.programEnded()) return std::nullopt;
  return PathOf(prompter_.openFile(&window_, RequestOf(request)));
}

std::optional<std::string> MainWindowPort::SaveFileDialog(const FileDialogRequest &request) {
  if (window_.programEnded()) return std::nullopt;
  return PathOf(prompter_.saveFile(&window_, RequestOf(request)));
}

void MainWindowPort::LoadLanguageTexts() {
  // A file that cannot be read has said so and ended the program.
  if (!ReadLanguageFile(window_.state()) || window_.programEnded() || window_.ApplyMainLanguage())
    return;
  window_.endForLanguageFile();
}

void MainWindowPort::ShowProjectDates() { window_.ShowProjectDates(); }
bool MainWindowPort::SaveProjectAs() { return window_.saveProjectAs(); }

void MainWindowPort::ClearProjectCharts() {
  for (int i = 1; i <= 4; ++i)
    if (auto *chart = window_.control<MainChart>(QStringLiteral("TChart%1").arg(i)))
      chart->removeAllSeries();
}

} // namespace caldon

namespace caldon {

void MainWindowPort::SetCalcTimer(bool enabled, int intervalMs) {
  ChartTimer &timer = window_.control<MainChart>(QStringLiteral("TChart3"))->timer();
  timer.setInterval(intervalMs);
  timer.setEnabled(enabled);
}

void MainWindowPort::EnableCalcSettings(bool enabled) {
  window_.control(QStringLiteral("frameInactive"))->setEnabled(enabled);
}

void MainWindowPort::SetCalcProgressMax(std::int32_t maximum) {
  window_.control<QProgressBar>(QStringLiteral("ProgrCalc"))->setMaximum(maximum);
}

void MainWindowPort::SetCalcProgress(std::int32_t value) {
  auto *progress = window_.control<QProgressBar>(QStringLiteral("ProgrCalc"));
  progress->setValue(std::min(value, progress->maximum()));
  progress->repaint();
}

void MainWindowPort::HideCalcProgress() { window_.control(QStringLiteral("ProgrCalc"))->hide(); }

void MainWindowPort::SetCalcTitle(const std::string &title) {
  window_.control<MainChart>(QStringLiteral("TChart3"))
      ->header()
      .setText(QString::fromStdString(title));
}

void MainWindowPort::ClearCrossSectionCheck() {
  window_.control<QCheckBox>(QStringLiteral("ChkBer_2"))->setChecked(false);
}

void MainWindowPort::ResetStepControls() {
  window_.control<QRadioButton>(QStringLiteral("OptStep_0"))->setChecked(true);
  window_.control(QStringLiteral("Slider2_2"))->setEnabled(true);
  window_.control(QStringLiteral("Slider2_3"))->setEnabled(false);
}

} // namespace caldon

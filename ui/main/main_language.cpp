// The main window's language: putting the texts on and the language menu's captions.
#include <QAction>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/edition.h"
#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/help_window.h"
#include "ui/kit/prompter.h"
#include "ui/main/main_window.h"
#include "ui/main/overview_panel.h"
#include "ui/main/project_page.h"
#include "ui/main/qt_translations.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"

namespace caldon {

bool MainWindow::ApplyMainLanguage() {
  UseQtTranslations(language());
  commands_->help.Set_HelpItems();
  if (!applyTexts().ok) return false;
  // The jar editions name quantities 2 and 3 of the stop criterion after the glass temperature
  // difference and the pressure difference.
  if (EditionOf(edition()).hasF0Results) {
    state_.Program.Lang.Label.Set(75, state_.Program.Lang.Label[141]);
    state_.Program.Lang.Label.Set(76, state_.Program.Lang.Label[169]);
  }
  if (isVisible()) {
    process_->Fill();
    calc_->ShowLanguage();
    graphs_->ShowLanguage();
  }
  // The texts that the pages put together from the records and the language.
  if (loaded_) {
    overview_->ShowProject();
    project_->ShowReport();
  }
  product_->ShowViewTexts();
  return true;
}

void MainWindow::SetLanguageMenuCaption(int item, const std::string &caption) {
  if (QAction *a = action(QStringLiteral("mnuLang%1").arg(item)))
    a->setText(QString::fromStdString(caption));
}

void MainWindow::HideLanguageMenuItem(int item) {
  if (QAction *a = action(QStringLiteral("mnuLang%1").arg(item))) a->setVisible(false);
}

} // namespace caldon

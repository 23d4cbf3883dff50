#pragma once
// The printer dialog of every print command: a printer that the dialog leaves unusable (no
// printer on this computer, none chosen) is told instead of printing nothing without a word.
#include <QString>

#include <optional>

#include "ui/kit/prompter.h"

class QPrinter;
class QWidget;

namespace caldon {

// True when a print on `printer`, as the printer dialog set it up, reaches a printer or a file:
// a PDF writer needs a file name, a printer of the system a name the system knows.
bool PrinterUsable(const QPrinter &printer);

// The printer dialog through the prompter. When the printer it leaves cannot be used, the
// prompter says `noPrinter` (warning icon, titled `title`) and nothing is chosen, as after
// Cancel.
std::optional<PrintChoice> ChooseUsablePrinter(Prompter &prompter, QWidget *parent,
                                               QPrinter &printer, const PrintRequest &request,
                                               const QString &noPrinter, const QString &title);

} // namespace caldon

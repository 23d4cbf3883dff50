/*
 * Checks that the printer the dialog left set up can be reached, and through the prompter warns
 * and drops the choice when it cannot.
 */
#include "ui/kit/printer_choice.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace caldon {

bool PrinterUsable(const QPrinter &printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  const QString name = printer.printerName();
  return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

std::optional<PrintChoice> ChooseUsablePrinter(Prompter &prompter, QWidget *parent,
                                               QPrinter &printer, const PrintRequest &request,
                                               const QString &noPrinter, const QString &title) {
  const std::optional<PrintChoice> choice = prompter.choosePrinter(parent, printer, request);
  // A cancelled dialog gives nothing, with no warning; with a usable printer the choice passes on
  // unchanged.
  if (!choice || PrinterUsable(printer)) return choice;
  prompter.message(parent, noPrinter, title, PromptIcon::Warning, PromptButtons::Ok);
  return std::nullopt;
}

} // namespace caldon

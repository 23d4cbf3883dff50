#pragma once
// The report document as the report page shows it: a QTextDocument of paragraphs, tables and
// pictures, and back.
//
// Every text line becomes a paragraph and every table a table without borders across the width
// of the text. A PNG picture is shown at its size (15 twips to a pixel); a picture kept
// from a file that the page cannot show, or a PNG picture whose image does not decode, is
// shown as a grey box of its size with its format's name. Each picture is an image of the text
// document named "picture:<n>", so that reading the text back finds the picture itself and not
// its screen image: a picture goes back into the report byte for byte, however the text around
// it was edited (also when it was copied and pasted inside the report).
//
//   ShownReport shown;
//   shown.Show(builder.Document(), *edit->document());
//   ... the user edits ...
//   if (edit->document()->isModified()) builder.Document() = shown.Read(*edit->document());
#include <QImage>

#include <map>
#include <string>
#include <vector>

#include "report/report_document.h"

class QTextDocument;

namespace caldon {

class ShownReport {
public:
  // Replaces the whole content of `text` by the report; the text document is left unmodified.
  void Show(const ReportDocument &report, QTextDocument &text);

  // The report that `text` holds now: its paragraphs as text lines (a line break inside a
  // paragraph starts a new line), its tables as tables (the paragraphs of a cell joined with
  // "\n") and its images as pictures: the pictures shown by Show as they were, any other image
  // (pasted in) as a PNG picture at the size it is shown. The empty paragraph that a text
  // document keeps after a table at its end is not part of the report.
  ReportDocument Read(const QTextDocument &text) const;

  // The image a picture is shown as: the PNG image itself, or the grey box of a picture that
  // cannot be shown.
  static QImage ImageOf(const ReportPicture &picture);

  // The image of a PNG picture of these bytes, at hand already (a chart picture just encoded):
  // showing the picture takes it instead of decoding the bytes again. Kept until the next
  // Show that does not use it.
  void KeepImage(std::string png, QImage image);

private:
  QImage imageFor(const ReportPicture &picture);

  std::vector<ReportPicture> pictures_;  // picture n of the shown report
  std::map<std::string, QImage> images_; // decoded or drawn images by their PNG bytes
};

} // namespace caldon

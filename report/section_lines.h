#pragma once
// Pieces the report sections share: blank lines, placeholders, upper-cased headings, the
// general number form and the rows of the report's tables.
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"

namespace caldon::report_lines {

// A blank line of the report: one blank.
inline constexpr std::string_view kBlank = " ";

// The three lines of a picture's place: a blank line, the placeholder, a blank line.
void AddPlaceholder(ReportDocument &doc, std::string_view placeholder);

// The text in capitals: ASCII letters and the accented letters of Western European languages
// ("é" becomes "É", "ß" stays), every other character as it is.
std::string UpperText(std::string_view text);

// The text without its last n characters (empty when it has fewer).
std::string DropLastChars(std::string_view text, std::size_t n);

// The general form of a number: as many digits as it needs, "." as decimal separator and a
// blank before a number that is not negative.
std::string General(float value);
std::string General(long value);

// Rows of a table as the report writes them.
class TableRows {
public:
  TableRows &Row(std::vector<std::string> cells) {
    table_.rows.push_back(std::move(cells));
    return *this;
  }
  // A row that heads the table (a head or unit line): comes before every value row.
  TableRows &Head(std::vector<std::string> cells) {
    table_.rows.push_back(std::move(cells));
    table_.headRows = table_.rows.size();
    return *this;
  }
  void AddTo(ReportDocument &doc) { doc.AddTable(std::move(table_)); }
  bool Empty() const { return table_.rows.empty(); }

private:
  ReportTable table_;
};

} // namespace caldon::report_lines

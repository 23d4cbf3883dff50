#include "report/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/rtf_text.h"

namespace caldon {

namespace {

enum class Dest {
  Text, // paragraphs, tables and pictures of the document
  Skip, // a destination whose content is not part of the document
  Pict, // the data of a picture
};

struct Group {
  Dest dest = Dest::Text;
  int uc = 1;           // stand-in characters after \uN
  bool inTable = false; // paragraph is in a table cell (\intbl)
  bool pictOwner = false;
  bool fresh = true;     // nothing read in the group yet
  std::size_t start = 0; // offset of the group's "{"
};

struct Picture {
  std::size_t start = 0;
  std::string data; // decoded bytes
  int highNibble = -1;
  std::string type;
  bool png = false;
  bool metafile = false; // \picw and \pich in 0.01 mm
  long picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Destinations whose content is no text of the document (those marked \* are passed over
// anyway, unless the reader knows them).
bool IsSkippedDestination(std::string_view word) {
  return OneOf(word, {"fonttbl",
                      "colortbl",
                      "stylesheet",
                      "info",
                      "header",
                      "headerl",
                      "headerr",
                      "headerf",
                      "footer",
                      "footerl",
                      "footerr",
                      "footerf",
                      "footnote",
                      "annotation",
                      "listtable",
                      "listoverridetable",
                      "revtbl",
                      "filetbl",
                      "pn",
                      "xe",
                      "tc",
                      "txe",
                      "rxe",
                      "objdata",
                      "objclass",
                      "objname",
                      "fldinst",
                      "template",
                      "docvar",
                      "private",
                      "userprops",
                      "nonshppict",
                      "pgdsctbl",
                      "rsidtbl",
                      "generator",
                      "themedata",
                      "colorschememapping",
                      "latentstyles",
                      "datastore",
                      "xmlnstbl",
                      "ftnsep",
                      "ftnsepc",
                      "ftncn",
                      "aftnsep",
                      "aftnsepc",
                      "aftncn",
                      "atnid",
                      "atnauthor",
                      "atnref",
                      "atntime",
                      "atndate",
                      "shpinst",
                      "sp",
                      "sn",
                      "sv",
                      "bkmkstart",
                      "bkmkend",
                      "mmathPr",
                      "pnseclvl"});
}

// Characters named by a control word.
std::optional<std::uint32_t> NamedCharacter(std::string_view word) {
  struct Named {
    std::string_view word;
    std::uint32_t ch;
  };
  static constexpr std::array<Named, 15> kNamed = {{{"tab", '\t'},
                                                    {"emdash", 0x2014},
                                                    {"endash", 0x2013},
                                                    {"emspace", 0x2003},
                                                    {"enspace", 0x2002},
                                                    {"qmspace", 0x2005},
                                                    {"bullet", 0x2022},
                                                    {"lquote", 0x2018},
                                                    {"rquote", 0x2019},
                                                    {"ldblquote", 0x201C},
                                                    {"rdblquote", 0x201D},
                                                    {"zwj", 0x200D},
                                                    {"zwnj", 0x200C},
                                                    {"ltrmark", 0x200E},
                                                    {"rtlmark", 0x200F}}};
  for (const auto &n : kNamed)
    if (n.word == word) return n.ch;
  return std::nullopt;
}

class Reader {
public:
  explicit Reader(std::string_view in) : in_(in) {}

  RtfReadError Run(ReportDocument &out) {
    if (in_.size() > kRtfMaxBytes) return RtfReadError::TooLarge;
    while (pos_ < in_.size() &&
           (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\r' || in_[pos_] == '\n'))
      ++pos_;
    if (in_.substr(pos_, 5) != "{\\rtf") return RtfReadError::NotRtf;
    // Room for every paragraph at once (a word that starts with "par" or "row" may end one; at
    // most the reader's limit): the blocks are not moved again and again as the document grows.
    doc_.Reserve(std::min(CountBreakWords(), kRtfMaxParagraphs) + 1);
    while (pos_ < in_.size() && error_ == RtfReadError::None && !done_) Step();
    if (error_ != RtfReadError::None) return error_;
    Finish();
    if (error_ != RtfReadError::None) return error_;
    out = std::move(doc_);
    return RtfReadError::None;
  }

private:
  Group &Top() { return stack_.back(); }

  // The words that may end a paragraph or row, counted up to just past the reader's limit.
  std::size_t CountBreakWords() const {
    std::size_t count = 0;
    for (std::size_t at = in_.find('\\');
         at != std::string_view::npos && count <= kRtfMaxParagraphs; at = in_.find('\\', at + 1)) {
      const std::string_view word = in_.substr(at + 1, 4);
      if (word.starts_with("par") || word.starts_with("row") || word.starts_with("line")) ++count;
    }
    return count;
  }

  void Step() {
    const char c = in_[pos_];
    if (c == '{') {
      if (static_cast<int>(stack_.size()) >= kRtfMaxDepth) {
        error_ = RtfReadError::TooDeep;
        return;
      }
      if (!stack_.empty()) Top().fresh = false;
      Group g = stack_.empty() ? Group{} : Top();
      g.pictOwner = false;
      g.fresh = true;
      g.start = pos_;
      stack_.push_back(g);
      skip_ = 0;
      ++pos_;
    } else if (c == '}') {
      ++pos_;
      skip_ = 0;
      if (stack_.empty()) { // a closing brace before any group: nothing to close
        done_ = true;
        return;
      }
      const Group closed = Top();
      stack_.pop_back();
      if (closed.pictOwner) FinishPicture(pos_, true);
      if (stack_.empty()) done_ = true;
    } else if (c == '\\') {
      ++pos_;
      ControlWord();
    } else if (c == '\r' || c == '\n') {
      ++pos_;
    } else {
      ++pos_;
      if (stack_.empty()) return;
      Top().fresh = false;
      if (Top().dest == Dest::Pict) {
        PictureHex(c);
      } else if (Top().dest == Dest::Text && !SkipStandIn()) {
        Character(rtf::Cp1252ToUnicode(static_cast<unsigned char>(c)));
      }
    }
  }

  // True when the character (or control word) is a stand-in after \uN and so is passed over.
  bool SkipStandIn() {
    if (skip_ == 0) return false;
    --skip_;
    return true;
  }

  void ControlWord() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const std::size_t nameStart = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    // Names are at most 32 letters; a longer one is no word this reader knows.
    std::string_view name = in_.substr(nameStart, pos_ - nameStart);
    if (name.size() > 32) name = "?";
    bool hasParam = false;
    long param = 0;
    bool negative = false;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    std::size_t digits = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      hasParam = true;
      if (digits++ < 10) param = std::min(param * 10 + (in_[pos_] - '0'), 0x7FFFFFFFL);
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (stack_.empty()) return;
    const bool fresh = Top().fresh;
    Top().fresh = false;
    Word(name, hasParam, param, fresh);
  }

  void ControlSymbol(char c) {
    if (stack_.empty()) return;
    if (c != '*') Top().fresh = false;
    if (c == '*') {
      // The group is a destination that readers which do not know it pass over.
      starred_ = true;
      starredDest_ = Top().dest;
      Top().dest = Dest::Skip;
      return;
    }
    if (c == '\'') {
      // Two hexadecimal digits; a single one (cut off, or followed by something else) is
      // dropped with the escape.
      int value = 0, digits = 0;
      while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
        value = value * 16 + HexValue(in_[pos_++]);
        ++digits;
      }
      if (digits < 2 || Top().dest != Dest::Text || SkipStandIn()) return;
      Character(rtf::Cp1252ToUnicode(static_cast<unsigned char>(value)));
      return;
    }
    if (Top().dest != Dest::Text || SkipStandIn()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}': Character(static_cast<unsigned char>(c)); break;
      case '~': Character(0x00A0); break;
      case '_': Character(0x2011); break;
      case '\r':
      case '\n': ParagraphBreak(); break;
      default: break; // \- optional hyphen, \| and \: formula and index marks
    }
  }

  // `first`: the word is the first thing in its group.
  void Word(std::string_view name, bool hasParam, long param, bool first) {
    Group &g = Top();
    const bool starred = starred_;
    starred_ = false;
    if (starred && name == "shppict") {
      g.dest = starredDest_; // the picture of a shape: read as it stands
      return;
    }
    if (name == "bin") {
      // Binary data: the next `param` bytes belong to the word, whatever they are.
      const std::size_t n =
          std::min<std::size_t>(param > 0 ? static_cast<std::size_t>(param) : 0, in_.size() - pos_);
      if (g.dest == Dest::Pict && pict_) pict_->data.append(in_.substr(pos_, n));
      pos_ += n;
      return;
    }
    if (g.dest == Dest::Skip) return;
    if (g.dest == Dest::Pict && name == "pict") {
      g.dest = Dest::Skip; // a picture inside a picture
      return;
    }
    if (g.dest == Dest::Pict) {
      PictureWord(name, hasParam, param);
      return;
    }
    if (SkipStandIn()) return;

    if (name == "par" || name == "sect" || name == "page") {
      ParagraphBreak();
    } else if (name == "line") {
      if (g.inTable)
        para_ += '\n';
      else
        ParagraphBreak();
    } else if (name == "cell") {
      AddCell();
    } else if (name == "nestcell") {
      para_ += '\t';
    } else if (name == "nestrow") {
      para_ += '\n';
    } else if (name == "row") {
      if (!para_.empty()) AddCell();
      EndRow();
    } else if (name == "trhdr") {
      rowHeads_ = true;
    } else if (name == "intbl") {
      g.inTable = true;
    } else if (name == "pard") {
      g.inTable = false;
    } else if (name == "itap") {
      g.inTable = param > 0;
    } else if (name == "u") {
      Unicode(param);
      skip_ = g.uc;
    } else if (name == "uc") {
      g.uc = static_cast<int>(std::clamp(param, 0L, 8L));
    } else if (name == "pict" && first && stack_.size() > 1) {
      // A picture is a group of its own that starts with \pict.
      if (pict_) {
        g.dest = Dest::Skip; // a picture inside a picture
      } else {
        pict_.emplace();
        pict_->start = g.start;
        g.dest = Dest::Pict;
        g.pictOwner = true;
      }
    } else if (const auto ch = NamedCharacter(name)) {
      Character(*ch);
    } else if (IsSkippedDestination(name)) {
      g.dest = Dest::Skip;
    }
  }

  void Unicode(long param) {
    std::uint32_t unit = static_cast<std::uint32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
    if (unit >= 0xD800 && unit < 0xDC00) {
      high_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      const std::uint32_t high = high_;
      high_ = 0;
      Character(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD);
      return;
    }
    Character(unit);
  }

  void Character(std::uint32_t ch) {
    if (high_ != 0) { // a high surrogate without its pair
      high_ = 0;
      rtf::AppendUtf8(para_, 0xFFFD);
    }
    if (ch < 0x20 && ch != '\t') return;
    rtf::AppendUtf8(para_, ch);
  }

  void ParagraphBreak() {
    if (Top().inTable) {
      para_ += '\n';
      return;
    }
    EndTable();
    if (para_.empty() && paraPicture_) {
      paraPicture_ = false; // the paragraph that held a picture
      return;
    }
    if (!Count(paragraphs_, kRtfMaxParagraphs)) return;
    doc_.AppendLine(para_);
    para_.clear();
    paraPicture_ = false;
  }

  void AddCell() {
    if (!Count(cells_, kRtfMaxCells)) return;
    row_.push_back(std::move(para_));
    para_.clear();
    paraPicture_ = false;
  }

  void EndRow() {
    const bool head = std::exchange(rowHeads_, false);
    if (row_.empty()) return;
    if (!Count(paragraphs_, kRtfMaxParagraphs)) return;
    // Only the leading rows of a table can head it.
    if (head && table_.headRows == table_.rows.size()) ++table_.headRows;
    table_.rows.push_back(std::move(row_));
    row_.clear();
  }

  void EndTable() {
    EndRow();
    if (table_.rows.empty()) return;
    doc_.AddTable(std::move(table_));
    table_ = ReportTable{};
  }

  bool Count(std::size_t &counter, std::size_t limit) {
    if (++counter <= limit) return true;
    error_ = RtfReadError::TooLarge;
    return false;
  }

  void PictureHex(char c) {
    const int v = HexValue(c);
    if (v < 0 || !pict_) return;
    if (pict_->highNibble < 0) {
      pict_->highNibble = v;
    } else {
      pict_->data += static_cast<char>(pict_->highNibble * 16 + v);
      pict_->highNibble = -1;
    }
  }

  void PictureWord(std::string_view name, bool hasParam, long param) {
    if (!pict_) return;
    Picture &p = *pict_;
    if (name == "pngblip" || name == "jpegblip" || name == "emfblip" || name == "macpict" ||
        name == "pmmetafile" || name == "wmetafile" || name == "dibitmap" || name == "wbitmap") {
      p.type = std::string(name) + (hasParam ? std::to_string(param) : "");
      p.png = name == "pngblip";
      p.metafile =
          name == "emfblip" || name == "macpict" || name == "pmmetafile" || name == "wmetafile";
    } else if (name == "picw") {
      p.picw = param;
    } else if (name == "pich") {
      p.pich = param;
    } else if (name == "picwgoal") {
      p.goalw = param;
    } else if (name == "pichgoal") {
      p.goalh = param;
    } else if (name == "picscalex") {
      p.scalex = param;
    } else if (name == "picscaley") {
      p.scaley = param;
    }
  }

  // The size a picture is shown at, in twips: its goal size when it has one, otherwise its
  // own size (pixels at 96 per inch, or 0.01 mm for metafiles), scaled.
  static int ShownSize(long goal, long own, bool metafile, long scale) {
    long long twips = goal > 0 ? goal : metafile ? own * 1440LL / 2540 : own * 15LL;
    if (scale > 0) twips = twips * scale / 100;
    return static_cast<int>(std::clamp(twips, 0LL, 0x7FFFFFFFLL));
  }

  void FinishPicture(std::size_t end, bool closed) {
    Picture p = std::move(*pict_);
    pict_.reset();
    ReportPicture picture;
    if (const auto size = p.png ? PngPixelSize(p.data) : std::nullopt) {
      picture.form = ReportPicture::Form::Png;
      picture.widthPixels = size->first;
      picture.heightPixels = size->second;
      picture.widthTwips = ShownSize(p.goalw, size->first, false, p.scalex);
      picture.heightTwips = ShownSize(p.goalh, size->second, false, p.scaley);
      picture.data = std::move(p.data);
    } else {
      // A group cut off by the end of the file cannot be written back as it stands.
      if (!closed) return;
      picture.form = ReportPicture::Form::Kept;
      picture.keptType = p.type.empty() ? "unknown" : p.type;
      picture.widthTwips = ShownSize(p.goalw, p.picw, p.metafile, p.scalex);
      picture.heightTwips = ShownSize(p.goalh, p.pich, p.metafile, p.scaley);
      if (!p.metafile) {
        picture.widthPixels = static_cast<int>(std::clamp(p.picw, 0L, 0x7FFFFFFFL));
        picture.heightPixels = static_cast<int>(std::clamp(p.pich, 0L, 0x7FFFFFFFL));
      }
      picture.data = std::string(in_.substr(p.start, end - p.start));
    }
    if (picture.widthTwips <= 0) picture.widthTwips = 15 * std::max(picture.widthPixels, 1);
    if (picture.heightTwips <= 0) picture.heightTwips = 15 * std::max(picture.heightPixels, 1);
    // A picture is a block of its own: the rows and the text before it come first (in a cell,
    // the rows finished so far; the cell's text stays with its row).
    const bool inCell = !stack_.empty() && Top().inTable;
    if (!inCell) {
      EndTable();
      if (!para_.empty()) {
        if (!Count(paragraphs_, kRtfMaxParagraphs)) return;
        doc_.AppendLine(para_);
        para_.clear();
      }
    } else if (!table_.rows.empty()) {
      doc_.AddTable(std::move(table_));
      table_ = ReportTable{};
    }
    if (!Count(paragraphs_, kRtfMaxParagraphs)) return;
    doc_.AddPicture(std::move(picture));
    paraPicture_ = true;
  }

  // The end of the document, or of the bytes: what is still open is closed.
  void Finish() {
    if (pict_) FinishPicture(in_.size(), false);
    if (error_ != RtfReadError::None) return;
    if (!row_.empty() && !para_.empty()) AddCell();
    EndTable();
    if (!para_.empty() && Count(paragraphs_, kRtfMaxParagraphs)) doc_.AppendLine(para_);
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<Group> stack_;
  bool done_ = false;
  RtfReadError error_ = RtfReadError::None;
  bool starred_ = false;
  Dest starredDest_ = Dest::Text;
  int skip_ = 0;           // stand-in characters still to pass over after \uN
  std::uint32_t high_ = 0; // a high surrogate waiting for its pair

  ReportDocument doc_;
  std::string para_; // text of the paragraph (or cell) being read
  bool paraPicture_ = false;
  std::vector<std::string> row_;
  bool rowHeads_ = false; // the row being read heads its table (\trhdr)
  ReportTable table_;
  std::optional<Picture> pict_;
  std::size_t paragraphs_ = 0;
  std::size_t cells_ = 0;
};

} // namespace

RtfReadError ReadRtf(std::string_view rtf, ReportDocument &document) {
  return Reader(rtf).Run(document);
}

} // namespace caldon

/*
 * Turns design rows into widgets. ControlDesigner collects rows in the order written, and
 * ControlName gives array members their names. MakeControl creates the bare widget for one kind,
 * and BuildControls creates each row inside its already-built container and records it in the
 * table by name. PageControls seeds its table with the page itself, so that a page's designs can
 * name the page as their container. Rows must list containers before their contents, because a
 * parent is looked up by name when its child is built, and a missing one stops the program.
 */
#include "ui/kit/control_design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "ui/kit/main_chart.h"
#include "ui/kit/twips.h"

namespace caldon {

std::string ControlName(std::string_view array, int index) {
  // For example, ControlName("CmdGraph", 4) gives "CmdGraph_4".
  return std::string(array) + "_" + std::to_string(index);
}

void ControlDesigner::Add(std::string name, ControlKind kind, std::string parent, int l, int t,
                          int w, int h, unsigned style, std::string text) {
  rows_.push_back({std::move(name), kind, std::move(parent), l, t, w, h, style, std::move(text)});
}

void ControlDesigner::ButtonRow(const std::string &frame, std::string_view button,
                                const std::string &page, int l, int t, int w) {
  Add(frame, ControlKind::Frame, page, l, t, w, 1000);
  // Buttons step 1650 twips apart from 120: button 4 starts at 120 + 4 × 1650 = 6720 and ends at
  // 8175, and all of them sit 210 twips down in the 1000-twip frame.
  for (int i = 0; i < 5; ++i)
    Add(ControlName(button, i), ControlKind::Button, frame, 120 + i * 1650, 210, 1455, 650);
}

namespace {

// Only Label, Button, CheckBox and OptionButton show the design's fixed text here; the name, font,
// place and visibility are left to BuildControls.
QWidget *MakeControl(const ControlDesign &design, QWidget *parent) {
  const QString text = QString::fromStdString(design.fixedText);
  switch (design.kind) {
    case ControlKind::Frame: {
      auto *box = new QGroupBox(parent);
      return box;
    }
    case ControlKind::PlainFrame: {
      auto *frame = new QFrame(parent);
      frame->setFrameShape(QFrame::NoFrame);
      return frame;
    }
    case ControlKind::TabControl: return new QTabWidget(parent);
    case ControlKind::Page: return new QWidget(parent);
    case ControlKind::Label: {
      auto *label = new QLabel(text, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(design.style & kWordWrap);
      return label;
    }
    case ControlKind::TextBox: return new QLineEdit(parent);
    case ControlKind::TextArea: {
      auto *area = new QPlainTextEdit(parent);
      area->setTabChangesFocus(true);
      return area;
    }
    case ControlKind::Button: return new QPushButton(text, parent);
    case ControlKind::FocusButton: {
      auto *button = new QPushButton(parent);
      button->setFlat(true);
      return button;
    }
    case ControlKind::CheckBox: return new QCheckBox(text, parent);
    case ControlKind::OptionButton: return new QRadioButton(text, parent);
    case ControlKind::ComboBox: return new QComboBox(parent);
    case ControlKind::Slider: {
      auto *slider = new QSlider(Qt::Horizontal, parent);
      slider->setTickPosition(QSlider::TicksBelow);
      slider->setPageStep(1);
      return slider;
    }
    case ControlKind::ProgressBar: {
      auto *bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      bar->setValue(0);
      return bar;
    }
    case ControlKind::Grid: {
      // Row 0 and column 0 are the grid's fixed cells, as ordinary cells of the table.
      auto *grid = new QTableWidget(parent);
      grid->horizontalHeader()->hide();
      grid->verticalHeader()->hide();
      // Lets rows be made as low as one pixel.
      grid->verticalHeader()->setMinimumSectionSize(1);
      grid->verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
      grid->setColumnCount(2);
      grid->setRowCount(12);
      return grid;
    }
    case ControlKind::RichText: return new QTextEdit(parent);
    // The chart is made by CreateChart and gets the design name as well.
    case ControlKind::Chart: return CreateChart(parent, QString::fromStdString(design.name));
    case ControlKind::Picture: {
      auto *picture = new QLabel(parent);
      picture->setAutoFillBackground(true);
      return picture;
    }
  }
  return nullptr;
}

} // namespace

void BuildControls(const std::vector<ControlDesign> &designs, ControlTable &controls,
                   const QFont &windowFont) {
  QFont normal = windowFont;
  normal.setBold(false);
  QFont bold = normal;
  bold.setBold(true);

  for (const ControlDesign &design : designs) {
    const QString parentName = QString::fromStdString(design.parent);
    const QString name = QString::fromStdString(design.name);
    // A page is made without a parent and handed to its tab control, which takes it over; it gets
    // no font or designed place, since the tab control sizes it.
    if (design.kind == ControlKind::Page) {
      auto *page = MakeControl(design, nullptr);
      page->setObjectName(name);
      NamedEntry<QTabWidget>(controls, parentName)->addTab(page, QString());
      controls.insert(name, page);
      continue;
    }
    // NamedEntry stops the program when the container is not in the table yet or is not a widget.
    QWidget *widget = MakeControl(design, NamedEntry<QWidget>(controls, parentName));
    widget->setObjectName(name);
    // Both fonts are copies of the window font, with bold cleared or set, so kBold decides the
    // weight whatever the window font's own weight is.
    widget->setFont((design.style & kBold) ? bold : normal);
    widget->setGeometry(TwipsToPixels(design.left), TwipsToPixels(design.top),
                        TwipsToPixels(design.width), TwipsToPixels(design.height));
    if (design.style & kHidden) widget->hide();
    // A repeated name replaces the earlier entry, because QHash::insert overwrites.
    controls.insert(name, widget);
  }
}

PageControls::PageControls(const std::vector<ControlDesign> &designs, QWidget *page)
    : table_{{page->objectName(), page}}, set_(table_) {
  // The fonts come from the page's top-level window.
  BuildControls(designs, table_, page->window()->font());
}

} // namespace caldon

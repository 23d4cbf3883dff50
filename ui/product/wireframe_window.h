#pragma once
// The wireframe window: the wire model of the product in a resizable window of its own, with
// the faces between elements on request, and a small toolbar to edit, print, save or copy the
// picture. It changes nothing of the product.
#include <QDialog>

#include <functional>

class QCheckBox;
class QFrame;
class QPushButton;
class QToolBar;

namespace caldon {

struct AppState;
class ChartWidget;
class WireView;
struct ViewShift;

class WireframeWindow : public QDialog {
  Q_OBJECT
public:
  // What the window asks of the main window: its chart editor, its print preview and the
  // chart's export dialog.
  struct ChartServices {
    std::function<void(ChartWidget *)> edit;
    std::function<void(ChartWidget *)> preview;
    std::function<void(ChartWidget *)> exportPicture;
  };

  // Texts: title, the check box's caption, the OK button's caption and the chart's tool tip.
  struct Texts {
    QString title;
    QString surfaceOnly;
    QString ok;
    QString chartTip;
  };

  WireframeWindow(const AppState &state, ViewShift &shift, const Texts &texts,
                  ChartServices services, QWidget *parent = nullptr);

  QToolBar *const Toolbar2;
  ChartWidget *const TChart8;
  QCheckBox *const Check1; // ticked: only the surface
  QFrame *const Frame1;
  QPushButton *const OKButton;

  WireView &view() { return *view_; }
  // Toolbar button 1..4: edit, print, save, copy.
  void Toolbar2_ButtonClick(int button);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void Check1_Click();
  void OKButton_Click();

  ViewShift &shift_;
  ChartServices services_;
  WireView *view_ = nullptr;
};

} // namespace caldon

/*
 * Works on a copy of the element's six face neighbours, faces_, taken in the constructor. The grid
 * shows each face's neighbour text and its view name. A double click on a row asks for a new
 * boundary type through chooseBoundary. Only faces that IsBoundaryFace admits may change, and
 * ShowFace redraws the row from faces_. The document changes only in accept, through
 * CommitFaceNeighbours.
 */
#include "ui/product/element_faces_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/boundary_edits.h"
#include "model/product_dialog_texts.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/boundary_type_chooser.h"
#include "ui/product/dialog_parts.h"
#include "ui/product/element_picture.h"

namespace caldon {

ElementFacesDialog::ElementFacesDialog(AppState &state, Prompter &prompter, int element,
                                       QWidget *parent)
    : QDialog(parent), lblEleProp_0(new QLabel(this)), lblEleProp_6(new QLabel(this)),
      MSFlexGrid2(new QTableWidget(6, 3, this)), Picture1(new ElementPicture(this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 17), false)), state_(state),
      prompter_(prompter), element_(element),
      faces_(FaceNeighboursOf(state.Doc.Element[static_cast<std::size_t>(element)])) {
  setObjectName(QStringLiteral("frmEleBorder"));
  setWindowTitle(QtText(ElementFacesCaption(state.Program.Lang)));
  lblEleProp_0->setText(LabelText(state, 117) + QStringLiteral(": "));
  lblEleProp_6->setText(QString::number(element));

  QTableWidget *g = MSFlexGrid2;
  g->setObjectName(QStringLiteral("MSFlexGrid2"));
  g->setHorizontalHeaderLabels(
      {LabelText(state, 128), LabelText(state, 129), LabelText(state, 130)});
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setColumnWidth(0, Px(700));
  g->setColumnWidth(1, Px(2900));
  g->horizontalHeader()->setStretchLastSection(true);
  // The height 7 * 26 holds the heading row and the six face rows. The last column stretches over
  // what the first two leave of the width.
  g->setFixedSize(Px(700) + Px(2900) + Px(3500), 7 * 26);
  for (int f = 0; f < 6; ++f) {
    g->setRowHeight(f, 26);
    SetHeadingCell(g, f, 0, QStringLiteral("V%1").arg(f));
    ShowFace(f);
    // The view column comes from the document, not from faces_, so choosing a boundary type does
    // not change it.
    SetCell(
        g, f, 2,
        QtText(ViewCodeName(state.Program.Lang, state.Doc.Element[static_cast<std::size_t>(element)]
                                                    .Face[static_cast<std::size_t>(f)]
                                                    .ViewCode)));
  }
  MarkCurrentCell(g);
  g->setCurrentCell(0, 1);

  // The default shows the real chooser. Because the member is public, it can be replaced after
  // construction.
  chooseBoundary = [this](std::int16_t oldType, std::int16_t &newType) {
    return ShowBoundaryTypeChooser(this, state_, EditScope::Element, oldType, newType);
  };
  connect(g, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { ChooseFaceBoundary(row); });

  LayOutElementGridDialog(*this, lblEleProp_0, lblEleProp_6, g, Picture1, OKButton, CancelButton);
}

void ElementFacesDialog::ShowFace(int face) {
  SetCell(MSFlexGrid2, face, 1,
          QtText(FaceNeighbourText(state_.Program.Lang, faces_[static_cast<std::size_t>(face)])));
}

void ElementFacesDialog::ChooseFaceBoundary(int face) {
  if (face < 0 || face > 5) return;
  // A face with an element across it cannot take a boundary type; message 38 says so and nothing
  // changes.
  if (!IsBoundaryFace(faces_, face)) {
    ShowMessage(prompter_, this, state_.Program.Lang.Message[38], state_.Program.Lang.Caption[15],
                PromptIcon::Information);
    return;
  }
  const std::int16_t oldType = faces_[static_cast<std::size_t>(face)];
  std::int16_t newType = oldType;
  // The chooser's answer decides by the type it hands back.
  chooseBoundary(oldType, newType);
  // The chooser's bool is ignored. An unchanged type, or a type that SetFaceBoundary refuses,
  // leaves the row as shown.
  if (newType == oldType || !SetFaceBoundary(faces_, face, newType)) return;
  ShowFace(face);
}

void ElementFacesDialog::accept() {
  // The status is refreshed only when the commit reports a change; the dialog closes with Accepted
  // either way.
  if (CommitFaceNeighbours(state_, element_, faces_)) state_.Windows.Frame().SetStatus();
  QDialog::accept();
}

bool ShowElementFacesDialog(QWidget *parent, AppState &state, Prompter &prompter, int element) {
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return false;
  ElementFacesDialog dialog(state, prompter, element, parent);
  return dialog.exec() == QDialog::Accepted;
}

} // namespace caldon

#pragma once
// The component database editor: the records of table "Component" of the edition's database,
// one row per record and one column per field, changed in place (never added or deleted).
// The edits are kept until OK, which writes them together; Cancel and the close box write
// nothing.
#include <QDialog>

#include <array>
#include <memory>
#include <string>

#include "model/component_db_edits.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace caldon {

struct AppState;
class Prompter;

class ComponentDatabaseEditor : public QDialog {
  Q_OBJECT
public:
  explicit ComponentDatabaseEditor(AppState &state, Prompter &prompter, QWidget *parent = nullptr);

  // An edit of a cell: taken when it fits its column, else the former value comes back.
  void DBCompGrid_Edited(QTableWidgetItem *item);
  // The edits waiting for OK (empty when the table did not open).
  const ComponentEditSession *Session() const { return session_.get(); }
  // True when OK wrote edits.
  bool Written() const { return written_; }

  std::array<QLabel *, 3> LblName{}; // caption, database file, its date and time
  QTableWidget *const DBCompGrid;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  void ShowLoadFault(const DbFault &fault);

  AppState &state_;
  Prompter &prompter_;
  std::string path_;
  std::unique_ptr<ComponentEditSession> session_;
  bool filling_ = false;
  bool written_ = false;
};

// Shows the editor modally, not when the database cannot be read (which is told); true when OK
// wrote edits (the product then counts as changed and the caller reads the product's
// components again).
bool ShowComponentDatabaseEditor(QWidget *parent, AppState &state, Prompter &prompter);

} // namespace caldon

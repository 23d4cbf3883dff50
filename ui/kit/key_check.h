#pragma once
// A box judged at every key: each text the user makes (a key, a paste, a cut) is handed to a
// check, and a text the check refuses is put back as the box held it before that key, with its
// cursor and selection, so that a refused key leaves nothing behind and changes nothing stored.
// Texts the program sets are not judged; they are what a refused key goes back to.
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace caldon {

class KeyCheck : public QObject {
  Q_OBJECT
public:
  // Takes the text the user made: true when it is kept (and whatever it stands for taken),
  // false when it is refused; the check says the refusal itself, in a message box (which keeps
  // the keys typed while it is open from the box).
  using Check = std::function<bool(const QString &typed)>;

  // Watches `box`, as a child of it.
  KeyCheck(QLineEdit *box, Check check);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void edited(const QString &typed);
  // `keyed`: the change came from the key last seen, whose cursor and selection come back.
  void putBack(bool keyed);

  QLineEdit *box_;
  Check check_;
  QString before_; // the text before the key: the last one kept or set
  // The cursor and selection when the key came, for the text it was typed into.
  bool keyed_ = false; // a key came since the last change, and no mouse edit
  QString keyText_;
  int cursor_ = 0;
  int selectionStart_ = -1;
  int selectionLength_ = 0;
};

} // namespace caldon

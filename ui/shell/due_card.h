#pragma once
// The sidebar's due-date card: a ring that fills as the nearest deadline comes closer, its
// label and days, and the due list that unfolds under it on a tap.

#include "core/pages/due_schedule.h"
#include "ui/style/style.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;
class Ring;

// A line of text that runs an action on a tap.
class LinkText : public QWidget {
  Q_OBJECT
public:
  LinkText(const QString& text, const TextStyle& style, Argb Skin::*role,
           std::function<void()> onTap, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  TextStyle style_;
  Argb Skin::*role_;
  PointerTracker* pointer_;
};

// The box of the due list: one line per tax kind with an open deadline, and the two links.
class DueAccordion : public QWidget {
  Q_OBJECT
public:
  DueAccordion(const DueListView& list, std::function<void()> openSchedule,
               std::function<void()> goFiling, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;
};

class DueCard : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFoldMs = 190;
  static constexpr int kArrowMs = 180;

  struct Actions {
    std::function<void(bool open)> setOpen; // the frame keeps the flag across rebuilds
    std::function<void()> openSchedule;
    std::function<void()> goFiling;
  };

  // `list` is built while the card is open.
  DueCard(const DueCardView& card, std::function<DueListView()> list, bool open, Actions actions,
          QWidget* parent = nullptr);

  bool isOpen() const { return open_; }
  // Bound to the card's face, "shell.toggleDue".
  void toggleDue();
  // Builds the open list anew from the store, without motion.
  void refreshList();

  const DueCardView& view() const { return card_; }
  Ring* ring() const { return ring_; }
  QString hint() const;

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  void buildAccordion();
  void placeFold();

  DueCardView card_;
  std::function<DueListView()> list_;
  Actions actions_;
  bool open_;
  QWidget* face_;
  Ring* ring_;
  class TextLine* hint_;
  QWidget* fold_;
  QPointer<DueAccordion> accordion_;
  Anim* foldAnim_;
  Anim* arrowAnim_;
};

} // namespace qj

#pragma once
// The bar above the page: the account page's back button, the page title, the book and demo
// tags, the search box that opens the command palette, and the theme and save buttons.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qj {

struct FrameView;
class Anim;
class HoverTip;
class PointerTracker;
class Tag;
class TextLine;

// The account page's way back: a left arrow on a face that tints while hovered.
class BackBtn : public QWidget {
  Q_OBJECT
public:
  explicit BackBtn(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  PointerTracker* pointer_;
  Anim* hover_;
};

// A square icon button of the top bar, with its tooltip.
class BarIconBtn : public QWidget {
  Q_OBJECT
public:
  BarIconBtn(const QString& icon, const QString& tip, std::function<void()> onTap,
             QWidget* parent = nullptr);
  QString icon() const { return icon_; }
  void setIcon(const QString& icon);
  HoverTip* tip() const { return tip_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString icon_;
  HoverTip* tip_;
};

// Opens the command palette; it only looks like a field.
class SearchBox : public QWidget {
  Q_OBJECT
public:
  explicit SearchBox(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;
};

class TopBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 66;

  struct Actions {
    std::function<void()> closeAccount;
    std::function<void()> clearDemo;
    std::function<void()> openPalette;
    std::function<void()> toggleTheme;
    std::function<void()> save;
  };

  explicit TopBar(Actions actions, QWidget* parent = nullptr);
  void apply(const FrameView& view, const QString& title, bool dark);

  QString title() const;
  QString bookTag() const;

private:
  BackBtn* back_;
  QWidget* backGap_;
  TextLine* title_;
  QWidget* bookTagSlot_;
  QPointer<Tag> bookTag_;
  Tag* demoTag_;
  SearchBox* search_;
  BarIconBtn* theme_;
  BarIconBtn* save_;
};

} // namespace qj

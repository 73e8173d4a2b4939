/*
 * A captioned text field. FieldBox paints the rounded translucent box, tinted and bordered in red
 * while the field is marked. Inside it sits a FieldLineEdit for one line or a FieldTextEdit for
 * more, chosen from maxLines. Both editors make Qt's placeholder transparent and paint their own
 * hint and cursor. A QTimer toggles blinkOn_, is restarted by focus, cursor moves and edits, and
 * is stopped when focus leaves. The hint is hidden while an input method composes. AppField passes
 * each text change on to onChanged.
 */
#include "ui/components/app_field.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "ui/components/bare_column.h"
#include "ui/components/text_line.h"
#include "ui/style/app_style.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {

constexpr qreal kRadius = 14;
constexpr int kCaptionGap = 6;
constexpr int kPadX = 14, kPadY = 10;
// QLineEdit keeps this much between its contents and its text; the memo editor does not.
constexpr int kLineEditTextInset = 2;
constexpr qreal kCursorWidth = 2;
constexpr qreal kHintSize = 13;
constexpr qreal kMarkedTint = 0.10;

// The flash time covers a full on/off cycle, so each toggle waits half of it: 1000 ms gives 500. A
// flash time of 0 or less gives interval 0, and restartBlink then never starts the timer, so the
// cursor stays on.
int blinkInterval() {
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  return flash > 0 ? flash / 2 : 0;
}

void styleEditor(QWidget* w) {
  const Skin& k = Skin::cur();
  applyTextStyle(w, txt(13.5, col(k.ink)));
  QPalette pal = w->palette();
  // The editors paint their placeholder themselves, in its own size.
  pal.setColor(QPalette::PlaceholderText, Qt::transparent);
  // With transparent base and window colours, the FieldBox behind the editor shows through.
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Window, Qt::transparent);
  pal.setColor(QPalette::Highlight, withOpacity(k.blue, 0.22));
  pal.setColor(QPalette::HighlightedText, col(k.ink));
  w->setPalette(pal);
  w->setAutoFillBackground(false);
  w->setProperty(kOwnCursorProperty, true);
}

void paintHint(QWidget* on, const QRectF& line, const QString& hint) {
  QPainter p(on);
  drawText(p, line, Qt::AlignLeft | Qt::AlignVCenter, hint, txt(kHintSize, col(Skin::cur().muted)));
}

void paintCursor(QWidget* on, const QRect& cursor) {
  QPainter p(on);
  // A 2-pixel bar in the accent colour, centred on the centre of Qt's cursor rectangle.
  const qreal x = cursor.center().x() - kCursorWidth / 2 + 0.5;
  p.fillRect(QRectF(x, cursor.top(), kCursorWidth, cursor.height()), col(Skin::cur().blue));
}

Qt::InputMethodHints hintsFor(InputKind kind) {
  switch (kind) {
  case InputKind::number:
    return Qt::ImhDigitsOnly;
  case InputKind::decimal:
    return Qt::ImhFormattedNumbersOnly;
  case InputKind::phone:
    return Qt::ImhDialableCharactersOnly;
  case InputKind::email:
    return Qt::ImhEmailCharactersOnly;
  case InputKind::multiline:
  case InputKind::text:
    return Qt::ImhNone;
  }
  return Qt::ImhNone;
}

// The rounded box behind the editor.
class FieldBox : public QWidget {
public:
  // The box keeps a reference to the field's marked_ flag, so setMarked only has to repaint the
  // box. The box is a child of the field and goes with it.
  FieldBox(const bool& marked, QWidget* parent) : QWidget(parent), marked_(marked) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A half-pixel inset keeps the 1-pixel stroke inside the widget's bounds.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = superellipse(r, kRadius);
    p.fillPath(shape, k.dark ? withOpacity(k.surface, 0.6) : withOpacity(0xFFFFFFFF, 0.6));
    if (marked_) {
      p.fillPath(shape, withOpacity(k.red, kMarkedTint));
    }
    p.setPen(QPen(col(marked_ ? k.red : k.line), 1));
    p.drawPath(shape);
  }

private:
  const bool& marked_; // the field's
};

} // namespace

FieldLineEdit::FieldLineEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  styleEditor(this);
  blink_.setInterval(blinkInterval());
  connect(&blink_, &QTimer::timeout, this, [this] {
    blinkOn_ = !blinkOn_;
    update();
  });
  // Restarting on each cursor move and each edit keeps the cursor visible while the user types.
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { restartBlink(); });
  connect(this, &QLineEdit::textChanged, this, [this] { restartBlink(); });
}

void FieldLineEdit::restartBlink() {
  blinkOn_ = true;
  if (hasFocus() && blink_.interval() > 0)
    blink_.start();
  update();
}

void FieldLineEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  restartBlink();
}

void FieldLineEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  blink_.stop();
  update();
}

void FieldLineEdit::inputMethodEvent(QInputMethodEvent* e) {
  // The flag is set before the base class handles the event, so the repaint that follows sees it.
  // Unfinished input-method text shows while text() is still empty.
  composing_ = !e->preeditString().isEmpty();
  QLineEdit::inputMethodEvent(e);
}

void FieldLineEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (text().isEmpty() && !composing_ && !placeholderText().isEmpty()) {
    // Where QLineEdit puts its own: the contents less the text margins and 2 pixels a side.
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r = style()
                        ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
                        .marginsRemoved(textMargins());
    paintHint(this, QRectF(r).adjusted(2, 0, -2, 0), placeholderText());
  }
  // The cursor is drawn only while the blink phase is on and the editor has focus, with no
  // selection and the editor editable.
  if (cursorShown() && !hasSelectedText() && !isReadOnly())
    paintCursor(this, cursorRect());
}

FieldTextEdit::FieldTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  // A cursor width of 0 hides QPlainTextEdit's own cursor. paintCursor draws the blinking bar in
  // its place.
  setCursorWidth(0);
  styleEditor(this);
  // QPlainTextEdit paints its text in the viewport, so the viewport needs the same palette.
  styleEditor(viewport());
  // With no document margin, text starts at the viewport edge, and the padding comes from the
  // inner layout instead.
  document()->setDocumentMargin(0);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  blink_.setInterval(blinkInterval());
  connect(&blink_, &QTimer::timeout, this, [this] {
    blinkOn_ = !blinkOn_;
    viewport()->update();
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { restartBlink(); });
}

void FieldTextEdit::restartBlink() {
  blinkOn_ = true;
  if (hasFocus() && blink_.interval() > 0)
    blink_.start();
  viewport()->update();
}

void FieldTextEdit::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  restartBlink();
}

void FieldTextEdit::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  blink_.stop();
  viewport()->update();
}

void FieldTextEdit::inputMethodEvent(QInputMethodEvent* e) {
  composing_ = !e->preeditString().isEmpty();
  QPlainTextEdit::inputMethodEvent(e);
}

void FieldTextEdit::paintEvent(QPaintEvent* e) {
  QPlainTextEdit::paintEvent(e);
  if (document()->isEmpty() && !composing_ && !placeholderText().isEmpty()) {
    // A cursor at the start of the document gives the first line's position. The hint runs from
    // there to the viewport's right edge.
    const QRect first = cursorRect(QTextCursor(document()));
    paintHint(viewport(),
              QRectF(first.x(), first.y(), viewport()->width() - first.x(), first.height()),
              placeholderText());
  }
  if (blinkOn_ && hasFocus() && !textCursor().hasSelection() && !isReadOnly())
    paintCursor(viewport(), cursorRect());
}

AppField::AppField(Params params, QWidget* parent) : QWidget(parent), p_(std::move(params)) {
  const Skin& k = Skin::cur();
  // A maxLines of 0 or less counts as 1.
  const int lines = std::max(1, p_.maxLines);
  // An explicit keyboardType wins. Otherwise one line gives text and more lines give multiline.
  kind_ = p_.keyboardType.value_or(lines == 1 ? InputKind::text : InputKind::multiline);

  auto* column = bareColumn(this, kCaptionGap);
  caption_ = new TextLine(p_.label, txt(11.5, col(k.muted), 1.3), &Skin::muted, this);
  caption_->setObjectName(QStringLiteral("fieldLabel"));
  column->addWidget(caption_);
  // Without a caption the box starts at the top: no empty line, no gap above it.
  if (p_.label.isEmpty()) {
    caption_->hide();
  }

  // marked_ is passed by reference, so the box always reads the field's current flag.
  auto* box = new FieldBox(marked_, this);
  box_ = box;
  auto* inner = new QVBoxLayout(box);
  const int textLine = int(std::ceil(txt(13.5).lineBox()));
  if (lines == 1) {
    auto* edit = new FieldLineEdit(box);
    edit->setText(p_.text);
    edit->setPlaceholderText(p_.hint);
    if (p_.obscure)
      edit->setEchoMode(QLineEdit::Password);
    // An obscured field adds the hidden-text, sensitive-data and no-prediction hints to its kind's
    // hints.
    edit->setInputMethodHints(
        hintsFor(kind_) |
        (p_.obscure ? Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                    : Qt::ImhNone));
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) {
      if (p_.onChanged)
        p_.onChanged(t);
    });
    editor_ = edit;
    inner->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
  } else {
    auto* edit = new FieldTextEdit(box);
    edit->setPlainText(p_.text);
    edit->setPlaceholderText(p_.hint);
    edit->setInputMethodHints(hintsFor(kind_));
    // The height is lines times the rounded-up line box, plus 4. With an 18-pixel line box and
    // maxLines 3, that is 58.
    edit->setFixedHeight(textLine * lines + 4);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
      if (p_.onChanged)
        p_.onChanged(edit->toPlainText());
    });
    editor_ = edit;
    // Only the memo editor gets the extra left inset, so its text lines up with a one-line field's
    // text.
    inner->setContentsMargins(kPadX + kLineEditTextInset, kPadY, kPadX, kPadY);
  }
  editor_->setObjectName(QStringLiteral("fieldEdit"));
  inner->addWidget(editor_);
  column->addWidget(box);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString AppField::text() const {
  if (auto* e = lineEdit())
    return e->text();
  if (auto* e = textEdit())
    return e->toPlainText();
  // An empty string is returned when the editor is neither kind.
  return {};
}

void AppField::setMarked(bool on) {
  // Setting the same state again skips the repaint.
  if (on == marked_) {
    return;
  }
  marked_ = on;
  box_->update();
}

// setText and setPlainText both emit textChanged, so a text set here also reaches onChanged.
void AppField::setText(const QString& text) {
  if (auto* line = lineEdit())
    line->setText(text);
  else if (auto* memo = textEdit())
    memo->setPlainText(text);
}

} // namespace qj

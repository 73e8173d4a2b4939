/*
 * Builds the update offer dialog from the strings that `updateOfferView` derives from the release
 * and the current version. It shows a heading with a tag, a summary line, optional release notes,
 * a hint and two buttons. 稍后 finishes the panel with false and the main button finishes it with
 * true.
 */
#include "ui/update/update_dialog.h"

#include "core/pages/update_view.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/glass.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/style/style.h"
#include "ui/update/update_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qj {

UpdateOffer::UpdateOffer(const Release& release, const QString& current, QWidget* parent)
    : PanelContent<bool>(parent) {
  setObjectName(QStringLiteral("updateDialog"));
  // Whether an installer exists (non-empty `setup`) goes into the view along with the size and
  // notes; the view's `goLabel`, `goIcon` and `hint` are used below.
  const UpdateOfferView v = updateOfferView(release.version, current, !release.setup.isEmpty(),
                                            release.setupSize, release.notes);
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(new TextLine(v.heading, txt(15, QColor(), 0, 0, true, 700), &Skin::ink));
  head->addWidget(new Tag(v.tag, col(Skin::cur().blue)));
  head->addStretch(1);
  column->addLayout(head);
  column->addSpacing(8);
  column->addWidget(new WrapText(v.line, txt(12, QColor(), 1.5), &Skin::sub));
  // The notes box appears only when the view returns notes; otherwise the hint follows the line
  // directly after the 12-pixel gap.
  if (!v.notes.isEmpty()) {
    column->addSpacing(12);
    column->addWidget(new NotesBox(v.notes));
  }
  column->addSpacing(12);
  column->addWidget(new WrapText(v.hint, txt(10, QColor(), 1.5), &Skin::muted));
  column->addSpacing(16);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  // The later button is set up field by field, with `text` set, and leads to `finish(false)`.
  Btn::Params laterBtn;
  laterBtn.label = QStringLiteral("稍后");
  laterBtn.onTap = [this] { later(); };
  laterBtn.text = true;
  buttons->addWidget(updateButton(QStringLiteral("updateDialog.later"), laterBtn));
  // The main button takes its label and icon from the view and calls `go`, which finishes with
  // true.
  buttons->addWidget(updateButton(QStringLiteral("updateDialog.go"),
                                  {v.goLabel, v.goIcon, [this] { go(); }, true, true}));
  column->addLayout(buttons);
  bareColumn(this)->addWidget(updateGlass(body));
}

} // namespace qj

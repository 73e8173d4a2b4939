/*
 * Turns the segmented control into a two-choice book-mode picker: segment 0 stands for personal
 * and segment 1 for company, and indexOf and modeAt translate between them in both directions.
 */
#include "ui/settings/mode_picker.h"

namespace qj {

namespace {

SegmentedLook look() {
  SegmentedLook l;
  l.height = 30;
  l.padX = 12;
  l.text = 11.5;
  l.trackPad = 2;
  l.outer = 0;
  l.trackRadius = 11;
  l.segmentRadius = 9;
  l.trackLight = col(0x0A26334F);
  l.trackDark = col(0x14FFFFFF);
  l.raisedLight = QColor(Qt::white);
  l.raisedDark = col(0xFF2B3550);
  l.shadowOpacity = 0.35;
  l.shadowBlur = 8;
  l.shadowSpread = -3;
  l.shadowDy = 2;
  l.restText = &Skin::muted;
  l.changeMs = 180;
  l.slide = true;
  return l;
}

// Any mode other than personal maps to segment 1, and any index other than 0 maps back to company.
int indexOf(BookMode m) { return m == BookMode::personal ? 0 : 1; }
BookMode modeAt(int i) { return i == 0 ? BookMode::personal : BookMode::company; }

} // namespace

ModePicker::ModePicker(BookMode mode, std::function<void(BookMode)> onChoose, QWidget* parent)
    : Segmented(
          {QStringLiteral("个人"), QStringLiteral("企业")}, indexOf(mode),
          [onChoose = std::move(onChoose)](int i) {
            // An empty callback is skipped rather than called.
            if (onChoose) {
              onChoose(modeAt(i));
            }
          },
          look(), parent) {}

BookMode ModePicker::mode() const { return modeAt(selected()); }

void ModePicker::setMode(BookMode mode) { setSelected(indexOf(mode)); }

QRectF ModePicker::segmentRect(BookMode m) const { return segmentRect(indexOf(m)); }

} // namespace qj

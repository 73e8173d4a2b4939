#pragma once
// The foot of a question dialog: right-aligned small "取消" and a small filled answer, named
// "<screen>.cancel" and "<screen>.<action>".

#include <QString>
#include <functional>

class QHBoxLayout;

namespace qj {

struct AnswerRow {
  QString screen;
  QString answer;       // the filled button's label
  QString answerAction; // its objectName after the screen's
  std::function<void()> onCancel;
  std::function<void()> onAnswer;
};

QHBoxLayout* answerRow(const AnswerRow& row);

} // namespace qj

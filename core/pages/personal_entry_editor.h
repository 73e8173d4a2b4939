#pragma once
// The entry editor of the personal book: what it starts with, what it shows, and what a save
// stores. The editor keeps one draft while its panel is open; the entry itself changes only
// when it is saved.

#include "core/base/datetime.h"
#include "core/books/enums.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace qj {

struct EntryDraft {
  bool income = true;
  IncomeKind kind = IncomeKind::salary;
  DateTime date;
  QString amount;   // as typed, in yuan
  QString category; // the income's source and the expense's category share it
  QString note;
  // The date field's text while it does not read as a date; `date` keeps the last one that
  // did. Building the body anew shows that date again and drops this.
  std::optional<QString> unreadDate;
};

// A new entry: an income of kind salary dated today at 00:00, everything else empty.
EntryDraft newEntryDraft(const DateTime& today);
// An existing entry: its fields, the amount in yuan with two decimals and no separators.
EntryDraft entryDraftOf(const PersonalEntry& entry);

struct EntryEditorData {
  QString title;    // 新增流水 / 编辑流水
  QString subtitle; // 个人账 · 与企业账完全独立
  int segment = 0;  // 0 income, 1 expense
  QList<IncomeKind> kinds;
  QStringList kindLabels;
  QString amountLabel;   // 收入金额（元，含税） / 支出金额（元）
  QString categoryLabel; // 来源说明 / 支出类别
  QString categoryHint;
  QString date; // 2026-03-05
  // While the date field's text does not read: the field is marked with this, and nothing is
  // saved.
  std::optional<QString> dateError;
  bool removable = false;
};

EntryEditorData entryEditor(const EntryDraft& draft, bool isNew);

// The date the field's text names, when it reads as an ISO 8601 date or date-time.
std::optional<DateTime> entryFieldDate(const QString& text);
// Takes the date field's text into the draft: a text that reads becomes its date (true); one
// that does not is kept as unread, and the date stays (false).
bool editEntryDate(EntryDraft& draft, const QString& text);
// The cents of the amount text ("," dropped, white space around ignored); none when it does
// not read, does not fit, or is not above 0.
std::optional<qint64> entryAmountCents(const QString& text);

// What a save stores: the entry's new fields (the id is the existing entry's, empty for a new
// one), or the error message when the amount is missing or the date does not read.
struct EntrySaveError {
  QString message; // 请填写金额 / 日期无法识别，请按 YYYY-MM-DD 填写
};
std::variant<PersonalEntry, EntrySaveError> entryToSave(const EntryDraft& draft,
                                                        const PersonalEntry* existing);

} // namespace qj

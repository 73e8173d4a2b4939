/*
 * Builds the personal entry editor's draft, its shown texts and the entry a save stores. A draft
 * starts from newEntryDraft or entryDraftOf; date edits go through editEntryDate, which keeps an
 * unread text beside the last good date. entryToSave refuses a missing or non-positive amount,
 * then an unread date, before building the entry.
 */
#include "core/pages/personal_entry_editor.h"

#include "core/base/amount_parse.h"
#include "core/base/tokens.h"

namespace qj {

namespace {
const QString kDateUnread = QStringLiteral("日期无法识别，请按 YYYY-MM-DD 填写");
} // namespace

EntryDraft newEntryDraft(const DateTime& today) {
  EntryDraft d;
  // The time of day is dropped, so the date is today at 00:00.
  d.date = dayOnly(today);
  return d;
}

EntryDraft entryDraftOf(const PersonalEntry& entry) {
  EntryDraft d;
  d.income = entry.income;
  d.kind = entry.kind;
  d.date = entry.date;
  // money groups with commas; they are removed so the field holds 1234.50 rather than 1,234.50.
  d.amount = money(entry.amount).remove(u',');
  d.category = entry.category;
  d.note = entry.note;
  return d;
}

EntryEditorData entryEditor(const EntryDraft& draft, bool isNew) {
  EntryEditorData out;
  out.title = isNew ? QStringLiteral("新增流水") : QStringLiteral("编辑流水");
  out.subtitle = QStringLiteral("个人账 · 与企业账完全独立");
  out.segment = draft.income ? 0 : 1;
  // Every income kind is listed, whichever segment is shown.
  for (IncomeKind k : enumValues<IncomeKind>()) {
    out.kinds.append(k);
    out.kindLabels.append(IncomeKindX::label(k));
  }
  if (draft.income) {
    out.amountLabel = QStringLiteral("收入金额（元，含税）");
    out.categoryLabel = QStringLiteral("来源说明");
    out.categoryHint = QStringLiteral("如 某公司项目款");
  } else {
    out.amountLabel = QStringLiteral("支出金额（元）");
    out.categoryLabel = QStringLiteral("支出类别");
    out.categoryHint = QStringLiteral("如 房租 / 生活 / 教育");
  }
  out.date = dateStr(draft.date);
  // The mark follows the draft's unread text.
  if (draft.unreadDate) {
    out.dateError = kDateUnread;
  }
  out.removable = !isNew;
  return out;
}

std::optional<DateTime> entryFieldDate(const QString& text) {
  auto d = DateTime::parseIso(text);
  // A text that parses but yields an invalid date is refused too.
  if (!d || !d->isValid()) {
    return std::nullopt;
  }
  return d;
}

bool editEntryDate(EntryDraft& draft, const QString& text) {
  const auto read = entryFieldDate(text);
  if (!read) {
    // The date stays the last one that read; only the text is kept.
    draft.unreadDate = text;
    return false;
  }
  draft.date = *read;
  draft.unreadDate.reset();
  return true;
}

std::optional<qint64> entryAmountCents(const QString& text) {
  const auto cents = parseCents(text, kTypedAmount);
  // Zero and negative amounts count as missing.
  if (!cents || *cents <= 0) {
    return std::nullopt;
  }
  return cents;
}

std::variant<PersonalEntry, EntrySaveError> entryToSave(const EntryDraft& draft,
                                                        const PersonalEntry* existing) {
  const auto cents = entryAmountCents(draft.amount);
  // The amount is checked first, so a draft with both faults shows 请填写金额.
  if (!cents) {
    return EntrySaveError{QStringLiteral("请填写金额")};
  }
  // Saving the last date that read would store another day than the one shown.
  if (draft.unreadDate) {
    return EntrySaveError{kDateUnread};
  }
  PersonalEntry e;
  if (existing) {
    e.id = existing->id;
  }
  e.income = draft.income;
  // An expense always stores kind other.
  e.kind = draft.income ? draft.kind : IncomeKind::other;
  e.date = draft.date;
  e.amount = *cents;
  // A new income without a source is named after its kind; an edited one keeps what was typed.
  e.category = !existing && draft.income && draft.category.isEmpty() ? IncomeKindX::label(e.kind)
                                                                     : draft.category;
  e.note = draft.note;
  return e;
}

} // namespace qj

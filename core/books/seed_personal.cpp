/*
 * Builds the demo personal book and sorts it by date. Each of eleven months gets a salary and a
 * rent entry. Added to those are five service or royalty incomes, a living cost per month and two
 * one-off purchases. Ids run from 1 to 40 without repeats.
 */
#include "core/books/seed.h"

#include <algorithm>

namespace qj {

namespace {

PersonalEntry entry(int id, int month, int day, bool income, IncomeKind kind, const char* category,
                    qint64 amount, const char* note) {
  PersonalEntry e;
  e.id = QStringLiteral("pd-%1").arg(id);
  e.date = DateTime::of(2026, month, day);
  e.income = income;
  e.kind = kind;
  e.category = QString::fromUtf8(category);
  e.amount = amount;
  e.note = QString::fromUtf8(note);
  return e;
}

} // namespace

QList<PersonalEntry> buildPersonalDemo() {
  QList<PersonalEntry> out;
  for (int i = 1; i <= 11; ++i) {
    // Month i takes ids 2i-1 and 2i, so March gets id 5 for salary on the 10th and id 6 for rent
    // on the 5th.
    out.append(entry(2 * i - 1, i, 10, true, IncomeKind::salary, "工资", 800000, "月度工资"));
    out.append(entry(2 * i, i, 5, false, IncomeKind::other, "房租", 250000, "租房"));
  }
  out.append(entry(23, 3, 20, true, IncomeKind::service, "技术服务", 1500000, "外包项目尾款"));
  out.append(entry(24, 6, 18, true, IncomeKind::service, "技术服务", 1500000, "小程序开发"));
  out.append(entry(25, 9, 22, true, IncomeKind::service, "设计", 800000, "界面设计费"));
  out.append(entry(26, 11, 12, true, IncomeKind::service, "技术服务", 1200000, "系统维护"));
  out.append(entry(27, 5, 8, true, IncomeKind::royalty, "稿酬", 600000, "技术专栏稿费"));
  for (int i = 1; i <= 11; ++i) {
    // The amount cycles with i % 3: January 220000, February 260000, March 180000, and so on.
    out.append(entry(27 + i, i, 15, false, IncomeKind::other, "生活", 180000 + 40000 * (i % 3),
                     "日常开销"));
  }
  out.append(entry(39, 9, 1, false, IncomeKind::other, "教育", 800000, "课程与资料"));
  out.append(entry(40, 11, 3, false, IncomeKind::other, "数码", 260000, "显示器"));

  std::stable_sort(out.begin(), out.end(),
                   [](const PersonalEntry& a, const PersonalEntry& b) { return a.date < b.date; });
  return out;
}

} // namespace qj

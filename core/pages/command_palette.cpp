#include "core/pages/command_palette.h"

namespace qj {

const QList<PaletteEntry>& paletteEntries(BookMode book) {
  static const QList<PaletteEntry> company{
      {0, QStringLiteral("工作台"), QStringLiteral("总览 / 待办 / 申报倒计时")},
      {1, QStringLiteral("凭证"), QStringLiteral("录入 / 过账 / 查询")},
      {2, QStringLiteral("账簿"), QStringLiteral("余额表 / 明细账 / 总账")},
      {3, QStringLiteral("发票"), QStringLiteral("销项 / 进项 / 认证")},
      {4, QStringLiteral("报表"), QStringLiteral("资产负债 / 利润 / 现金流")},
      {5, QStringLiteral("税务"), QStringLiteral("增值税 / 所得税 / 个税")},
      {6, QStringLiteral("申报"), QStringLiteral("征期日历 / 申报包 / 回执")},
      {7, QStringLiteral("设置"), QStringLiteral("企业 / 税种 / 备份")},
  };
  static const QList<PaletteEntry> personal{
      {0, QStringLiteral("工作台"), QStringLiteral("收支 / 结余 / 申报提示")},
      {1, QStringLiteral("流水"), QStringLiteral("记一笔 / 编辑 / 删除")},
      {2, QStringLiteral("个税"), QStringLiteral("四类所得 / 预扣 / 汇算试算")},
      {3, QStringLiteral("申报"), QStringLiteral("征期 / 任务 / 汇算")},
      {4, QStringLiteral("设置"), QStringLiteral("纳税人信息 / 备份")},
  };
  return book == BookMode::personal ? personal : company;
}

QList<PaletteEntry> paletteMatches(BookMode book, const QString& query) {
  const QString q = query.trimmed();
  const QList<PaletteEntry>& all = paletteEntries(book);
  if (q.isEmpty()) {
    return all;
  }
  QList<PaletteEntry> out;
  for (const PaletteEntry& e : all) {
    if (e.name.contains(q, Qt::CaseSensitive) || e.description.contains(q, Qt::CaseSensitive)) {
      out.append(e);
    }
  }
  return out;
}

} // namespace qj

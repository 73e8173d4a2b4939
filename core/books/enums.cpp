/*
 * Maps three enumerations to Chinese labels through one helper that indexes a label array by the
 * value's ordinal, so each array follows declaration order.
 */
#include "core/books/enums.h"

namespace qj {

namespace {
template <class E, std::size_t N> QString pick(E v, const std::array<const char16_t*, N>& labels) {
  // Adding a value without a label fails to compile; a cast value out of range gives empty text.
  static_assert(N == enumCount<E>(), "one label per value");
  const auto i = static_cast<std::size_t>(v);
  return i < N ? QString::fromUtf16(labels[i]) : QString();
}
} // namespace

QString TaxKindX::label(TaxKind k) {
  static constexpr std::array labels{u"增值税", u"附加税费", u"企业所得税", u"个人所得税",
                                     u"印花税", u"年度事项", u"其他税费"};
  return pick(k, labels);
}

QString TaskStatusX::label(TaskStatus s) {
  static constexpr std::array labels{u"待生成", u"待申报", u"已上传", u"已受理", u"已缴款"};
  return pick(s, labels);
}

QString IncomeKindX::label(IncomeKind k) {
  static constexpr std::array labels{u"工资薪金", u"劳务报酬", u"稿酬", u"经营所得", u"其他收入"};
  return pick(k, labels);
}

} // namespace qj

/*
 * Builds the personal settings page in two columns, the profile form on the left and the data and
 * about panels on the right, inside a clear scroll area. The form's texts are filled once from
 * store_.person when the panel is built; rebuild refreshes only the business switch and the data
 * directory line. Saving parses the five texts with profileFromTexts, then either shows the reason
 * under the form or stores the profile and writes at once. The switch, backup and demo actions
 * work on the store directly, and the switch and demo then rebuild.
 */
#include "ui/personal_settings/personal_settings_page.h"

#include <QDir>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/base/app_version.h"
#include "core/pages/personal_settings_form.h"
#include "core/store/store.h"
#include "ui/components/app_field.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/error_line.h"
#include "ui/components/glass.h"
#include "ui/components/section_title.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/toast.h"
#include "ui/personal_settings/demo_question.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr CardLook kPanel{.insets = QMargins(22, 20, 22, 22)};
constexpr int kGap = 16;
constexpr int kFieldGap = 14;
// The left column gets 5 parts of the width to the right's 4.
constexpr int kLeftFlex = 5, kRightFlex = 4;

// Names the field for lookup by object name; the hint is empty and the input kind is text unless
// given.
AppField* field(const char* name, const QString& label, const QString& text,
                const QString& hint = {}, InputKind kind = InputKind::text) {
  auto* f = new AppField({.label = label, .text = text, .hint = hint, .keyboardType = kind});
  f->setObjectName(QLatin1String(name));
  return f;
}
} // namespace

PersonalSettingsPage::PersonalSettingsPage(AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("personalSettings"));
  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(kGap);
  auto* left = new QVBoxLayout;
  left->setSpacing(kGap);
  left->addWidget(makeProfilePanel());
  left->addStretch(1);
  columns->addLayout(left, kLeftFlex);
  auto* right = new QVBoxLayout;
  right->setSpacing(kGap);
  right->addWidget(makeDataPanel());
  right->addWidget(makeAboutPanel());
  right->addStretch(1);
  columns->addLayout(right, kRightFlex);

  auto* scroll = clearScrollArea();
  scroll->setObjectName(QStringLiteral("personalSettings.scroll"));
  setClearContent(scroll, content);
  bareColumn(this)->addWidget(scroll);

  // rebuild uses business_ and dataDir_, so it can only run after both panels are built.
  rebuild();
}

QWidget* PersonalSettingsPage::makeProfilePanel() {
  // Read once here; later rebuilds leave the fields with whatever text they hold.
  const PersonalProfileTexts texts = profileTexts(store_.person);
  auto* body = new QWidget;
  auto* column = bareColumn(body, kFieldGap);
  column->addWidget(new SectionTitle(QStringLiteral("纳税人信息"), QStringLiteral("用于个税试算")));
  name_ = field("personalSettings.name", QStringLiteral("姓名"), texts.name);
  column->addWidget(name_);
  id_ = field("personalSettings.id", QStringLiteral("身份证号"), texts.id,
              QStringLiteral("仅本地保存，不上传"));
  column->addWidget(id_);
  city_ =
      field("personalSettings.city", QStringLiteral("城市"), texts.city, QStringLiteral("如 长沙"));
  column->addWidget(city_);
  auto* amounts = new QHBoxLayout;
  amounts->setSpacing(12);
  // Both monthly amounts take decimal input.
  social_ = field("personalSettings.social", QStringLiteral("三险一金（元/月）"), texts.social, {},
                  InputKind::decimal);
  amounts->addWidget(social_, 1);
  special_ = field("personalSettings.special", QStringLiteral("专项附加扣除（元/月）"),
                   texts.special, {}, InputKind::decimal);
  amounts->addWidget(special_, 1);
  column->addLayout(amounts);

  auto* switchRow = new QHBoxLayout;
  switchRow->setSpacing(0);
  auto* labels = new QVBoxLayout;
  labels->setSpacing(2);
  labels->addWidget(
      new TextLine(QStringLiteral("有经营所得"), txt(13.5, QColor(), 0, 0, true, 500), &Skin::ink));
  labels->addWidget(
      new TextLine(QStringLiteral("按季度预缴经营所得个税"), txt(11.5, QColor()), &Skin::muted));
  switchRow->addLayout(labels, 1);
  // Starts at the stored value; each toggle goes to setBusinessIncome.
  business_ = new ToggleSwitch(
      store_.person.hasBusiness, [this](bool on) { setBusinessIncome(on); }, kAccountSwitch);
  business_->setObjectName(QStringLiteral("personalSettings.business"));
  switchRow->addWidget(business_, 0, Qt::AlignVCenter);
  column->addLayout(switchRow);

  error_ = new ErrorLine(0);
  error_->setObjectName(QStringLiteral("personalSettings.error"));
  column->addWidget(error_);
  auto* buttons = new QHBoxLayout;
  auto* save = new Btn(
      {.label = QStringLiteral("保存"), .onTap = [this] { saveProfile(); }, .primary = true});
  save->setObjectName(QStringLiteral("personalSettings.save"));
  buttons->addWidget(save);
  buttons->addStretch(1);
  column->addLayout(buttons);
  return pageCard(body, kPanel);
}

QWidget* PersonalSettingsPage::makeDataPanel() {
  auto* body = new QWidget;
  auto* column = bareColumn(body, 12);
  column->addWidget(new SectionTitle(QStringLiteral("数据")));
  column->addWidget(new WrapText(
      QStringLiteral("企业账与个人账存在同一个数据文件里，但完全独立。备份会同时备份两套账。"),
      txt(12.5, QColor(), 1.6), &Skin::sub));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  auto* backup = new Btn({.label = QStringLiteral("立即备份"),
                          .icon = QStringLiteral("save"),
                          .onTap = [this] { backupNow(); }});
  backup->setObjectName(QStringLiteral("personalSettings.backup"));
  buttons->addWidget(backup);
  auto* demo = new Btn({.label = QStringLiteral("演示数据"),
                        .icon = QStringLiteral("sparkle"),
                        .onTap = [this] { loadDemo(); }});
  demo->setObjectName(QStringLiteral("personalSettings.demo"));
  buttons->addWidget(demo);
  buttons->addStretch(1);
  column->addLayout(buttons);
  dataDir_ = new TextLine(QString(), txt(11.5, QColor()), &Skin::muted);
  dataDir_->setObjectName(QStringLiteral("personalSettings.dataDir"));
  dataDir_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); // long paths elide
  column->addWidget(dataDir_);
  return pageCard(body, kPanel);
}

QWidget* PersonalSettingsPage::makeAboutPanel() {
  auto* body = new QWidget;
  auto* column = bareColumn(body, 10);
  column->addWidget(new SectionTitle(QStringLiteral("关于")));
  column->addWidget(
      new TextLine(QString::fromUtf8(kProductName) + u' ' + QLatin1String(kAppVersion),
                   txt(13.5, QColor(), 0, 0, true, 600), &Skin::ink));
  column->addWidget(
      new WrapText(QStringLiteral("个人模式仅做记账与税额试算，实际申报请以自然人电子税务局为准。"),
                   txt(12, QColor(), 1.6), &Skin::muted));
  return pageCard(body, kPanel);
}

void PersonalSettingsPage::rebuild() {
  business_->setOn(store_.person.hasBusiness);
  dataDir_->setText(QStringLiteral("数据目录 ") + QDir::toNativeSeparators(store_.dataDir()));
}

void PersonalSettingsPage::saveProfile() {
  // Aggregate order: name, id, city, social, special, which must match the order of
  // PersonalProfileTexts's members.
  const PersonalProfileTexts texts{name_->text(), id_->text(), city_->text(), social_->text(),
                                   special_->text()};
  // The current profile is passed with the texts; on failure nothing is stored and the fields keep
  // what was typed.
  const Result<PersonalProfile> profile = profileFromTexts(texts, store_.person);
  if (!profile) {
    error_->setError(profile.failure().reason);
    return;
  }
  // An earlier error is cleared only once the texts parse.
  error_->setError(std::nullopt);
  // Written at once; the frame shows the name, so it hears of it too.
  store_.setPerson(*profile);
  rebuild();
  // writeChanges runs here, not with the delayed write, and its outcome goes to reportFileOutcome
  // with 已保存 as its text.
  reportFileOutcome(this, store_.writeChanges(), {QStringLiteral("已保存")});
}

void PersonalSettingsPage::setBusinessIncome(bool on) {
  store_.setHasBusiness(on); // saved with the store's delayed write
  // Brings the switch and the data line back in step with the store.
  rebuild();
}

void PersonalSettingsPage::backupNow() {
  // The done message shows only backupFileName of the written path, not the whole path.
  reportFileOutcome(this, store_.backup(), {.doneFor = [](const QString& path) {
                      return QStringLiteral("已备份到 ") + backupFileName(path);
                    }});
}

void PersonalSettingsPage::loadDemo() {
  showDialog(this, new PersonalDemoQuestion, PersonalDemoQuestion::kWidth)
      .then(this, [this](std::optional<bool> yes) {
        // An empty result, the dialog ending without an answer, counts like 取消: nothing is loaded.
        if (!yes.value_or(false)) {
          return;
        }
        // After the load the page rebuilds and a toast confirms it.
        store_.loadPersonalDemo();
        rebuild();
        showToast(this, QStringLiteral("已载入 2026 年个人演示流水"));
      });
}

QWidget* makePersonalSettings(AppStore& store, const PageContext&) {
  return new PersonalSettingsPage(store);
}

} // namespace qj

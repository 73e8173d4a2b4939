// Renders every kit component in both schemes into PNGs under build/gallery/ for review (each
// control at rest, hovered, pressed and disabled; blocks part-way through their entrance; the
// logo at the sizes it is shown in), and checks that each sheet was actually painted.
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/float_motion.h"
#include "ui/components/glass.h"
#include "ui/components/hover_lift.h"
#include "ui/components/icon_button.h"
#include "ui/components/kbd.h"
#include "ui/components/label.h"
#include "ui/components/num.h"
#include "ui/components/panel_frame.h"
#include "ui/components/person_avatar.h"
#include "ui/components/ring.h"
#include "ui/components/section_title.h"
#include "ui/components/segmented.h"
#include "ui/components/sparkline.h"
#include "ui/components/table_head.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/motion/stagger.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"

using namespace qj;

namespace {

// A page background with the coloured glows that the glass panels blur.
class Stage : public QWidget {
public:
  // Opaque painting is declared because paintEvent fills the whole rectangle before anything else.
  Stage() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    // Diagonal gradient from top left to bottom right, between the skin's two canvas colours.
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, col(k.canvas().from));
    g.setColorAt(1, col(k.canvas().to));
    p.fillRect(rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // Each glow fades from 45% opacity at its centre to transparent at radius r. It is painted
    // over the whole rectangle because the pad spread leaves everything past r transparent.
    const auto glow = [&](QPointF c, qreal r, Argb color) {
      QRadialGradient rg(c, r);
      rg.setColorAt(0, withOpacity(color, 0.45));
      rg.setColorAt(1, withOpacity(color, 0));
      p.fillRect(rect(), rg);
    };
    glow(QPointF(width() * 0.78, 120), 260, fixed::pink);
    glow(QPointF(width() * 0.35, height() * 0.7), 300, fixed::blue);
    glow(QPointF(120, 80), 200, fixed::purple);
    // Stripes so the blur is visible.
    p.setPen(QPen(withOpacity(k.ink, 0.25), 3));
    // Lines every 24 px across the top. Each runs 200 px to the right by the bottom, across the
    // full height.
    for (int x = 0; x < width(); x += 24)
      p.drawLine(x, 0, x + 200, height());
  }
};

// Lays the widgets out left to right with no margins, centred vertically. The trailing stretch
// keeps them packed to the left. The layout reparents them into the new widget, which owns them.
QWidget* row(std::initializer_list<QWidget*> parts, int spacing = 12) {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(spacing);
  for (QWidget* p : parts)
    l->addWidget(p, 0, Qt::AlignVCenter);
  l->addStretch(1);
  return w;
}

// A text line in the current skin's ink at the given size; 13 unless stated.
TextLine* text(const QString& s, qreal size = 13) { return new TextLine(s, txt(size), &Skin::ink); }

// The order matters: states() turns loop indexes 0 to 3 into these values and labels the columns
// rest, hovered, pressed, disabled in the same order.
enum class State { rest, hovered, pressed, disabled };

// The plain page of a screen, where the faint tints must show.
class Page : public QWidget {
protected:
  // A vertical gradient from the skin's top to bottom page colour, read from the current skin on
  // each paint.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, col(Skin::cur().bgTop));
    g.setColorAt(1, col(Skin::cur().bgBottom));
    p.fillRect(rect(), g);
  }
};

// One control in one state, on a small page of its own (the pointer can stand on one widget at a
// time). The pointer goes to `at`, a fraction of the control's size.
QImage cell(QWidget* control, State state, int width, QPointF at) {
  // The page lives on the stack. Adding the control to its layout makes the page its parent, so
  // the control is destroyed when this function returns, and each call needs a fresh control.
  Page page;
  page.setFocusPolicy(Qt::StrongFocus);
  auto* l = new QHBoxLayout(&page);
  l->setContentsMargins(14, 12, 14, 12);
  l->addWidget(control, 1, Qt::AlignVCenter);
  // Height is the control's hint plus the 24 px of margins, but never below 64. A hint of 36 gives
  // 64; a hint of 50 gives 74.
  page.resize(width, std::max(64, control->sizeHint().height() + 24));
  page.show();
  // If the page never shows, a null image comes back. painted() returns false for it, because its
  // sampling loops do not run.
  if (!QTest::qWaitForWindowExposed(&page))
    return {};
  QApplication::setActiveWindow(&page);
  page.setFocus(); // a field shows its cursor only when pressed
  // The states come from events sent here, not from wherever the last page left the pointer.
  QList<QWidget*> all = control->findChildren<QWidget*>();
  all.prepend(control);
  for (QWidget* w : all) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
  }
  if (state == State::disabled)
    control->setEnabled(false);
  // The pointer's spot comes from the control's laid-out size. At (0.75, 0.5) on a 332 × 36
  // control it is (249, 18).
  const QPoint pos(int(control->width() * at.x()), int(control->height() * at.y()));
  // The deepest child under that spot receives the press. Without a child there, the control
  // itself does.
  QWidget* under = control->childAt(pos) ? control->childAt(pos) : control;
  const QPoint local = under->mapFrom(control, pos);
  if (state == State::hovered || state == State::pressed) {
    // Walks from that child up to the control, sending each widget an Enter and a MouseMove at the
    // same spot in its own coordinates, so every level that tracks hover sees the pointer. The
    // loop stops once it has handled the control.
    for (QWidget* w = under;; w = w->parentWidget()) {
      QEnterEvent enter(w->mapFrom(control, pos), w->mapTo(&page, w->mapFrom(control, pos)),
                        w->mapToGlobal(w->mapFrom(control, pos)));
      QCoreApplication::sendEvent(w, &enter);
      QMouseEvent move(QEvent::MouseMove, w->mapFrom(control, pos),
                       w->mapToGlobal(w->mapFrom(control, pos)), Qt::NoButton, Qt::NoButton, {});
      QCoreApplication::sendEvent(w, &move);
      if (w == control)
        break;
    }
  }
  // Only the widget under the pointer is pressed. A field also gets keyboard focus on its editor,
  // so its pressed look includes the cursor.
  if (state == State::pressed) {
    QMouseEvent press(QEvent::MouseButtonPress, local, under->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(under, &press);
    if (auto* field = qobject_cast<AppField*>(control))
      field->editor()->setFocus();
  }
  // A short wait lets the sent events repaint before the grab.
  QTest::qWait(5);
  QImage img = page.grab().toImage();
  // The release comes after the grab, so the image shows the pressed look. Releasing at (-50,
  // -50), off the widget, keeps the control's action from running.
  if (state == State::pressed) { // released outside: no tap
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(-50, -50),
                        under->mapToGlobal(QPoint(-50, -50)), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(under, &release);
  }
  return img;
}

// Samples every seventh pixel in each direction against the top-left pixel. Any difference counts
// as painted.
bool painted(const QImage& img) {
  // Not one flat colour: something was drawn.
  const QRgb first = img.pixel(0, 0);
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7)
      if (img.pixel(x, y) != first)
        return true;
  return false;
}

} // namespace

// Each test writes one or more images under galleryDir(). Only painting, layout faults and
// whole-looking screens are asserted, not how the images look.
class TstGallery : public QObject {
  Q_OBJECT
private slots:
  // Animation is instant for every test, so widgets are grabbed at rest. motion() turns it off for
  // its own grab. cleanup puts the light skin back after each row.
  void initTestCase() { Anim::setInstant(true); }
  void cleanup() { Skin::setDark(false); }

  // The scheme rows are reused by the other data functions, which call this one.
  void components_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void components() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
    // Both the skin and the application theme are switched, so widgets drawn from either follow
    // the scheme.
    applyAppTheme(appTheme(dark));

    Stage stage;
    stage.resize(1100, 1180);
    auto* col1 = new QVBoxLayout(&stage);
    col1->setContentsMargins(28, 24, 28, 24);
    col1->setSpacing(16);

    col1->addWidget(
        row({new Btn({.label = "新增凭证", .icon = "add", .onTap = [] {}, .primary = true}),
             new Btn({.label = "导出", .icon = "download", .onTap = [] {}}),
             new Btn({.label = "删除", .danger = true}),
             new Btn({.label = "删除凭证", .primary = true, .danger = true}),
             new Btn({.label = "去申报", .onTap = [] {}, .primary = true, .small = true}),
             new Btn({.label = "添加分录", .icon = "add", .small = true}), new Kbd(),
             new Tag("可用", col(Skin::cur().green)),
             new Tag("演示账套", QColor::fromRgba(0xFFD9902F))}));

    col1->addWidget(row({new Segmented({"销项发票", "进项发票"}, 0, [](int) {}),
                         new Segmented(
                             {"月", "季", "年"}, 2, [](int) {}, true),
                         new Label("营业收入"), new Num(123456789, 28, 700),
                         new Num(-5000, 16, 600, col(Skin::cur().red))}));

    auto* fields = new QWidget;
    auto* fl = new QHBoxLayout(fields);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(16);
    fl->addWidget(new AppField({.label = "公司名称", .text = "远帆信息科技有限公司"}), 1,
                  Qt::AlignTop);
    fl->addWidget(new AppField({.label = "密码", .text = "secret", .obscure = true}), 1,
                  Qt::AlignTop);
    fl->addWidget(new AppField({.label = "备注", .hint = "选填", .maxLines = 2}), 1, Qt::AlignTop);
    col1->addWidget(fields);

    col1->addWidget(
        new SectionTitle("待办", "数据出厂前可校验", new Btn({.label = "全部", .small = true})));
    col1->addWidget(new ThinDivider);
    // The head and both rows share these flex weights, so their columns line up.
    const QList<int> flex{2, 4, 2, 2};
    col1->addWidget(new TableHead({"日期", "摘要", "借方", "贷方"}, flex, QMargins(12, 6, 12, 6)));
    // Two rows dated 2026-03-01 and 2026-03-02.
    for (int i = 0; i < 2; ++i)
      col1->addWidget(new TableRowLite(
          {text("2026-03-0" + QString::number(i + 1)), text("收到货款"), new Num(880000, 13),
           new Tag("已过账", col(Skin::cur().green))},
          flex, [] {}, QMargins(12, 10, 12, 10)));

    auto* glassRow = new QWidget;
    auto* gl = new QHBoxLayout(glassRow);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(24);
    auto* g1 =
        new Glass({.radius = 22, .blur = 20, .insets = QMargins(18, 16, 18, 16), .shadow = true},
                  text("Glass · blur 20 · shadow"));
    g1->setFixedSize(300, 150);
    auto* g2 =
        new Glass({.radius = 22, .blur = 0, .insets = QMargins(18, 16, 18, 16), .strong = true},
                  text("Glass · strong · no blur"));
    g2->setFixedSize(300, 150);
    QLinearGradient grad(0, 0, 1, 1);
    grad.setColorAt(0, withOpacity(fixed::pink, 0.16));
    grad.setColorAt(0.5, withOpacity(fixed::purple, 0.13));
    grad.setColorAt(1, withOpacity(fixed::blue, 0.10));
    auto* ringBox = new QWidget;
    auto* rl = new QVBoxLayout(ringBox);
    rl->addWidget(new Ring(0.7, 84, 7, QColor::fromRgba(fixed::pink), text("23", 23)));
    auto* g3 = new Glass({.radius = 22,
                          .blur = 12,
                          .insets = QMargins(18, 16, 18, 16),
                          .strong = true,
                          .gradient = grad},
                         ringBox);
    g3->setFixedSize(300, 150);
    gl->addWidget(g1);
    gl->addWidget(g2);
    gl->addWidget(g3);
    gl->addStretch(1);
    col1->addWidget(glassRow);

    auto* spark = new Sparkline({120000, 180000, 90000, 240000, 210000, 320000},
                                QColor::fromRgba(fixed::blue), 58);
    col1->addWidget(spark);
    // Rings at a full, partial and zero share; an avatar with a name and one with only spaces; and
    // the wrapper widgets, each holding a tag or text.
    col1->addWidget(
        row({new Ring(1.0, 64, 6, col(Skin::cur().green), text("满")),
             new Ring(0.35, 64, 6, col(Skin::cur().red)), new Ring(0, 64, 6, col(Skin::cur().blue)),
             new PersonAvatar("", "陈思源", 66, 22), new PersonAvatar("", "   ", 40, 12),
             new HoverLift(new Tag("HoverLift", col(Skin::cur().purple)), [] {}),
             new Float(text("Float")), new Stagger(new Tag("Stagger", col(Skin::cur().blue)), 0)}));

    auto* emptyBox = new QWidget;
    emptyBox->setFixedHeight(200);
    auto* el = new QHBoxLayout(emptyBox);
    el->addWidget(new EmptyState("receipt", "2026年3月还没有凭证", "快捷键 N 新建",
                                 new Btn({.label = "新增凭证", .icon = "add", .small = true})));
    el->addWidget(new EmptyState("inbox", "暂无备份"));
    col1->addWidget(emptyBox);
    col1->addStretch(1);

    // Waits for the stage to rest, shows a toast, then waits again, so the toast is at rest in the
    // grab.
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    QVERIFY(waitUntilRests(&stage));
    showToast(&stage, "凭证已保存");
    QVERIFY(waitUntilRests(&stage));
    const QImage img = stage.grab().toImage();
    QVERIFY(painted(img));
    // Any layout faults are joined into the failure message.
    QVERIFY2(layoutFaultsOf(&stage).isEmpty(), qPrintable(layoutFaultsOf(&stage).join("; ")));
    QVERIFY(img.save(galleryDir() + (dark ? "/kit_dark.png" : "/kit_light.png")));
  }

  void panel_data() { components_data(); }
  // Uses the screen fixture, which owns the stage and handles the scheme and grabs.
  void panel() {
    QFETCH(bool, dark);
    ScreenFixture f;
    f.setDark(dark);
    auto* stage = f.show(new Stage);
    auto* l = new QVBoxLayout(stage);
    l->setContentsMargins(40, 40, 40, 40);
    auto* g = new Glass({.radius = 24, .insets = QMargins(20, 20, 20, 20)},
                        text("页面内容 · 凭证列表", 20));
    l->addWidget(g);
    f.settle();
    auto* body = new QWidget;
    auto* bl = new QVBoxLayout(body);
    bl->addWidget(new AppField({.label = "摘要", .text = "收到货款"}));
    bl->addWidget(new AppField({.label = "金额", .hint = "0.00"}));
    bl->addStretch(1);
    // The close action captures the sheet's pointer, so the frame's close button closes the sheet
    // that holds it.
    auto* sheet = new PanelContent<int>;
    auto* frame = new PanelFrame("编辑凭证", "记-0003 · 2026-03-05", body,
                                 {new Btn({.label = "保存并过账", .primary = true, .small = true})},
                                 [sheet] { sheet->close(); });
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(frame);
    // The panel is shown over the stage after the glass page has settled.
    showPanel(stage, sheet);
    f.settle();
    // A long toast in Chinese with a Latin tail, whose letters drop below the baseline, to check
    // wrapping and clipping of long text.
    showToast(
        stage,
        "保存失败：无法写入 C:/Users/chen/AppData/Roaming/QingjianTallyo/data.json，磁盘已满"
        "（剩余 0 字节）。请清理磁盘空间后再保存一次，或在设置中把数据文件夹移到另一块磁盘上；"
        "Latin tail: could not write, (gjpqy) [disk full]",
        true);
    // The grab is saved through the fixture and checked for paint. The fixture then checks that
    // the screen looks whole.
    QVERIFY(painted(f.grab(dark ? "panel_dark" : "panel_light")));
    QVERIFY(f.looksWhole());
  }

  // Each control at rest, hovered, pressed and disabled, with Chinese and Latin text.
  void states_data() { components_data(); }
  void states() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
    applyAppTheme(appTheme(dark));
    // One row group of the sheet: a name for the caption, a factory that builds the control in
    // Chinese or Latin text, and where the pointer goes as a fraction of its size (the centre by
    // default).
    struct Control {
      QString name;
      std::function<QWidget*(bool latin)> make;
      QPointF at = {0.5, 0.5};
    };
    // Picks the Latin or the Chinese text, both taken as UTF-8.
    const auto L = [](bool latin, const char* zh, const char* en) {
      return latin ? QString::fromUtf8(en) : QString::fromUtf8(zh);
    };
    // cell() destroys each control with its page, so a factory runs once per cell: eight times per
    // control, two languages times four states.
    const QList<Control> controls = {
        {"Btn primary",
         [&](bool e) {
           return new Btn({.label = L(e, "新增凭证", "New voucher"),
                           .icon = "add",
                           .onTap = [] {},
                           .primary = true});
         }},
        {"Btn",
         [&](bool e) {
           // The Latin labels include letters that drop below the baseline, so clipped descenders
           // would show.
           return new Btn({.label = L(e, "导出（季度）", "Export (gjpqy)"),
                           .icon = "download",
                           .onTap = [] {}});
         }},
        {"Btn danger",
         [&](bool e) {
           return new Btn({.label = L(e, "删除", "Delete"), .onTap = [] {}, .danger = true});
         }},
        {"Btn primary danger",
         [&](bool e) {
           return new Btn({.label = L(e, "删除凭证", "Delete voucher"),
                           .onTap = [] {},
                           .primary = true,
                           .danger = true});
         }},
        {"Btn small",
         [&](bool e) {
           return new Btn({.label = L(e, "去申报", "File now"),
                           .onTap = [] {},
                           .primary = true,
                           .small = true});
         }},
        {"Btn small, no action",
         [&](bool e) {
           return new Btn({.label = L(e, "添加分录", "Add entry"), .icon = "add", .small = true});
         }},
        {"IconButton", [&](bool) { return new IconButton("close", 18, &Skin::sub, [] {}); }},
        {"Segmented",
         [&](bool e) {
           return new Segmented({L(e, "销项发票", "Sales"), L(e, "进项发票", "Purchases")}, 0,
                                [](int) {});
         },
         {0.75, 0.5}},
        {"Segmented small",
         [&](bool e) {
           return new Segmented(
               {L(e, "月", "Month"), L(e, "季", "Quarter"), L(e, "年", "Year")}, 2, [](int) {},
               true);
         },
         {0.2, 0.5}},
        {"AppField",
         [&](bool e) {
           return new AppField(
               {.label = L(e, "公司名称", "Company (gjpqy)"),
                .text = L(e, "远帆信息科技（深圳）", "Yuanfan Tech, Inc. (gjpqy)")});
         },
         {0.5, 0.8}},
        {"AppField memo",
         [&](bool e) {
           return new AppField(
               {.label = L(e, "备注", "Memo"),
                .text = L(e, "第一行，（括号）\n第二行；", "first line, (gjpqy)\nsecond"),
                .maxLines = 2});
         },
         {0.5, 0.7}},
        {"TableRowLite",
         [&](bool e) {
           return new TableRowLite(
               {text(L(e, "收到货款（3月）", "Payment (gjpqy)")), new Num(880000, 13),
                new Tag(L(e, "已过账", "Posted"), col(Skin::cur().green))},
               {3, 2, 1}, [] {}, QMargins(12, 10, 12, 10));
         }},
        {"HoverLift",
         [&](bool e) {
           auto* card = new Glass({.radius = 16, .insets = QMargins(12, 8, 12, 8), .shadow = true},
                                  text(L(e, "本月凭证（张）", "Vouchers, July (gjpqy)")));
           return new HoverLift(card, [] {});
         }},
        {"SectionTitle",
         [&](bool e) {
           return new SectionTitle(L(e, "待办事项（本月）", "To do, quickly (gjpqy)"),
                                   L(e, "数据出厂前可校验", "checked, (gjpqy)"),
                                   new Btn({.label = L(e, "全部", "All"), .small = true}));
         }},
        {"Tag, Kbd, Label",
         [&](bool e) {
           return row({new Tag(L(e, "已过账（一）", "Posted (gjpqy)"), col(Skin::cur().green)),
                       new Tag(L(e, "演示账套", "Demo, [jq]"), QColor::fromRgba(0xFFD9902F)),
                       new Kbd(), new Label(L(e, "营业收入（元）", "Revenue, (gjpqy)"))},
                      8);
         }},
    };
    const QStringList states = {"rest", "hovered", "pressed", "disabled"};
    // The sheet is 130 + 4 × 360 = 1570 px wide, with a 28 px header above the rows.
    const int cellW = 360, nameW = 130, headH = 28;
    QList<QList<QImage>> rows;
    // Each row adds the height of its first cell. The same height is used when the rows are drawn.
    int height = headH;
    for (const Control& c : controls)
      for (int lang = 0; lang < 2; ++lang) {
        QList<QImage> cells;
        for (int st = 0; st < states.size(); ++st) {
          // The state index becomes a State in the enum's declared order.
          cells << cell(c.make(lang == 1), State(st), cellW, c.at);
          QVERIFY(painted(cells.last()));
        }
        rows << cells;
        height += cells.first().height();
      }
    QImage sheet(nameW + cellW * 4, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(col(Skin::cur().bgTop));
    QPainter p(&sheet);
    const TextStyle caption = txt(11, col(Skin::cur().muted), 1.3);
    for (int c = 0; c < states.size(); ++c)
      drawText(p, QRectF(nameW + c * cellW + 14, 0, cellW, headH), Qt::AlignLeft | Qt::AlignVCenter,
               states[c], caption);
    int y = headH;
    for (int r = 0; r < rows.size(); ++r) {
      const int h = rows[r].first().height();
      // Rows alternate by language, so row r belongs to control r / 2. Row 5 is the third
      // control's Latin row.
      drawText(p, QRectF(8, y, nameW - 8, h), Qt::AlignLeft | Qt::AlignVCenter,
               controls[r / 2].name + (r % 2 ? "\nLatin" : "\n中文"), caption);
      for (int c = 0; c < rows[r].size(); ++c)
        p.drawImage(nameW + c * cellW, y, rows[r][c]);
      y += h;
    }
    p.end();
    QVERIFY(sheet.save(galleryDir() + (dark ? "/states_dark.png" : "/states_light.png")));
  }

  // The logo in the circles it is shown in (title bar, registration, sidebar, login), on the
  // page of either scheme.
  void logo() {
    // The logo must be square, so scaling it to size × size while ignoring the aspect ratio does
    // not distort it.
    const QImage logo(QStringLiteral(QJ_SOURCE_DIR "/assets/img/logo_full.png"));
    QVERIFY(!logo.isNull());
    QCOMPARE(logo.width(), logo.height());
    // Two 240 × 90 halves, light on the left and dark on the right. Each holds the four sizes.
    const QList<int> sizes{21, 40, 44, 54};
    QImage sheet(2 * 240, 90, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int s = 0; s < 2; ++s) {
      // The skins are read directly rather than switched, so this test leaves the current scheme
      // alone.
      const Skin& k = s ? Skin::darkSkin() : Skin::lightSkin();
      p.fillRect(QRect(s * 240, 0, 240, 90), col(k.bgTop));
      qreal x = s * 240 + 12;
      for (int size : sizes) {
        // Each circle is centred on y = 45. Size 21 gives a top of 34.5.
        const QRectF r(x, 45 - size / 2.0, size, size);
        QPainterPath circle;
        circle.addEllipse(r);
        p.save();
        p.setClipPath(circle);
        p.drawImage(r, logo.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.restore();
        // The next circle starts 14 px after this one. From x = 12 the left edges fall at 12, 47,
        // 101 and 159, and the last circle ends at 213, inside its 240 px half.
        x += size + 14;
      }
    }
    p.end();
    QVERIFY(sheet.save(galleryDir() + "/logo.png"));
  }

  // Blocks part-way through their entrance: lowered, faded and blurred, drawn whole, a card's
  // shadow with them.
  void motion_data() { components_data(); }
  void motion() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
    applyAppTheme(appTheme(dark));
    // Real animation is needed, so the blocks' clocks run and can be moved.
    Anim::setInstant(false);
    Page stage;
    stage.resize(700, 300);
    auto* l = new QHBoxLayout(&stage);
    l->setContentsMargins(28, 40, 28, 40);
    l->setSpacing(24);
    QList<Stagger*> blocks;
    for (qreal t : {0.15, 0.4, 1.0}) {
      auto* card = new Glass({.radius = 22, .insets = QMargins(18, 16, 18, 16), .shadow = true},
                             text(QStringLiteral("账户 %1 (gjpqy)").arg(t)));
      card->setFixedSize(190, 120);
      auto* block = new Stagger(card, 0);
      blocks << block;
      l->addWidget(block);
    }
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    // Waits until the first block has started its entrance, then puts each block's clock at 0.15,
    // 0.4 and 1.0 of the way through.
    QTRY_VERIFY(blocks.first()->started());
    for (int i = 0; i < blocks.size(); ++i)
      blocks[i]->clock()->jumpTo(QList<qreal>{0.15, 0.4, 1.0}[i]);
    const QImage img = stage.grab().toImage();
    // Instant animation is restored before the assertions. A failing check returns early and would
    // otherwise leave motion on for later tests.
    Anim::setInstant(true);
    QVERIFY(painted(img));
    QVERIFY(img.save(galleryDir() + (dark ? "/motion_dark.png" : "/motion_light.png")));
  }

  void icons_data() { components_data(); }
  void icons() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
    const QStringList names = iconNames();
    // A grid eight icons wide. Each cell is 96 px wide and 112 px tall to leave room for the name.
    const int cols = 8, cell = 96;
    // Height is rows rounded up times 112, plus 32. For 50 names that is 7 × 112 + 32 = 816.
    QImage img(cols * cell, int((names.size() + cols - 1) / cols) * (cell + 16) + 16 * 2,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(col(Skin::cur().bgTop));
    QPainter p(&img);
    for (int i = 0; i < names.size(); ++i) {
      const QRectF c((i % cols) * cell, (i / cols) * (cell + 16), cell, cell + 16);
      paintIcon(p, names[i], QRectF(c.left() + 16, c.top() + 10, 28, 28), col(Skin::cur().ink));
      // When an icon has a filled form, it is drawn in blue beside the outline at the same size.
      if (hasFilledIcon(names[i]))
        paintIcon(p, names[i], QRectF(c.left() + 52, c.top() + 10, 28, 28), col(Skin::cur().blue),
                  true);
      // The outline again at 16 px, to show how it reads small.
      paintIcon(p, names[i], QRectF(c.left() + 16, c.top() + 46, 16, 16), col(Skin::cur().sub));
      drawText(p, QRectF(c.left(), c.top() + 70, cell, 30), Qt::AlignHCenter | Qt::AlignTop,
               names[i], txt(10, col(Skin::cur().muted)));
    }
    p.end();
    QVERIFY(painted(img));
    QVERIFY(img.save(galleryDir() + (dark ? "/icons_dark.png" : "/icons_light.png")));
  }
};

QTEST_MAIN(TstGallery)
#include "tst_gallery.moc"

// Renders every kit component in both schemes into PNGs under build/gallery/ for review, and
// checks that each sheet was actually painted.
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/float_motion.h"
#include "ui/components/glass.h"
#include "ui/components/hover_lift.h"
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
  Stage() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, col(k.canvas().from));
    g.setColorAt(1, col(k.canvas().to));
    p.fillRect(rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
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
    for (int x = 0; x < width(); x += 24)
      p.drawLine(x, 0, x + 200, height());
  }
};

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

TextLine* text(const QString& s, qreal size = 13) { return new TextLine(s, txt(size), &Skin::ink); }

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

class TstGallery : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { Anim::setInstant(true); }
  void cleanup() { Skin::setDark(false); }

  void components_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void components() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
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
    fl->addWidget(new AppField({.label = "公司名称", .text = "远帆信息科技有限公司"}));
    fl->addWidget(new AppField({.label = "密码", .text = "secret", .obscure = true}));
    fl->addWidget(new AppField({.label = "备注", .hint = "选填", .maxLines = 2}));
    col1->addWidget(fields);

    col1->addWidget(
        new SectionTitle("待办", "数据出厂前可校验", new Btn({.label = "全部", .small = true})));
    col1->addWidget(new ThinDivider);
    const QList<int> flex{2, 4, 2, 2};
    col1->addWidget(new TableHead({"日期", "摘要", "借方", "贷方"}, flex, QMargins(12, 6, 12, 6)));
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

    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    QTest::qWait(50); // glass backdrops are taken on the next turn of the loop
    showToast(&stage, "凭证已保存");
    QTest::qWait(20);
    const QImage img = stage.grab().toImage();
    QVERIFY(painted(img));
    QVERIFY(img.save(galleryDir() + (dark ? "/kit_dark.png" : "/kit_light.png")));
  }

  void panel_data() { components_data(); }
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
    auto* sheet = new PanelContent<int>;
    auto* frame = new PanelFrame("编辑凭证", "记-0003 · 2026-03-05", body,
                                 {new Btn({.label = "保存并过账", .primary = true, .small = true})},
                                 [sheet] { sheet->close(); });
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(frame);
    showPanel(stage, sheet);
    f.settle();
    showToast(stage, "保存失败：磁盘已满", true);
    QVERIFY(painted(f.grab(dark ? "panel_dark" : "panel_light")));
  }

  void icons_data() { components_data(); }
  void icons() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
    const QStringList names = iconNames();
    const int cols = 8, cell = 96;
    QImage img(cols * cell, int((names.size() + cols - 1) / cols) * (cell + 16) + 16 * 2,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(col(Skin::cur().bgTop));
    QPainter p(&img);
    for (int i = 0; i < names.size(); ++i) {
      const QRectF c((i % cols) * cell, (i / cols) * (cell + 16), cell, cell + 16);
      paintIcon(p, names[i], QRectF(c.left() + 16, c.top() + 10, 28, 28), col(Skin::cur().ink));
      if (hasFilledIcon(names[i]))
        paintIcon(p, names[i], QRectF(c.left() + 52, c.top() + 10, 28, 28), col(Skin::cur().blue),
                  true);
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

// The voucher list and the voucher editor driven by objectName, with the two pickers.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"
#include "ui/vouchers/account_picker.h"
#include "ui/vouchers/balance_pill.h"
#include "ui/vouchers/date_dialog.h"
#include "ui/vouchers/lazy_rows.h"
#include "ui/vouchers/voucher_editor.h"
#include "ui/vouchers/voucher_line_row.h"
#include "ui/vouchers/vouchers_page.h"

using namespace qj;

namespace {

using Lines = QList<VoucherLine>;

// The page background, so the glass has something to show through.
class Stage : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, col(k.canvas().from));
    g.setColorAt(1, col(k.canvas().to));
    p.fillRect(rect(), g);
  }
};

[[maybe_unused]] std::shared_ptr<Voucher> stored(AppStore& s, const QString& id, const DateTime& date, qint64 no,
                                Lines lines, VoucherStatus status = VoucherStatus::posted) {
  auto v = std::make_shared<Voucher>();
  v->id = id;
  v->date = date;
  v->no = no;
  v->lines = std::move(lines);
  v->status = status;
  s.vouchers.append(v);
  return v;
}

QString galleryDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
  QDir().mkpath(dir);
  return QDir(dir).absolutePath();
}

} // namespace

class TstVouchers : public QObject {
  Q_OBJECT
  std::unique_ptr<AppStore> store_;
  Stage* window_ = nullptr;
  VouchersPage* page_ = nullptr;

  template <class T = QWidget> T* find(const QString& name) const {
    return window_->findChild<T*>(name);
  }
  template <class T = QWidget> QList<T*> all(const QString& name) const {
    QList<T*> out;
    for (T* w : window_->findChildren<T*>(name))
      if (w->isVisible())
        out << w;
    return out;
  }
  void tap(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }
  void tap(const QString& name) { tap(find(name)); }
  QString textOf(const QString& name) const {
    auto* t = find<TextLine>(name);
    return t ? t->text() : QStringLiteral("<none>");
  }
  VoucherEditor* editor() const { return window_->findChild<VoucherEditor*>(); }
  QStringList toasts() const {
    QStringList out;
    for (QWidget* w : OverlayHost::of(window_)->toasts())
      if (auto* t = qobject_cast<ToastEntry*>(w))
        out << (t->isError() ? "!" : "") + t->message();
    return out;
  }
  void openPage() {
    delete window_;
    window_ = new Stage;
    window_->resize(1380, 880);
    page_ = new VouchersPage(*store_);
    auto* l = new QVBoxLayout(window_);
    l->setContentsMargins(16, 16, 4, 4);
    l->addWidget(page_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  void type(QLineEdit* field, const QString& text) {
    QVERIFY(field);
    field->setFocus();
    // QTest types Latin-1 only; other characters arrive as key events that carry their text.
    for (QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(field, c.toLatin1());
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
      }
    }
  }
  VoucherLineRow* lineRow(int i) const {
    VoucherEditor* e = editor();
    return e && i < e->lineRows().size() ? e->lineRows()[i] : nullptr;
  }
  void grabTo(const QString& name) {
    QTest::qWait(60); // glass backdrops are taken on the next turn of the loop
    const QString dark = Skin::cur().dark ? "_dark" : "_light";
    QVERIFY(window_->grab().save(galleryDir() + "/" + name + dark + ".png"));
  }

private slots:
  void init() {
    Anim::setInstant(true);
    Clock::setFixed(DateTime::of(2026, 3, 15, 10, 30));
    store_ = std::make_unique<AppStore>();
  }
  void cleanup() {
    delete window_;
    window_ = nullptr;
    store_.reset();
    Clock::reset();
    Skin::setDark(false);
    applyAppTheme(appTheme(false));
    Anim::setInstant(false);
  }

  // Enter a two-line voucher, let the auto-save store it, post it, and find it in the list.
  void enterAndPost() {
    openPage();
    QCOMPARE(find("vouchers.empty") != nullptr, true);
    QCOMPARE(textOf("vouchers.month"), QStringLiteral("2026年3月"));
    tap("vouchers.add");
    QVERIFY(editor());
    QCOMPARE(find<TextLine>("panelTitle")->text(), QStringLiteral("新增凭证"));
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 草稿自动保存"));
    type(lineRow(0)->summaryField(), "收到货款");
    type(lineRow(0)->debitField(), "1,234.5");
    type(lineRow(1)->creditField(), "1234.50");
    QVERIFY(store_->vouchers.isEmpty());
    QTRY_COMPARE(store_->vouchers.size(), 1);
    const auto v = store_->vouchers.first();
    QCOMPARE(v, editor()->voucher()); // the store holds the editor's very record
    QCOMPARE(v->status, VoucherStatus::draft);
    QCOMPARE(v->lines[0].debit, 123450);
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 已自动保存"));
    QCOMPARE(textOf("voucherEditor.upper"), QStringLiteral("大写：壹仟贰佰叁拾肆元伍角"));
    QVERIFY(!find("voucherEditor.difference")->isVisible());
    tap("voucherEditor.post");
    QCOMPARE(v->status, VoucherStatus::posted);
    QCOMPARE(toasts(), QStringList{"凭证 记-1 已过账"});
    QTRY_VERIFY(!editor());
    QCOMPARE(all("vouchers.open").size(), 2);
    QCOMPARE(textOf("vouchers.count"), QStringLiteral("1 张凭证"));
    QCOMPARE(textOf("vouchers.debitTotal"), QStringLiteral("¥1,234.50"));
    QCOMPARE(textOf("vouchers.creditTotal"), QStringLiteral("¥1,234.50"));
    QVERIFY(find<BalancePill>("vouchers.balance")->balanced());
    QCOMPARE(voucherRowText(page_->data(), 0).code, QStringLiteral("记-1"));
  }

  void unbalancedPostRefused() {
    openPage();
    tap("vouchers.add");
    type(lineRow(0)->debitField(), "100");
    type(lineRow(1)->creditField(), "80");
    QCOMPARE(textOf("voucherEditor.difference"), QStringLiteral("差额 ¥20.00 贷方少"));
    tap("voucherEditor.post");
    QCOMPARE(toasts(), QStringList{"!借贷不平衡，无法过账"});
    QVERIFY(editor() && !editor()->isHidden());
    QVERIFY(store_->vouchers.isEmpty());
    // The pending auto-save still runs, as a draft.
    QTRY_COMPARE(store_->vouchers.size(), 1);
    QCOMPARE(store_->vouchers.first()->status, VoucherStatus::draft);
    tap("voucherEditor.close");
    QTRY_VERIFY(!editor());
  }

  // Grabs for looking at: the list, the editor and both pickers, in both schemes.
  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looks() {
    QFETCH(bool, dark);
    Skin::setDark(dark);
    applyAppTheme(appTheme(dark));
    store_->loadDemo();
    openPage();
    grabTo("vouchers_list");
    tap(all("vouchers.open").value(3));
    QVERIFY(editor());
    grabTo("vouchers_editor");
    tap(lineRow(0)->accountCell());
    grabTo("vouchers_account_picker");
    QTest::mouseClick(find("dialogLayer"), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY(!window_->findChild<AccountPicker*>());
    tap("voucherEditor.date");
    grabTo("vouchers_date_dialog");
    QTest::mouseClick(find("dialogLayer"), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY(!window_->findChild<DateDialog*>());
    tap("voucherEditor.close");
    QTRY_VERIFY(!editor());
  }
};

QTEST_MAIN(TstVouchers)
#include "tst_vouchers.moc"

/*
 * Checks the JSON side of the book records. It covers how each record's fromJson reads an object
 * (required and optional keys, wrong types, enum names, dates, money range), the defaults it fills
 * in, the key order and text its toJson gives through writeJson, and that writing then reading
 * returns an equal record. readerFor and bases() let readingTable run every record type through
 * one data table: a name picks a Reader that calls that type's fromJson and hands back its toJson,
 * so only success and the error text need checking. Each `x_data` table feeds the slot `x`, which
 * takes one row at a time by QFETCH. The static tables are built once on first use and never
 * changed.
 */
#include "core/books/models.h"
#include "core/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace qj;

namespace {

// Reads an object as the named record and gives back its toJson, so one table covers all.
using Reader = std::function<std::optional<OrderedJson>(const QJsonValue&, QString*)>;

// Wraps one record type so callers need not know it: a failed read gives nullopt and leaves its
// message in err, and a successful one gives the record's toJson.
template <class T> Reader readerOf() {
  return [](const QJsonValue& v, QString* err) -> std::optional<OrderedJson> {
    const auto r = T::fromJson(v, err);
    return r ? std::optional(r->toJson()) : std::nullopt;
  };
}

Reader readerFor(const QString& record) {
  // Built on the first call and kept for the run; the keys are the record names used in bases()
  // and in the extra rows of readingTable_data.
  static const QHash<QString, Reader> all{
      {"Company", readerOf<Company>()},
      {"Account", readerOf<Account>()},
      {"VoucherLine", readerOf<VoucherLine>()},
      {"Voucher", readerOf<Voucher>()},
      {"Invoice", readerOf<Invoice>()},
      {"Employee", readerOf<Employee>()},
      {"TaxTask", readerOf<TaxTask>()},
      {"PersonalProfile", readerOf<PersonalProfile>()},
      {"PersonalEntry", readerOf<PersonalEntry>()},
  };
  // An unknown name gives an empty std::function, and calling that throws std::bad_function_call,
  // so every record name used in a table must appear above.
  return all.value(record);
}

// Text that does not parse gives a null document whose object() is empty; readingTable_data checks
// for that, so a typo in a base cannot turn into rows that test nothing.
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

// A complete valid object of each record (no nulls) and the keys that must be present.
struct Base {
  // Must match a key of readerFor, since readingTable looks the reader up by this name.
  const char* record;
  // A complete, valid instance of the record; each of its top-level keys becomes three test rows.
  const char* json;
  // Keys whose absence or null must make the read fail; every other key of json counts as
  // optional.
  QStringList required;
};

// PersonalProfile lists no required keys, so every one of its keys may be missing or null; this
// agrees with the defaults test, which reads it from an empty object.
const QList<Base>& bases() {
  static const QList<Base> all{
      {"Company",
       R"({"name":"远帆信息科技有限公司","shortName":"远帆科技","taxNo":"91430104MA4L",
           "city":"长沙","district":"岳麓区","industry":"软件","legalPerson":"陈","phone":"0731",
           "address":"麓谷","bankName":"建行","bankAccount":"4300","smallScale":false,
           "smallProfit":true,"halfSurtax":false,"filingCycle":"month",
           "startDate":"2026-01-01T00:00:00.000"})",
       {"name", "startDate"}},
      {"Account",
       R"({"code":"100201","name":"银行存款 · 基本户","cat":"asset","parent":"1002",
                      "active":false})",
       {"code", "name", "cat"}},
      {"VoucherLine",
       R"({"accountCode":"1002","summary":"收款","debit":100,"credit":0})",
       {"accountCode", "debit", "credit"}},
      {"Voucher",
       R"({"id":"v1","date":"2026-03-05T00:00:00.000","word":"记","no":3,
           "lines":[{"accountCode":"1002","debit":100,"credit":0}],"status":"posted",
           "source":"发票","attachment":"a.pdf"})",
       {"id", "date", "no", "lines", "status"}},
      {"Invoice",
       R"({"id":"i1","dir":"input","kind":"normal","number":"0001","date":"2026-03-05",
           "party":"某公司","amount":10000,"rate":0.13,"tax":1300,"total":11300,
           "status":"verified","voucherId":"v1","memo":"备注"})",
       {"id", "dir", "kind", "number", "date", "party", "amount", "rate", "tax", "total",
        "status"}},
      {"Employee",
       R"({"name":"张三","salary":800000,"insurance":80000,"special":200000,
                       "other":0})",
       {"name", "salary"}},
      {"TaxTask",
       R"({"id":"t1","kind":"vat","period":"2026-03","due":"2026-04-15T00:00:00.000",
           "amount":120,"status":"paid","filedAt":"2026-04-10T09:30:00.000","receipt":"R1",
           "channel":"本地申报包","title":"水利基金"})",
       {"id", "kind", "period", "due", "status"}},
      {"PersonalProfile",
       R"({"name":"李四","idNo":"4301","city":"株洲","social":100,
                              "special":200,"hasBusiness":true})",
       {}},
      {"PersonalEntry",
       R"({"id":"e1","date":"2026-02-01T00:00:00.000","income":false,"kind":"royalty",
           "category":"稿费","amount":500,"note":"n"})",
       {"id", "date", "amount"}},
  };
  return all;
}

// A value of another JSON type than the one the key holds.
QJsonValue wrongType(const QJsonValue& v) {
  // Each JSON type maps to a different one, so a reader that checks the type must refuse the
  // value. A flag becomes the text "true", which catches a reader that converts text to a flag.
  // Objects, null and undefined fall to the array case.
  switch (v.type()) {
  case QJsonValue::String:
    return 5;
  case QJsonValue::Double:
    return QStringLiteral("5");
  case QJsonValue::Bool:
    return QStringLiteral("true");
  case QJsonValue::Array:
    return QJsonObject();
  default:
    return QJsonArray();
  }
}

// keyOrder compares whole lists, so it relies on keys() giving the keys in the order toJson added
// them.
QStringList keysOf(const OrderedJson& o) { return o.keys(); }

// The values stress the writer: microseconds in the date, a quoted word in one summary, an empty
// summary and a backslash in the attachment. Both lines carry 11300, so the voucher balances.
// voucherText and roundTrips both use it.
Voucher sampleVoucher() {
  Voucher v;
  v.id = "V202603-0012";
  v.date = DateTime::of(2026, 3, 5, 14, 30, 12, 123456);
  v.no = 12;
  v.lines = {{"100201", "收到货款 \"甲\"", 11300, 0}, {"6001", "", 0, 11300}};
  v.status = VoucherStatus::posted;
  v.source = "发票";
  v.attachment = "scan\\1.pdf";
  return v;
}

} // namespace

class TstModels : public QObject {
  Q_OBJECT
private slots:
  void enumNamesAndLabels() {
    // enumText prefixes the value with the type name, while enumName gives the bare value name.
    QCOMPARE(enumText(TaxKind::vat), QStringLiteral("TaxKind.vat"));
    QCOMPARE(enumText(BookMode::personal), QStringLiteral("BookMode.personal"));
    QCOMPARE(enumName(InvoiceStatus::voided), QStringLiteral("voided"));
    QCOMPARE(enumFromName<AcctCat>(u"expense"), std::optional(AcctCat::expense));
    // Name lookup is case-sensitive, so a capitalised name is refused; an empty name is refused as
    // well.
    QCOMPARE(enumFromName<VoucherStatus>(u"Posted"), std::nullopt);
    QCOMPARE(enumFromName<InvoiceKind>(u""), std::nullopt);
    // enumValues lists the values in declaration order, so the last status is paid.
    QCOMPARE(enumValues<TaskStatus>().back(), TaskStatus::paid);

    QCOMPARE(TaxKindX::label(TaxKind::vat), QStringLiteral("增值税"));
    QCOMPARE(TaxKindX::label(TaxKind::other), QStringLiteral("其他税费"));
    QCOMPARE(TaskStatusX::label(TaskStatus::todo), QStringLiteral("待生成"));
    QCOMPARE(TaskStatusX::label(TaskStatus::paid), QStringLiteral("已缴款"));
    QCOMPARE(IncomeKindX::label(IncomeKind::royalty), QStringLiteral("稿酬"));
    QCOMPARE(IncomeKindX::label(IncomeKind::other), QStringLiteral("其他收入"));
    // Every tax kind must have a label, so a newly added kind without one fails here.
    for (TaxKind k : enumValues<TaxKind>()) {
      QVERIFY(!TaxKindX::label(k).isEmpty());
    }
    // A value outside the enumeration (a stray cast) gives empty text, not a crash.
    QCOMPARE(TaxKindX::label(static_cast<TaxKind>(99)), QString());
    QCOMPARE(enumName(static_cast<BookMode>(-1)), QString());
  }

  // The rows pin down balanced(): equal totals are not enough. One line of 100/100, two zero
  // lines, and totals of -100 each all stay unbalanced, so a balanced voucher needs at least two
  // lines and equal positive totals. summary() is the first line's summary even when it is empty:
  // with "" followed by "x" it gives "".
  void voucherDerived_data() {
    QTest::addColumn<QList<VoucherLine>>("lines");
    QTest::addColumn<qint64>("debit");
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<bool>("balanced");
    QTest::addColumn<QString>("summary");
    QTest::newRow("no lines") << QList<VoucherLine>{} << 0LL << 0LL << false << "";
    QTest::newRow("one line 100/100")
        << QList<VoucherLine>{{"1001", "单行", 100, 100}} << 100LL << 100LL << false << "单行";
    QTest::newRow("two zero lines")
        << QList<VoucherLine>{{"1001", "", 0, 0}, {"1002", "x", 0, 0}} << 0LL << 0LL << false << "";
    QTest::newRow("two lines balanced")
        << QList<VoucherLine>{{"1001", "付款", 100, 0}, {"1002", "", 0, 100}} << 100LL << 100LL
        << true << "付款";
    QTest::newRow("unbalanced") << QList<VoucherLine>{{"1001", "a", 100, 0}, {"1002", "b", 0, 99}}
                                << 100LL << 99LL << false << "a";
    QTest::newRow("negative totals")
        << QList<VoucherLine>{{"1001", "", -100, 0}, {"1002", "", 0, -100}} << -100LL << -100LL
        << false << "";
  }
  void voucherDerived() {
    QFETCH(QList<VoucherLine>, lines);
    QFETCH(qint64, debit);
    QFETCH(qint64, credit);
    QFETCH(bool, balanced);
    QFETCH(QString, summary);
    Voucher v;
    v.lines = lines;
    QCOMPARE(v.debitTotal(), debit);
    QCOMPARE(v.creditTotal(), credit);
    QCOMPARE(v.balanced(), balanced);
    QCOMPARE(v.summary(), summary);
  }

  void voucherCodeAndHugeTotals() {
    Voucher v;
    v.no = 3;
    // The code joins the default voucher word, a dash and the number, so no = 3 gives the text
    // shown.
    QCOMPARE(v.code(), QStringLiteral("记-3"));
    // Amounts near the 64-bit limit must not trip undefined behaviour when summed: the total
    // stops at the limit, and a total past it balances nothing, not even an equal one.
    const qint64 big = std::numeric_limits<qint64>::max();
    // Two debits of the maximum: the sum saturates at the maximum instead of wrapping.
    v.lines = {{"1", "", big, 0}, {"2", "", big, 0}};
    QCOMPARE(v.debitTotal(), big);
    QVERIFY(!v.balanced());
    // Debits of max + 1 and credits of max + 2 both saturate to the maximum, so the totals compare
    // equal, yet balanced() must still say no because both sums passed the limit.
    v.lines = {{"1", "", big, 0}, {"2", "", 1, 0}, {"3", "", 0, big}, {"4", "", 0, 2}};
    QCOMPARE(v.debitTotal(), v.creditTotal());
    QVERIFY(!v.balanced());
  }

  void taskLabel() {
    TaxTask t;
    t.kind = TaxKind::vat;
    // With no title, the label is the tax kind's label.
    QCOMPARE(t.label(), QStringLiteral("增值税"));
    t.title = "残疾人就业保障金";
    // A non-empty title replaces the kind's label.
    QCOMPARE(t.label(), QStringLiteral("残疾人就业保障金"));
  }

  // Each required key missing, null or mistyped fails; each optional one missing or null is
  // fine and mistyped fails; unknown keys are ignored.
  void readingTable_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<bool>("ok");
    // Each base gives a complete row and an unknown-key row, then three rows per key, so adding a
    // key to a base adds its rows automatically.
    for (const Base& b : bases()) {
      const QJsonObject full = parse(b.json);
      // A failed QVERIFY2 in a _data function stops the table and names the record whose base text
      // did not parse.
      QVERIFY2(!full.isEmpty(), b.record);
      const QString r = QString::fromLatin1(b.record);
      QTest::addRow("%s complete", b.record) << r << full << true;
      QJsonObject extra = full;
      extra.insert("unknownKey", QJsonArray{1, 2});
      QTest::addRow("%s unknown key", b.record) << r << extra << true;
      // full.keys() covers only top-level keys; nested values, such as a voucher's lines, are
      // tested by the explicit rows further down.
      for (const QString& key : full.keys()) {
        const bool required = b.required.contains(key);
        const QByteArray k = key.toUtf8();
        // o is one copy per key, edited in place: the key is removed, then set to null, then
        // overwritten with a wrong type. Each row therefore differs from full in that one key
        // only.
        QJsonObject o = full;
        o.remove(key);
        // A missing or null key passes exactly when it is optional; a wrong type fails whether or
        // not the key is required.
        QTest::addRow("%s without %s", b.record, k.constData()) << r << o << !required;
        o.insert(key, QJsonValue::Null);
        QTest::addRow("%s %s null", b.record, k.constData()) << r << o << !required;
        o.insert(key, wrongType(full.value(key)));
        QTest::addRow("%s %s mistyped", b.record, k.constData()) << r << o << false;
      }
    }
    // Starts from the named base and sets one key. A record name that is not in bases() leaves o
    // empty apart from that key.
    const auto with = [](const char* record, const char* key, const QJsonValue& v) {
      QJsonObject o;
      for (const Base& b : bases()) {
        if (qstrcmp(b.record, record) == 0) {
          o = parse(b.json);
        }
      }
      o.insert(QLatin1String(key), v);
      return o;
    };
    QTest::newRow("task kind unknown") << "TaxTask" << with("TaxTask", "kind", "vat2") << false;
    QTest::newRow("task status unknown") << "TaxTask" << with("TaxTask", "status", "done") << false;
    QTest::newRow("voucher status case")
        << "Voucher" << with("Voucher", "status", "Posted") << false;
    QTest::newRow("account cat unknown") << "Account" << with("Account", "cat", "") << false;
    QTest::newRow("invoice dir unknown") << "Invoice" << with("Invoice", "dir", "out") << false;
    // The income kind is the one enum read leniently: an unknown name is accepted and read as
    // other (see entryKindLeniency). Unknown names of the other enums fail.
    QTest::newRow("entry kind unknown")
        << "PersonalEntry" << with("PersonalEntry", "kind", "x") << true;
    QTest::newRow("line not an object")
        << "Voucher" << with("Voucher", "lines", QJsonArray{1}) << false;
    QTest::newRow("line without debit")
        << "Voucher"
        << with("Voucher", "lines", QJsonArray{QJsonObject{{"accountCode", "1"}, {"credit", 0}}})
        << false;
    // An empty line list reads, so balancing is not a reading rule.
    QTest::newRow("no lines") << "Voucher" << with("Voucher", "lines", QJsonArray()) << true;
    // A date that does not exist fails, while the next row shows that a date without a time is
    // accepted for a date-time key.
    QTest::newRow("bad date") << "Voucher" << with("Voucher", "date", "2026-02-30") << false;
    QTest::newRow("date alone") << "TaxTask" << with("TaxTask", "due", "2026-04-15") << true;
    QTest::newRow("bad filedAt") << "TaxTask" << with("TaxTask", "filedAt", "yesterday") << false;
    // An integral number is accepted for the rate, which is held as a double.
    QTest::newRow("integer rate") << "Invoice" << with("Invoice", "rate", 0) << true;
    // 2^63 as a double is one past the 64-bit range and must be refused, not clamped.
    QTest::newRow("money too big")
        << "Invoice" << with("Invoice", "amount", 9223372036854775808.0) << false;
    QTest::newRow("money huge") << "Employee" << with("Employee", "salary", 1e300) << false;
    // An optional money key still fails when its number is out of range, just as it fails when
    // mistyped.
    QTest::newRow("optional money huge") << "Employee" << with("Employee", "other", -1e19) << false;
  }
  void readingTable() {
    QFETCH(QString, record);
    QFETCH(QJsonObject, object);
    QFETCH(bool, ok);
    QString error;
    // error starts empty and is filled only through the reader returned by readerFor.
    const auto out = readerFor(record)(object, &error);
    QCOMPARE(out.has_value(), ok);
    // Success must leave no message and failure must leave one. On failure the message must start
    // with the record's name, so it shows which record failed.
    QCOMPARE(error.isEmpty(), ok);
    if (!ok) {
      QVERIFY2(error.startsWith(record), qPrintable(error));
    }
  }

  void notAnObject() {
    // Undefined, a number and an array are all refused, even by PersonalProfile, which accepts an
    // empty object.
    for (const QJsonValue& v : {QJsonValue(), QJsonValue(1), QJsonValue(QJsonArray())}) {
      QString error;
      QVERIFY(!PersonalProfile::fromJson(v, &error));
      QVERIFY(!error.isEmpty());
      // Company::fromJson is also called without an error string, which the reader must allow.
      QVERIFY(!Company::fromJson(v));
    }
  }

  // Each row goes through json::toInteger and through Employee's salary, so the helper and the
  // record reader must follow one rule.
  void integers_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    // Fractions are truncated toward zero: 1234.9 gives 1234, -1234.9 gives -1234, and 0.5 gives
    // 0.
    QTest::newRow("fraction") << QJsonValue(1234.9) << true << 1234LL;
    QTest::newRow("negative fraction") << QJsonValue(-1234.9) << true << -1234LL;
    QTest::newRow("half") << QJsonValue(0.5) << true << 0LL;
    QTest::newRow("integral double") << QJsonValue(42.0) << true << 42LL;
    // Held as 64-bit integers inside the QJsonValue, the two extremes come back exactly.
    QTest::newRow("max") << QJsonValue(max) << true << max;
    QTest::newRow("min") << QJsonValue(min) << true << min;
    QTest::newRow("large double") << QJsonValue(9.2e18) << true << 9200000000000000000LL;
    // 2^63 is the first double past the maximum and -9223372036854777856 is the first double below
    // the minimum; both are refused.
    QTest::newRow("2^63") << QJsonValue(9223372036854775808.0) << false << 0LL;
    QTest::newRow("below min") << QJsonValue(-9223372036854777856.0) << false << 0LL;
    QTest::newRow("1e300") << QJsonValue(1e300) << false << 0LL;
    // NaN and infinity are refused, as are text that looks like a number and a flag.
    QTest::newRow("nan") << QJsonValue(std::nan("")) << false << 0LL;
    QTest::newRow("inf") << QJsonValue(std::numeric_limits<double>::infinity()) << false << 0LL;
    QTest::newRow("text") << QJsonValue("12") << false << 0LL;
    QTest::newRow("flag") << QJsonValue(true) << false << 0LL;
  }
  void integers() {
    QFETCH(QJsonValue, value);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    // Rows marked ok must give exactly expected; refused rows must give nullopt.
    QCOMPARE(json::toInteger(value), ok ? std::optional(expected) : std::nullopt);
    // The same value as a required money key of a record: the read must succeed and fail on the
    // same rows as the helper.
    const auto e = Employee::fromJson(QJsonObject{{"name", "x"}, {"salary", value}});
    QCOMPARE(e.has_value(), ok);
    if (ok) {
      QCOMPARE(e->salary, expected);
    }
  }

  void integersFromText() {
    // Numbers as the parser sees them in a file, beyond what a double holds exactly.
    const auto read = [](const char* salary) {
      // Built as text so that the JSON parser, not a QJsonValue constructor, decides how the
      // number is held.
      const QByteArray doc = QByteArray(R"({"name":"x","salary":)") + salary + "}";
      return Employee::fromJson(QJsonDocument::fromJson(doc).object());
    };
    // Integers that fit in 64 bits arrive exactly, at both ends of the range.
    QCOMPARE(read("9223372036854775807")->salary, std::numeric_limits<qint64>::max());
    QCOMPARE(read("-9223372036854775808")->salary, std::numeric_limits<qint64>::min());
    QCOMPARE(read("1234.9")->salary, 1234);
    // One past the maximum no longer fits an integer and is refused, as is an exponent beyond the
    // range of a double.
    QVERIFY(!read("9223372036854775808"));
    QVERIFY(!read("1e400"));
  }

  void defaults() {
    // Only the two required keys are given; the date-only start date reads as midnight.
    const auto c = Company::fromJson(parse(R"({"name":"甲","startDate":"2026-02-01"})"));
    QVERIFY(c);
    // Comparing with a record built by the constructor shows that each absent key reads as the
    // constructor's default.
    Company expected("甲", "", "");
    expected.startDate = DateTime::of(2026, 2, 1);
    QCOMPARE(*c, expected);
    QCOMPARE(c->city, QStringLiteral("长沙"));
    QCOMPARE(c->district, QStringLiteral("岳麓区"));
    QCOMPARE(c->industry, QStringLiteral("软件和信息技术服务业"));
    QCOMPARE(c->filingCycle, QStringLiteral("quarter"));
    // All three flags default to true.
    QVERIFY(c->smallScale && c->smallProfit && c->halfSurtax);

    // Every profile key is optional, so an empty object reads and gives all the defaults, with
    // zero deductions and no business.
    const auto p = PersonalProfile::fromJson(QJsonObject());
    QVERIFY(p);
    QCOMPARE(p->name, QStringLiteral("陈思源"));
    QCOMPARE(p->city, QStringLiteral("长沙"));
    QCOMPARE(p->social, 0);
    QCOMPARE(p->special, 0);
    QVERIFY(!p->hasBusiness);
    QCOMPARE(p->idNo, QString());

    const auto a = Account::fromJson(parse(R"({"code":"1001","name":"库存现金","cat":"asset"})"));
    // Without active the account is active, and without parent it has none.
    QVERIFY(a && a->active && !a->parent);

    const auto v = Voucher::fromJson(
        parse(R"({"id":"v","date":"2026-01-06","no":1,"lines":[],"status":"draft"})"));
    QVERIFY(v);
    QCOMPARE(v->word, QStringLiteral("记"));
    QCOMPARE(v->source, QStringLiteral("手工"));
    // An absent optional string stays nullopt rather than becoming empty.
    QCOMPARE(v->attachment, std::nullopt);

    const auto t = TaxTask::fromJson(parse(
        R"({"id":"t","kind":"cit","period":"2026-汇算","due":"2027-05-31","status":"todo"})"));
    QVERIFY(t);
    QCOMPARE(t->channel, QStringLiteral("本地申报包"));
    QCOMPARE(t->amount, 0);
    QCOMPARE(t->filedAt, std::nullopt);
    QVERIFY(t->receipt.isEmpty() && t->title.isEmpty());

    const auto e = PersonalEntry::fromJson(parse(R"({"id":"e","date":"2026-01-06","amount":5})"));
    // An entry without income counts as income, and an entry without kind counts as other.
    QVERIFY(e && e->income);
    QCOMPARE(e->kind, IncomeKind::other);

    const auto i = Invoice::fromJson(parse(
        R"({"id":"i","dir":"output","kind":"special","number":"1","date":"2026-01-06",
            "party":"p","amount":1234.9,"rate":0,"tax":0,"total":0,"status":"pending"})"));
    QVERIFY(i);
    // A fractional amount is truncated: 1234.9 becomes 1234 cents.
    QCOMPARE(i->amount, 1234);
    // The integer 0 reads as the double 0.0.
    QCOMPARE(i->rate, 0.0);
    QCOMPARE(i->voucherId, std::nullopt);
    QVERIFY(i->memo.isEmpty());

    const auto em = Employee::fromJson(parse(R"({"name":"n","salary":1})"));
    // The three optional money fields default to zero.
    QVERIFY(em && em->insurance == 0 && em->special == 0 && em->other == 0);
  }

  void entryKindLeniency_data() {
    QTest::addColumn<QJsonValue>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<IncomeKind>("expected");
    // Only the income kind is lenient. Any text that is not a kind name reads as other, and so
    // does null; a value that is not text still fails the whole entry.
    QTest::newRow("known") << QJsonValue("service") << true << IncomeKind::service;
    QTest::newRow("unknown") << QJsonValue("lottery") << true << IncomeKind::other;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true << IncomeKind::other;
    QTest::newRow("number") << QJsonValue(1) << false << IncomeKind::other;
  }
  void entryKindLeniency() {
    QFETCH(QJsonValue, kind);
    QFETCH(bool, ok);
    QFETCH(IncomeKind, expected);
    QJsonObject o = parse(R"({"id":"e","date":"2026-01-06","amount":5})");
    o.insert("kind", kind);
    const auto e = PersonalEntry::fromJson(o);
    QCOMPARE(e.has_value(), ok);
    if (ok) {
      QCOMPARE(e->kind, expected);
    }
  }

  // Key order is the field order; it fixes the layout of the data file.
  void keyOrder() {
    // The three constructor arguments fill name, short name and tax number, the first three keys.
    Company c("a", "b", "c");
    QCOMPARE(keysOf(c.toJson()),
             QStringList({"name", "shortName", "taxNo", "city", "district", "industry",
                          "legalPerson", "phone", "address", "bankName", "bankAccount",
                          "smallScale", "smallProfit", "halfSurtax", "filingCycle", "startDate"}));
    // A default-constructed record writes every key, optional ones included, so each list is
    // complete.
    QCOMPARE(keysOf(Account{}.toJson()), QStringList({"code", "name", "cat", "parent", "active"}));
    QCOMPARE(keysOf(VoucherLine{}.toJson()),
             QStringList({"accountCode", "summary", "debit", "credit"}));
    QCOMPARE(keysOf(Voucher{}.toJson()),
             QStringList({"id", "date", "word", "no", "lines", "status", "source", "attachment"}));
    QCOMPARE(keysOf(Invoice{}.toJson()),
             QStringList({"id", "dir", "kind", "number", "date", "party", "amount", "rate", "tax",
                          "total", "status", "voucherId", "memo"}));
    QCOMPARE(keysOf(Employee{}.toJson()),
             QStringList({"name", "salary", "insurance", "special", "other"}));
    QCOMPARE(keysOf(TaxTask{}.toJson()),
             QStringList({"id", "kind", "period", "due", "amount", "status", "filedAt", "receipt",
                          "channel", "title"}));
    QCOMPARE(keysOf(PersonalProfile{}.toJson()),
             QStringList({"name", "idNo", "city", "social", "special", "hasBusiness"}));
    QCOMPARE(keysOf(PersonalEntry{}.toJson()),
             QStringList({"id", "date", "income", "kind", "category", "amount", "note"}));
  }

  void voucherText() {
    // With indentation 1, each key sits on its own line, indented one space per level, with a
    // space after each colon and no comma after the last item.
    const QByteArray expected = "{\n"
                                " \"id\": \"V202603-0012\",\n"
                                " \"date\": \"2026-03-05T14:30:12.123456\",\n"
                                " \"word\": \"记\",\n"
                                " \"no\": 12,\n"
                                " \"lines\": [\n"
                                "  {\n"
                                "   \"accountCode\": \"100201\",\n"
                                "   \"summary\": \"收到货款 \\\"甲\\\"\",\n"
                                "   \"debit\": 11300,\n"
                                "   \"credit\": 0\n"
                                "  },\n"
                                "  {\n"
                                "   \"accountCode\": \"6001\",\n"
                                "   \"summary\": \"\",\n"
                                "   \"debit\": 0,\n"
                                "   \"credit\": 11300\n"
                                "  }\n"
                                " ],\n"
                                " \"status\": \"posted\",\n"
                                " \"source\": \"发票\",\n"
                                " \"attachment\": \"scan\\\\1.pdf\"\n"
                                "}";
    QCOMPARE(writeJson(sampleVoucher().toJson(), 1), expected);
    Invoice in;
    in.rate = 0.13;
    in.date = DateTime::of(2026, 1, 6);
    // With indentation 0 the text is compact, with no space after each colon.
    const QByteArray text = writeJson(in.toJson(), 0);
    QVERIFY2(text.contains("\"rate\":0.13,"), text.constData());
    // A date without microseconds is written with three fraction digits.
    QVERIFY2(text.contains("\"date\":\"2026-01-06T00:00:00.000\""), text.constData());
    // An absent optional is written as null, not left out.
    QVERIFY2(text.contains("\"voucherId\":null"), text.constData());
    // A rate that is not a number would be written as null and make the file unreadable.
    in.rate = std::nan("");
    QVERIFY(writeJson(in.toJson(), 0).contains("\"rate\":0.0,"));
  }

  // Written through the ordered writer and read back by QJsonDocument, every record comes
  // back equal, optional values and microseconds included.
  void roundTrips() {
    // Writes with indentation 1 and reads the text back with QJsonDocument. A parse error is
    // logged and the empty object is returned anyway, so the comparison that follows fails instead
    // of passing.
    const auto back = [](const OrderedJson& j) {
      QJsonParseError err;
      const QJsonDocument doc = QJsonDocument::fromJson(writeJson(j, 1), &err);
      if (err.error != QJsonParseError::NoError) {
        qWarning() << err.errorString();
      }
      return doc.object();
    };

    Company c("远帆信息科技有限公司", "远帆科技", "91430104");
    c.city = "株洲";
    c.legalPerson = "陈思源";
    c.bankAccount = "6222 0000";
    c.smallScale = false;
    c.halfSurtax = false;
    c.filingCycle = "month";
    // A single microsecond must survive the trip through text.
    c.startDate = DateTime::of(2025, 7, 1, 8, 0, 0, 1);
    QCOMPARE(Company::fromJson(back(c.toJson())), std::optional(c));

    // One account has a parent and is inactive, the other has no parent and is active, so both
    // states of each field make the round trip.
    for (const Account& a : {Account{"100201", "银行存款 · 基本户", AcctCat::asset, "1002", false},
                             Account{"6602", "管理费用", AcctCat::expense, std::nullopt, true}}) {
      QCOMPARE(Account::fromJson(back(a.toJson())), std::optional(a));
    }

    Voucher v = sampleVoucher();
    QCOMPARE(Voucher::fromJson(back(v.toJson())), std::optional(v));
    // A second pass with no attachment, no lines and the draft status.
    v.attachment.reset();
    v.lines.clear();
    v.status = VoucherStatus::draft;
    QCOMPARE(Voucher::fromJson(back(v.toJson())), std::optional(v));

    Invoice in{"INV-1",
               InvoiceDir::input,
               InvoiceKind::electronic,
               "044001",
               DateTime::of(2026, 2, 28),
               "长沙某某有限公司",
               1000000,
               0.06,
               60000,
               1060000,
               InvoiceStatus::deducted,
               "V1",
               "换行\n备注"};
    QCOMPARE(Invoice::fromJson(back(in.toJson())), std::optional(in));
    in.voucherId.reset();
    // 0.1 + 0.2 is not exactly 0.3 as a double, so equality after reading requires the writer to
    // emit enough digits to restore the exact value. The minimum amount tests the low end of
    // money.
    in.rate = 0.1 + 0.2;
    in.amount = std::numeric_limits<qint64>::min();
    QCOMPARE(Invoice::fromJson(back(in.toJson())), std::optional(in));

    const Employee e{"王五", 1200000, 150000, 300000, 12345};
    QCOMPARE(Employee::fromJson(back(e.toJson())), std::optional(e));

    TaxTask t{"cit-2026-Q1",
              TaxKind::cit,
              "2026-03",
              DateTime::of(2026, 4, 15),
              98765,
              TaskStatus::accepted,
              DateTime::of(2026, 4, 10, 9, 30, 0, 500000),
              "RCPT-1",
              "本地申报包",
              ""};
    QCOMPARE(TaxTask::fromJson(back(t.toJson())), std::optional(t));
    // A second pass with no filing time and a kind whose label the title replaces.
    t.filedAt.reset();
    t.kind = TaxKind::other;
    t.title = "工会经费";
    QCOMPARE(TaxTask::fromJson(back(t.toJson())), std::optional(t));

    const PersonalProfile p{"李四", "430102199001011234", "湘潭", 120000, 300000, true};
    QCOMPARE(PersonalProfile::fromJson(back(p.toJson())), std::optional(p));

    const PersonalEntry en{
        "E1", DateTime::of(2026, 5, 20, 12, 0), false, IncomeKind::business, "餐饮", 8800, "午餐"};
    QCOMPARE(PersonalEntry::fromJson(back(en.toJson())), std::optional(en));
  }
};

// Creates no application object, so the record code runs without one.
QTEST_APPLESS_MAIN(TstModels)
#include "tst_models.moc"

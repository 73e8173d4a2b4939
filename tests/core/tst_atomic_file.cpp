// Replacing files: why a write or copy failed, said in Chinese with the file it concerns.
#include "core/store/atomic_file.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace qj;

// Each test writes under one temporary folder held by the object for the whole run, so the cases
// keep apart by file or subfolder name.
class TstAtomicFile : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  QString path(const QString& name) const { return dir_.filePath(name); }
  // Reasons name files with native separators, so expected texts are built from this form of the
  // path.
  static QString shown(const QString& p) { return QDir::toNativeSeparators(p); }

private slots:
  // The writing flag picks between write and read wording for the same code: EACCES gives the
  // write text with true and the read text with false.
  void errorTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("writing");
    QTest::addColumn<QString>("text");
    QTest::newRow("disk full") << ENOSPC << true << "磁盘已满";
    QTest::newRow("quota") << EDQUOT << true << "磁盘已满";
    QTest::newRow("no right to write") << EACCES << true << "没有写入权限";
    QTest::newRow("not permitted") << EPERM << true << "没有写入权限";
    QTest::newRow("no right to read") << EACCES << false << "没有读取权限";
    QTest::newRow("a folder") << EISDIR << true << "是一个文件夹";
    QTest::newRow("read-only disk") << EROFS << true << "磁盘只读";
    QTest::newRow("no folder") << ENOENT << true << "所在文件夹不存在";
    QTest::newRow("beyond the size limit") << EFBIG << true << "文件超出系统允许的大小";
    // EXDEV has no text of its own in this list, so the expected reason falls back to 系统错误
    // followed by the code's number.
    QTest::newRow("anything else, by its code")
        << EXDEV << true << QString("系统错误 %1").arg(EXDEV);
  }
  void errorTexts() {
    QFETCH(int, code);
    QFETCH(bool, writing);
    QFETCH(QString, text);
    QCOMPARE(fileErrorText(code, writing), text);
  }

  // Real failures: the step, the file and the reason, and no word of the system's English.
  void failuresInChinese_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("reason"); // %1: the file
    // The how column picks the setup: 0 and 1 put a folder in the way, 2 leaves the parent folder
    // out, 3 writes past a file size limit and 4 copies from a source that was never made.
    QTest::newRow("a folder where the temporary file goes") << 0 << "无法创建 %1.tmp：是一个文件夹";
    QTest::newRow("a folder where the file goes") << 1 << "无法替换 %1：是一个文件夹";
    QTest::newRow("its folder is missing") << 2 << "无法创建 %1.tmp：所在文件夹不存在";
    QTest::newRow("past the size limit") << 3 << "无法写入 %1.tmp：文件超出系统允许的大小";
    QTest::newRow("copy of a missing file") << 4 << "无法读取 %1.src：文件不存在";
  }
  void failuresInChinese() {
    QFETCH(int, how);
    QFETCH(QString, reason);
    QVERIFY(dir_.isValid());
    const QString file = path(QString("case%1/data.json").arg(how));
    // Only case 2 skips making the parent folder, so creating the temporary file fails for a
    // missing folder.
    if (how != 2) {
      QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    }
    if (how == 0) {
      // A folder standing at the temporary path stops the temporary file from being created.
      QVERIFY(QDir().mkpath(file + ".tmp"));
    } else if (how == 1) {
      QVERIFY(QDir().mkpath(file + "/keep")); // rename(2) refuses a folder with something in it
    }
    std::optional<Failure> why;
    if (how == 3) {
      // The limit object lives only for this branch; 8192 bytes against a limit of 4096 make the
      // write of the temporary file fail.
      const test::FileSizeLimit limit(4096);
      QVERIFY(limit.ok());
      why = replaceFile(file, file + ".tmp", QByteArray(8192, 'x'));
    } else if (how == 4) {
      why = copyReplacing(file + ".src", file);
    } else {
      why = replaceFile(file, file + ".tmp", QByteArray("{}"));
    }
    QVERIFY(why);
    QCOMPARE(why->reason, reason.arg(shown(file)));
    QString words = why->reason;
    // With the file name and both suffixes stripped, any Latin letter left would be the system's
    // English leaking into the reason.
    words.remove(shown(file)).remove(".tmp").remove(".src");
    QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]")), qPrintable(why->reason));
    // In case 0 the .tmp path is the folder the test made, so it stays there by design.
    if (how != 0) {
      QVERIFY(!QFileInfo::exists(file + ".tmp")); // nothing half-written stays
    }
  }

  // A file that cannot be read (a restore's source, a copy's) is named with why, in Chinese.
  void readsInChinese() {
    QVERIFY(dir_.isValid());
    QVERIFY(QDir().mkpath(path("folder")));
    const QString missing = QDir::toNativeSeparators(path("missing.json"));
    const QString folder = QDir::toNativeSeparators(path("folder"));
    // A missing file and a folder each give a failure naming the native path; a real file comes
    // back with its bytes.
    const Result<QByteArray> none = readWholeFile(path("missing.json"));
    QVERIFY(!none);
    QCOMPARE(none.failure().reason, u"无法读取 "_qs + missing + u"：文件不存在"_qs);
    const Result<QByteArray> dir = readWholeFile(path("folder"));
    QVERIFY(!dir);
    QCOMPARE(dir.failure().reason, u"无法读取 "_qs + folder + u"：是一个文件夹"_qs);
    QFile f(path("ok.json"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("{}") == 2);
    f.close();
    const Result<QByteArray> ok = readWholeFile(path("ok.json"));
    QVERIFY(ok);
    QCOMPARE(*ok, QByteArray("{}"));
  }
};

QTEST_GUILESS_MAIN(TstAtomicFile)
#include "tst_atomic_file.moc"

#pragma once
// Starts one of the local development servers (tools/) as a person would from a shell without a
// display: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM. Reads the switches it prints
// ("NAME=value" words on one line) and stops it again.

#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace qj {

class DevProgram {
public:
  ~DevProgram() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished();
    }
  }

  // True once the program has printed its switches; false when it ended or said nothing.
  bool start(const QString& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      env.remove(QString::fromLatin1(name));
    }
    proc_.setProcessEnvironment(env);
    proc_.start(program, args);
    QByteArray out;
    (void)QTest::qWaitFor(
        [&] {
          out += proc_.readAllStandardOutput();
          for (const QByteArray& line : out.split('\n')) {
            if (line.startsWith("QJ_") && out.contains(line + '\n')) {
              for (const QByteArray& word : line.split(' ')) {
                const qsizetype eq = word.indexOf('=');
                switches_.insert(QString::fromUtf8(word.left(eq)),
                                 QString::fromUtf8(word.mid(eq + 1)));
              }
              return true;
            }
          }
          return proc_.state() == QProcess::NotRunning;
        },
        60000);
    errors_ = proc_.readAllStandardError();
    return !switches_.isEmpty();
  }

  QString value(const QString& name) const { return switches_.value(name); }
  QByteArray errors() const { return errors_; }

private:
  QProcess proc_;
  QHash<QString, QString> switches_;
  QByteArray errors_;
};

} // namespace qj

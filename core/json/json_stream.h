#pragma once
// Writes JSON text straight into one growing buffer, event by event, with exactly the bytes that
// writeJson gives for the same tree: the same indenting, escaping and number forms. Large
// documents (the data file) go through here, so no tree of the whole book is ever built.

#include "core/base/byte_sink.h"
#include "core/base/datetime.h"
#include "core/books/enums.h"
#include "core/json/json_writer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace qj {

class JsonStream {
public:
  // indent as for writeJson; `expected` is a guess of the final size in bytes.
  explicit JsonStream(int indent, qsizetype expected = 0);
  // Hands the text to `drain` in pieces of about `piece` bytes instead of keeping it, so a
  // large document never sits in memory whole; flush() passes on the rest at the end.
  using Drain = std::function<void(QByteArrayView)>;
  JsonStream(int indent, Drain drain, qsizetype piece);

  // Containers, as values; end() closes the innermost one.
  void beginObject() { open('{'); }
  void beginArray() { open('['); }
  void end();

  // The next key of the open object; its value follows as the next value call.
  void key(const char* utf8);
  void key(const QString& name);

  void value(std::nullptr_t);
  void value(bool b);
  template <std::integral I>
  requires(!std::same_as<I, bool>) void value(I i) { integer(static_cast<qint64>(i)); }
  void value(double d);
  void value(const char* utf8);
  void value(const QString& s);
  void value(const DateTime& dt); // its ISO text, as DateTime::toIso() gives it
  void value(const std::optional<QString>& s);
  void value(const std::optional<DateTime>& dt);
  template <class E>
  requires std::is_enum_v<E>
  void value(E e) {
    const auto i = static_cast<std::size_t>(e);
    value(i < enumCount<E>() ? EnumInfo<E>::names[i] : ""); // as enumName() names it
  }
  void value(const OrderedJson& v);

  // The text written so far (not yet drained); the stream is empty afterwards.
  QByteArray take() { return out_.take(); }
  void flush();

private:
  bool beginKey(); // false outside an object
  void endKey();
  char* room(qsizetype n);
  void put(char c) {
    *room(1) = c;
    out_.advance(1);
  }
  template <qsizetype N> void lit(const char (&s)[N]) { bytes(s, N - 1); }
  void bytes(const char* s, qsizetype n);
  void open(char bracket);
  void beforeValue();
  void newline(std::size_t level);
  void integer(qint64 i);
  void string(const QChar* s, qsizetype n);
  void latin1(const char* s, qsizetype n);

  ByteSink out_;
  Drain drain_;
  qsizetype piece_ = 0;
  int indent_;
  bool afterKey_ = false;
  struct Level {
    char close;
    bool empty;
  };
  std::vector<Level> open_;
};

} // namespace qj

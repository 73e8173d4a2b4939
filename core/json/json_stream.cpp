#include "core/json/json_stream.h"

#include "core/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace qj {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes that cannot stand in a JSON string as they are.
constexpr bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

char* escapeUnit(char* p, char16_t u) {
  *p++ = '\\';
  *p++ = 'u';
  *p++ = kHex[(u >> 12) & 0xF];
  *p++ = kHex[(u >> 8) & 0xF];
  *p++ = kHex[(u >> 4) & 0xF];
  *p++ = kHex[u & 0xF];
  return p;
}

} // namespace

JsonStream::JsonStream(int indent, qsizetype expected)
    : out_(expected), indent_(indent < 0 ? 0 : indent) {}

JsonStream::JsonStream(int indent, Drain drain, qsizetype piece)
    : out_(piece + 1024), drain_(std::move(drain)), piece_(piece),
      indent_(indent < 0 ? 0 : indent) {}

void JsonStream::flush() {
  if (drain_ && out_.size() > 0) {
    drain_(QByteArrayView(out_.data(), out_.size()));
    out_.clear();
  }
}

// Every write goes through here; nothing keeps a pointer into the buffer past its own write,
// so the buffer may be drained and reused at this point.
char* JsonStream::room(qsizetype n) {
  if (drain_ && out_.size() + n > piece_) {
    flush();
  }
  return out_.room(n);
}

void JsonStream::bytes(const char* s, qsizetype n) {
  std::memcpy(room(n), s, size_t(n));
  out_.advance(n);
}

void JsonStream::newline(std::size_t level) {
  if (indent_ == 0) {
    return;
  }
  const qsizetype n = qsizetype(indent_) * qsizetype(level);
  char* p = room(n + 1);
  *p = '\n';
  std::memset(p + 1, ' ', size_t(n));
  out_.advance(n + 1);
}

// What stands before a value: nothing after a key; a comma and a new line inside an array.
void JsonStream::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (open_.empty()) {
    return;
  }
  Level& l = open_.back();
  if (!l.empty) {
    put(',');
  }
  l.empty = false;
  newline(open_.size());
}

void JsonStream::open(char bracket) {
  beforeValue();
  put(bracket);
  open_.push_back({bracket == '{' ? '}' : ']', true});
}

void JsonStream::end() {
  if (open_.empty()) {
    return;
  }
  const Level l = open_.back();
  open_.pop_back();
  if (!l.empty) {
    newline(open_.size());
  }
  put(l.close);
}

void JsonStream::key(const char* utf8) {
  if (!beginKey()) {
    return;
  }
  const qsizetype n = qsizetype(std::strlen(utf8));
  bool plain = true;
  for (qsizetype i = 0; i < n && plain; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    plain = c < 0x80 && !needsEscape(c);
  }
  if (plain) {
    latin1(utf8, n);
  } else {
    const QString s = QString::fromUtf8(utf8, n);
    string(s.constData(), s.size());
  }
  endKey();
}

void JsonStream::key(const QString& name) {
  if (!beginKey()) {
    return;
  }
  string(name.constData(), name.size());
  endKey();
}

bool JsonStream::beginKey() {
  if (open_.empty()) {
    return false; // a key needs an open object
  }
  Level& l = open_.back();
  if (!l.empty) {
    put(',');
  }
  l.empty = false;
  newline(open_.size());
  return true;
}

void JsonStream::endKey() {
  if (indent_ > 0) {
    lit(": ");
  } else {
    put(':');
  }
  afterKey_ = true;
}

void JsonStream::value(std::nullptr_t) {
  beforeValue();
  lit("null");
}

void JsonStream::value(bool b) {
  beforeValue();
  if (b) {
    lit("true");
  } else {
    lit("false");
  }
}

void JsonStream::integer(qint64 i) {
  beforeValue();
  char* p = room(24);
  const auto res = std::to_chars(p, p + 24, i);
  out_.advance(res.ptr - p);
}

// The shortest text that reads back to the same double, in the forms of writeJson: plain
// digits for ordinary magnitudes with ".0" on integral values, exponent form for tiny and huge
// ones, null for what JSON cannot hold.
void JsonStream::value(double d) {
  beforeValue();
  char buf[kJsonDoubleBuf];
  const int n = jsonDoubleText(d, buf);
  if (n == 0) {
    lit("null");
    return;
  }
  bytes(buf, n);
}

void JsonStream::value(const char* utf8) {
  beforeValue();
  const qsizetype n = qsizetype(std::strlen(utf8));
  for (qsizetype i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x80 || needsEscape(c)) {
      const QString s = QString::fromUtf8(utf8, n);
      string(s.constData(), s.size());
      return;
    }
  }
  latin1(utf8, n);
}

void JsonStream::value(const QString& s) {
  beforeValue();
  string(s.constData(), s.size());
}

void JsonStream::value(const DateTime& dt) {
  beforeValue();
  char* p = room(DateTime::kIsoBytes + 2);
  *p = '"';
  const int n = dt.writeIso(p + 1);
  p[n + 1] = '"';
  out_.advance(n + 2);
}

void JsonStream::value(const std::optional<QString>& s) {
  if (s) {
    value(*s);
  } else {
    value(nullptr);
  }
}

void JsonStream::value(const std::optional<DateTime>& dt) {
  if (dt) {
    value(*dt);
  } else {
    value(nullptr);
  }
}

void JsonStream::value(const OrderedJson& v) {
  using T = OrderedJson::Type;
  switch (v.type()) {
  case T::Null:
    value(nullptr);
    return;
  case T::Bool:
    value(v.toBool());
    return;
  case T::Integer:
    integer(v.toInteger());
    return;
  case T::Double:
    value(v.toDouble());
    return;
  case T::String:
    value(v.toString());
    return;
  case T::Array:
    beginArray();
    for (std::size_t i = 0; i < v.size(); ++i) {
      value(v.at(i));
    }
    end();
    return;
  case T::Object:
    beginObject();
    for (std::size_t i = 0; i < v.size(); ++i) {
      key(v.keys()[qsizetype(i)]);
      value(v.at(i));
    }
    end();
    return;
  }
}

// A quoted text that needs no escaping and is all ASCII.
void JsonStream::latin1(const char* s, qsizetype n) {
  char* p = room(n + 2);
  *p = '"';
  std::memcpy(p + 1, s, size_t(n));
  p[n + 1] = '"';
  out_.advance(n + 2);
}

// Quoted UTF-8 of UTF-16 text. Lone surrogates have no UTF-8 form and are kept as escapes.
void JsonStream::string(const QChar* s, qsizetype n) {
  // At most six bytes per unit (an escape), plus the quotes.
  char* const start = room(6 * n + 2);
  char* p = start;
  *p++ = '"';
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = s[i].unicode();
    if (u < 0x80) {
      if (!needsEscape(static_cast<unsigned char>(u))) {
        *p++ = char(u);
        continue;
      }
      *p++ = '\\';
      switch (u) {
      case u'"':
        *p++ = '"';
        break;
      case u'\\':
        *p++ = '\\';
        break;
      case u'\b':
        *p++ = 'b';
        break;
      case u'\f':
        *p++ = 'f';
        break;
      case u'\n':
        *p++ = 'n';
        break;
      case u'\r':
        *p++ = 'r';
        break;
      case u'\t':
        *p++ = 't';
        break;
      default:
        p = escapeUnit(p - 1, u);
        break;
      }
    } else if (u < 0x800) {
      *p++ = char(0xC0 | (u >> 6));
      *p++ = char(0x80 | (u & 0x3F));
    } else if (QChar::isHighSurrogate(u) && i + 1 < n &&
               QChar::isLowSurrogate(s[i + 1].unicode())) {
      const char32_t cp = QChar::surrogateToUcs4(u, s[i + 1].unicode());
      ++i;
      *p++ = char(0xF0 | (cp >> 18));
      *p++ = char(0x80 | ((cp >> 12) & 0x3F));
      *p++ = char(0x80 | ((cp >> 6) & 0x3F));
      *p++ = char(0x80 | (cp & 0x3F));
    } else if (QChar::isSurrogate(u)) {
      p = escapeUnit(p, u);
    } else {
      *p++ = char(0xE0 | (u >> 12));
      *p++ = char(0x80 | ((u >> 6) & 0x3F));
      *p++ = char(0x80 | (u & 0x3F));
    }
  }
  *p++ = '"';
  out_.advance(p - start);
}

} // namespace qj

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qj {

// An append-only byte buffer that grows geometrically and writes through a raw pointer.
// QByteArray::reserve() allocates exactly what it is asked for, so reserving a little more
// before every append would reallocate on every call; this keeps appends amortised O(1).
class ByteSink {
public:
  explicit ByteSink(qsizetype expected = 0) { m_buf.resize(std::max<qsizetype>(expected, 256)); }

  qsizetype size() const { return m_len; }

  // Room for at least n more bytes; returns where they go. Commit them with advance().
  char* room(qsizetype n) {
    if (m_len + n > m_buf.size())
      m_buf.resize(std::max(m_buf.size() * 2, m_len + n));
    return m_buf.data() + m_len;
  }
  void advance(qsizetype n) { m_len += n; }

  void put(char c) {
    *room(1) = c;
    ++m_len;
  }
  void put(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0)
      return;
    std::memcpy(room(n), bytes.data(), size_t(n));
    m_len += n;
  }
  template <qsizetype N> void lit(const char (&s)[N]) { put(QByteArrayView(s, N - 1)); }

  // Forgets what was written and keeps the memory for what comes next.
  void clear() { m_len = 0; }

  const char* data() const { return m_buf.constData(); }
  char* data() { return m_buf.data(); }

  // Hands over the bytes written so far; the sink is empty afterwards.
  QByteArray take() {
    m_buf.truncate(m_len);
    m_len = 0;
    return std::exchange(m_buf, QByteArray());
  }

private:
  QByteArray m_buf;
  qsizetype m_len = 0;
};

} // namespace qj

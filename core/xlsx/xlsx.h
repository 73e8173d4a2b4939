#pragma once

#include "core/base/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace qj {

// One cell of a workbook row. The kind is always explicit: a text is written as text whatever
// it starts with (a user's "=..." never turns into a formula); only cells made with formula()
// are formulas.
class XlsxCell {
public:
  enum class Kind : quint8 { Empty, Text, Integer, Real, Formula };

  XlsxCell() = default; // empty: no element is written, later columns still count it
  XlsxCell(const QString& text) : m_text(text), m_kind(Kind::Text) {}
  XlsxCell(QString&& text) : m_text(std::move(text)), m_kind(Kind::Text) {}
  XlsxCell(const char* utf8) : m_text(QString::fromUtf8(utf8)), m_kind(Kind::Text) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) XlsxCell(T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(qint64)) {
      if (value > T(std::numeric_limits<qint64>::max())) {
        m_kind = Kind::Real;
        m_real = double(value);
        return;
      }
    }
    m_kind = Kind::Integer;
    m_int = qint64(value);
  }
  XlsxCell(double value) : m_real(value), m_kind(Kind::Real) {}
  XlsxCell(bool) = delete;

  // A formula of the system's own; a leading "=" is optional and not written.
  static XlsxCell formula(const QString& expression);

  Kind kind() const { return m_kind; }
  bool isEmpty() const { return m_kind == Kind::Empty; }
  const QString& text() const { return m_text; } // the text, or the formula without "="
  qint64 integer() const { return m_int; }
  double real() const { return m_real; }

private:
  QString m_text;
  union {
    qint64 m_int = 0;
    double m_real;
  };
  Kind m_kind = Kind::Empty;
};

using XlsxRow = QList<XlsxCell>;

// A minimal writer of .xlsx workbooks: sheets of plain rows, a fixed style sheet, stored ZIP.
class Xlsx {
public:
  struct Sheet {
    QString name; // as passed in; cleaned when written
    QList<XlsxRow> rows;
    QList<double> widths;  // column widths in characters for A, B, C ...; may be empty
    QList<int> titleRows;  // 0-based
    QList<int> headerRows; // 0-based
  };

  // Cell styles of the fixed style sheet that the writer assigns.
  enum Style : int { TextStyle = 0, HeaderStyle = 2, MoneyStyle = 3, TitleStyle = 4 };

  QList<Sheet> sheets; // in the order added

  void sheet(const QString& name, QList<XlsxRow> rows, QList<int> headerRows = {},
             QList<int> titleRows = {}, QList<double> widths = {});

  // The bytes of the .xlsx file. Leaves the workbook unchanged; can be called again.
  // Fails when spreadsheet programs would refuse it: no sheet, a sheet name empty or listed
  // twice once cleaned, or too large for the format.
  Result<QByteArray> build() const;

  // Builds and writes the workbook to filePath, replacing a file of that name only once the
  // new one is complete. The folder must exist. A failure leaves any existing file as it was.
  [[nodiscard]] std::optional<Failure> save(const QString& filePath) const;
};

} // namespace qj

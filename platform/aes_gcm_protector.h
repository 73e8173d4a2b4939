#pragma once
// Data protection off Windows: AES-256-GCM under a random 32-byte key of the user's own, created
// on first use in a file of mode 0600. Sealed form: version byte 1, 12-byte nonce, cipher text,
// 16-byte tag.

#include "platform/data_protect.h"

#include <QString>

namespace qj {

class AesGcmProtector final : public DataProtector {
public:
  explicit AesGcmProtector(QString keyFile);

  QByteArray protect(const QByteArray& clear) override;
  std::optional<QByteArray> unprotect(const QByteArray& sealed) override;

  // $XDG_CONFIG_HOME (or ~/.config), "QingjianTallyo", "protect.key"; read on every call.
  static QString userKeyFile();

private:
  // The key, created when missing and create is set; empty when there is none.
  QByteArray key(bool create);
  QByteArray seal(const QByteArray& clear);

  bool failureLogged_ = false;

  QString keyFile_;
  QByteArray key_;
};

} // namespace qj

#include "ui/account/account_avatar.h"

namespace qj {

ImageLoader::Options accountAvatarSource(const OaConfig& account) {
  const std::optional<OaOrigin> origin = oaOrigin(account);
  if (!origin) {
    return {QUrl()};
  }
  // The local service's pictures come over the same TLS as its sign-in.
  return {QUrl(origin->text), origin->caFile};
}

} // namespace qj

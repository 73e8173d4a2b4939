#include "ui/account/account_avatar.h"

#include "services/oa_config.h"

namespace qj {

ImageLoader::Options accountAvatarSource() {
  const std::optional<OaOrigin> origin = oaOrigin();
  if (!origin) {
    return {QUrl()};
  }
  // The local service's pictures come over the same TLS as its sign-in.
  return {QUrl(origin->text), oaExtraCaFile(*origin)};
}

} // namespace qj

#include "ui/account/account_avatar.h"

#include "services/oa_config.h"

namespace qj {

ImageLoader::Options accountAvatarSource() {
  const std::optional<OaOrigin> origin = oaOrigin();
  return {QUrl(origin ? origin->text : QString())};
}

} // namespace qj

#pragma once
// Pictures of the signed-in account come from the account service alone: the address and every
// redirect keep the service's origin.

#include "services/oa_config.h"
#include "ui/components/image_loader.h"

namespace qj {

// No usable address admits no picture.
ImageLoader::Options accountAvatarSource(const OaConfig& account);

} // namespace qj

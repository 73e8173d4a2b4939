#pragma once
// Pictures of the signed-in account come from the account service alone: the address and every
// redirect keep the service's origin.

#include "ui/components/image_loader.h"

namespace qj {

// Read at every call, like the service's address; no usable address admits no picture.
ImageLoader::Options accountAvatarSource();

} // namespace qj

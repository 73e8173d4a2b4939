/*
 * Holds the two fixed colour schemes and a file-level pointer to the active one; setDark repoints
 * it and cur reads through it.
 */
#include "core/base/theme.h"

namespace qj {

namespace {

// Initialisers follow Skin's field order: the dark flag, then the colours from bgTop to amber.
constexpr Skin kLight{
    false,      0xFFFBF9F5, 0xFFF1ECE4, 0xFFFFFFFF, 0xFFF7F4EE, 0xFF1A2233, 0xFF5A6478,
    0xFF98A0AE, 0x1426334F, 0xB8FFFFFF, 0xE8FFFFFF, 0x99FFFFFF, 0x1F3A3F52, 0xFF5B8DE8,
    0xFFE86096, 0xFFF6A25E, 0xFF9660DC, 0xFFD8434E, 0xFF2E9E6B, 0xFFD9902F,
};

constexpr Skin kDark{
    true,       0xFF161D2E, 0xFF0D1220, 0xFF1C2438, 0xFF222C43, 0xFFF3F5FA, 0xFFAFB8CA,
    0xFF77809A, 0x1FFFFFFF, 0x9E1E2739, 0xE6202A3E, 0x1FFFFFFF, 0x66000000, 0xFF7FA6F0,
    0xFFF283AC, 0xFFF8B87D, 0xFFAE86E6, 0xFFF06A74, 0xFF54C08E, 0xFFE7A94F,
};

const Skin* gCur = &kLight;

} // namespace

const Skin& Skin::lightSkin() { return kLight; }
const Skin& Skin::darkSkin() { return kDark; }
const Skin& Skin::cur() { return *gCur; }
void Skin::setDark(bool dark) { gCur = dark ? &kDark : &kLight; }

} // namespace qj

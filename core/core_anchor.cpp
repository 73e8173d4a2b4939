// Keeps the core library non-empty until its first source lands.
namespace qj { int coreAnchor() { return 0; } }

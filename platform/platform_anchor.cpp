// Keeps the platform library non-empty until its first layer lands.
namespace qj { int platformAnchor() { return 0; } }

// Start-up and root screen land here.
namespace qj { int appAnchor() { return 0; } }

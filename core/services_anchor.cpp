// Keeps the services library non-empty until its first source lands.
namespace qj {
int servicesAnchor() { return 0; }
} // namespace qj

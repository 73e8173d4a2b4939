#pragma once
// The product's name and version, as written into its output files.

namespace qj {

inline constexpr char kProductName[] = "青简账税";
inline constexpr char kAppVersion[] = "1.3.13";

} // namespace qj

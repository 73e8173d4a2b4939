#pragma once
// Keeps the UI library non-empty until its first screen lands.
namespace qj { int uiAnchor(); }

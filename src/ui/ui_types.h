#pragma once
// Registration of every ui component type with the type registry (scene files, cloning, handler
// lists and messages find them by name). Call once at start-up; calling again changes nothing.

namespace zd {

void RegisterUiTypes();

}  // namespace zd

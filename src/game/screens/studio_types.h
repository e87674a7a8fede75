#pragma once
// Registers the whole-hand screen, the studio, its decoration tools, the reset popups and the photo
// step with the type registry.
namespace zd {
void RegisterStudioTypes();
}

#pragma once
// Registers the components of the way into a round: the button bar and settings, the main menu,
// the character choice and the hand washing.
namespace zd {
void RegisterWayInTypes();
}

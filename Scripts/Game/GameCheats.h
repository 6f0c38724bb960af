#pragma once
// Declares the game's cheats for the cheat menu (the game's own module, listed first).
void RegisterGameCheats();

#pragma once

// The chest room's components, the key counter and the operations their buttons name in content
// (idempotent).
void RegisterChestRoomTypes();

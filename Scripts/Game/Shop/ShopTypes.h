#pragma once

// The shop's components and the operations its buttons name in content (idempotent).
void RegisterShopTypes();

#pragma once

namespace Run {

// Makes the run's components and data assets known to content by name, once at start-up.

void RegisterRunTypes();

}  // namespace Run

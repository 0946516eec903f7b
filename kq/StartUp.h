#pragma once

/// Builds the library's process-wide objects, once. They last until the process ends, also over an unload.
void StartUp();

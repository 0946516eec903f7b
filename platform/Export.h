#pragma once

/// Marks what may be called from outside the shared library that defines it. Everything else is hidden.
#define KQ_API __attribute__((visibility("default")))

#pragma once

#include "platform/os/PrivateHeap.h"

/// Where selections and selection sets live. It is not synchronised, so they all belong to the user-interface thread.
/// It outlasts every static object that may hold one.
PrivateHeap& SelectionHeap();

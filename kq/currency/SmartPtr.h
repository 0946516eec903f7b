#pragma once

#include "platform/util/CountedPtr.h"

/// The owning handle of a `CountedObj`. Handles are equal when they hold the same object.
template <typename T>
using SmartPtr = CountedPtr<T>;

/// Makes a counted object on the heap and returns its first handle.
template <typename T, typename... Args>
SmartPtr<T> MakeSmartPtr(Args&&... args)
{
    return SmartPtr<T>(new T(std::forward<Args>(args)...));
}

#include "kq/selection/SelectionHeap.h"

#include "platform/util/Immortal.h"

PrivateHeap& SelectionHeap()
{
    static const Immortal<PrivateHeap> heap;
    return *heap;
}

/*
 * Deletes the object with its last count, so callers must not touch it after their own Release.
 */
#include "kq/currency/CountedObj.h"

void CountedObj::Release() const
{
    if (--m_refCount == 0)
        delete this;
}

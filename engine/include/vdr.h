#ifndef VDR_H_INCLUDED
#define VDR_H_INCLUDED

// Everything the engine offers, in one include.

#include "CProcessBufferHeap.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "ILogger.h"
#include "IReferenceCounted.h"
#include "ITimer.h"
#include "fast_atof.h"
#include "heapsort.h"
#include "vdrAllocator.h"
#include "vdrAppPath.h"
#include "vdrArray.h"
#include "vdrList.h"
#include "vdrMap.h"
#include "vdrMemory.h"
#include "vdrSortedArray.h"
#include "vdrString.h"
#include "vdrTypes.h"

#endif
